#pragma once

#include <array>
#include <string>
#include <string_view>

#include "arena/hero_table.h"
#include "engine/vec2.h"

namespace velkor {

// What a hero's strikes look like in time and space: where the hero stands,
// how long its projectile flies, how long the wind-up coils before the
// release and the recovery takes, how far the arms swing, and per strike how
// high it aims and how far it reaches. The rig owns one per figure (its
// route), starts it with every strike and samples it every frame.
class DuelMotion {
 public:
  // Columns of a profile row.
  enum Column : size_t {
    REST_MELEE = 0,   // feet from the centre line against a melee opponent, arena px
    REST_RANGED = 1,  // the same against a ranged one
    COIL_PEAK = 4,    // where in the wind-up the coil is deepest, 0..1
    RETURN_TIME = 5,  // base recovery after the release, s
    FLIGHT_TIME = 6,  // the basic projectile's flight, s
    FRONT_TILT = 7,   // front arm turn with the swing, degrees
    BACK_TILT = 8,    // back arm turn with the swing, degrees
  };
  using Row = std::array<double, 10>;
  static const HeroTable<10> PROFILES;

  std::string hero = "ignis";
  const Row* profile = &PROFILES.row("ignis");
  bool close = false;  // the opponent fights in melee
  bool melee = false;  // this hero fights in melee
  bool active = false;
  double aim_height = 0.0;  // art units, -17..20
  double extension = 0.0;   // -0.32..1
  double lead = 0.45;
  double release = 0.22;
  double return_time = 0.3;
  double coil = 0.0;
  double drive = 0.0;

  void configure(std::string_view id, bool near, bool is_melee);
  // The rest distance of the feet from the arena's centre line.
  double home() const;
  // Aim and reach from the attacker-to-target vector in arena px; `small`:
  // the target has no skeleton (a summoned spirit), so the strike aims lower.
  void set_target(engine::Vec2 delta, bool small);
  // Starts a travel: `preparation` from start to contact, `travel` the
  // strike's flight, `special` an ultimate. Skill and variation do not
  // change the travel.
  void begin(double preparation, double travel, bool special, std::string_view skill = {}, int variation = 0);
  // Coil and drive at `elapsed` seconds into the strike.
  void sample(double elapsed);
  void stop();

  // The recovery after the release (the rig's recovery length too).
  double recover() const;
  double column(Column c) const { return (*profile)[c]; }
};

}  // namespace velkor
