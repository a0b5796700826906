#pragma once

#include <array>
#include <string>

namespace velkor {

// The playback schedule of a battle shown live: how fast battle time runs
// against wall-clock time. An intro of 1 wall second in which battle time
// stands still, then 0.6 × real speed up to 9 s of battle time, 1 × up to
// 24 s, 2 × up to 44 s and 3 × up to 90.1 s. The server sizes its battle
// phases by it and every client shows its duel by it, so both compute the
// same numbers. Constants and pure functions only.
class Pace {
 public:
  // One phase: battle time from the previous phase's end up to `until`,
  // shown at `rate` battle seconds per wall second.
  struct PacePhase {
    double until;
    double rate;
  };

  static constexpr double OPENING = 0.6;
  static constexpr double INTRO = 1.0;
  static constexpr std::array<PacePhase, 4> PHASES = {{{9.0, OPENING}, {24.0, 1.0}, {44.0, 2.0}, {90.1, 3.0}}};

  // Wall seconds the schedule takes to show that much battle time, intro excluded.
  static double wall_time(double combat_seconds);
  // Battle time reached after that many wall seconds, intro included.
  static double game_time(double wall_with_intro);
  // The rate of the phase that holds that battle time.
  static double rate(double combat_seconds);
  // "1×", "0,6×": a speed as the screens label it.
  static std::string label(double speed);
};

}  // namespace velkor
