#pragma once

#include "engine/control.h"

namespace velkor {

// The round number, the battle time left and the share of the time limit
// left, for a clock drawn over the arena. It ignores the mouse and draws
// nothing itself: ArenaClock draws it.
class RoundPlaque : public engine::Control {
 public:
  explicit RoundPlaque(std::string name = "RoundPlaque");
  std::string_view class_name() const override { return "RoundPlaque"; }

  // The round shown (1 until configured); redraws.
  void configure(int round);
  // Time left = max(0, limit - elapsed); the share of the limit left, over a
  // limit of at least 0.01, clamped to 0..1; redraws.
  void set_time(double elapsed, double limit);

  int round_number = 1;
  double _remaining() const { return _remaining_seconds; }
  double _fill() const { return _fill_share; }

 private:
  double _remaining_seconds = 0.0;
  double _fill_share = 1.0;
};

}  // namespace velkor
