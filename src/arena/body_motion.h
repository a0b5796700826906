#pragma once

#include <array>
#include <string>
#include <string_view>

#include "arena/figure_joint.h"
#include "arena/hero_table.h"
#include "engine/vec2.h"

namespace velkor {

// The lower body and trunk of a hero figure: how the hips shift, sink, step
// and land during a strike, how the chest leans and turns, where the head
// and cloth go, and how both legs bend so that the feet stay planted; also
// the body's answer to the defence reaction (bracing, leaning back or
// tucking away, sagging on the knees). Art units and radians throughout.
//
// It knows nothing of the rig: each frame the rig fills an `Actor` view of
// what the motion reads and applies the outputs itself.
class BodyMotion {
 public:
  enum Column : size_t { SHIFT_BACK = 0, STEP = 1, SINK = 2, LEAN = 3, PITCH = 4, LAND = 5, KNEE_DEPTH = 6 };
  using Row = std::array<double, 7>;
  static const HeroTable<7> STYLE;

  // What the motion reads of the figure this frame.
  struct Actor {
    // Strike clock: seconds into the running clip, its wind-up and recovery.
    double action_time = 0.0;
    double wind = 1.0;
    double recovery = 1.0;
    bool clip_running = false;
    bool strong = false;  // an ultimate
    int variant = 0;      // negative: a reversed strike
    const JointPoints* rest = nullptr;
    double sidestep_weight = 1.0;  // of the hero's joint row
    bool melee = false;
    // The defence reaction's channels.
    double guard = 0.0;
    double recoil = 0.0;
    double compress = 0.0;
    double side = 1.0;
    double chin = 0.0;
  };

  // Thigh and shin of one leg.
  struct Link {
    double thigh = 0.0;
    double shin = 0.0;
  };

  std::string hero = "ignis";
  const Row* style = &STYLE.row("ignis");
  engine::Vec2 pelvis;
  engine::Vec2 chest;
  engine::Vec2 head;
  engine::Vec2 cloth;
  double roll = 0.0;
  double waist = 0.0;
  double nod = 0.0;
  double twist = 0.0;
  double shoulders = 0.0;
  double exertion = 0.0;
  // How much of the strike's own body shows through the defence, drive
  // times 1 - 0.42 x the strongest defence channel.
  double carry = 0.0;

  // Picks the style and rebuilds the leg joints of `rest` in place (hip
  // sockets at x 122 and 181, nine units below the pelvis; knees bent
  // forward by the knee depth), fixing the leg lengths.
  void configure(std::string_view id, JointPoints& rest);
  // All outputs for this frame. `impact`, `evade` and `answer` are the
  // reaction's hurt (scaled by the rig), evade and settle.
  void sample(const Actor& actor, double breath, double sway, double impact, double evade, double answer);
  // Places both legs of `pose` by two-bone reach from the pose's pelvis to
  // the planted rest soles, writing positions and angles in place.
  void legs(const JointPoints& rest, JointPoints& pose, JointAngles& angles) const;

  const std::array<Link, 2>& links() const { return _links; }

 private:
  // Drops the pelvis so that no planted foot is left out of reach.
  void limit_reach(const JointPoints& rest);

  std::array<Link, 2> _links{};  // back leg, then lead leg
};

}  // namespace velkor
