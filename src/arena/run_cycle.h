#pragma once

#include <array>
#include <string_view>

#include "arena/hero_table.h"

namespace velkor {

// A waiting hero figure's life of its own: breath, a slow sway, a glance
// aside and now and then a small gesture, each hero in its own tempo, two
// figures never in step. A pure function of the clock: apart from `facing`
// every channel depends only on the arguments of the latest `sample`. The
// busier the figure (its focus), the quieter the rhythm.
class RunCycle {
 public:
  enum Column : size_t {
    BREATH_PERIOD = 0,   // s
    BREATH_DEPTH = 1,    // art units
    GESTURE_CYCLE = 2,   // s: one gesture begins every cycle
    GESTURE_LENGTH = 3,  // s
    SWAY_DEPTH = 4,      // art units
    GAZE = 5,            // degrees the head turns with a gesture
  };
  using Row = std::array<double, 6>;
  static const HeroTable<6> PROFILE;

  const Row* profile = &PROFILE.row("ignis");
  int facing = 1;  // +1 faces right, -1 faces left
  double phase = 0.0;
  double breath = 0.0;
  double sway = 0.0;
  double gesture = 0.0;  // 0..1
  double sweep = 0.0;    // -1..1
  double pulse = 0.0;
  double gaze = 0.0;   // radians
  double guard = 0.0;  // -1..1

  void configure(std::string_view hero);
  void settle(int dir) { facing = dir < 0 ? -1 : 1; }
  // `offset`: the figure's side phase in radians; `focus`: how busy it is
  // (1 or more stills everything but a shallow breath).
  void sample(double clock, double offset, double focus);

  double seed() const { return _seed; }

 private:
  double _seed = 0.0;
};

}  // namespace velkor
