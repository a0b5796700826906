#pragma once

#include <string>

#include "engine/canvas.h"
#include "engine/rect2.h"
#include "screens/round_plaque.h"

namespace velkor {

// The clock in the middle of the battle screen's top bar (320 x 66). The
// first mode that applies is drawn: the duel's length once the result is
// shown, "Решающий удар" during the slow finish, the opening guard while it
// lasts (with a bar that shrinks over the guard's 5 s), else the round and
// the time left (red from 10 s left) over a bar of the time limit left.
//
// The battle screen sets the fields directly and asks for a redraw after it
// changes `slow_finish` or `duel_duration`.
class ArenaClock : public RoundPlaque {
 public:
  enum class Mode { duration, slow_finish, guard, round };
  static constexpr double BAR_LENGTH = 254.0;
  static constexpr double RED_SECONDS = 10.0;

  ArenaClock();
  std::string_view class_name() const override { return "ArenaClock"; }

  double duel_duration = -1.0;  // -1 while the duel is on
  double guard_left = 0.0;      // seconds of opening guard left
  int guard_percent = 0;        // the guard's damage reduction
  bool slow_finish = false;

  Mode mode() const;
  // The main text of the current mode.
  std::string text() const;
  // The bar's filled part of the current mode (none in the first two).
  engine::Rect2 bar() const;
  // The time left as shown: its whole seconds rounded up.
  std::string time_left_text() const;
  bool time_running_out() const { return _remaining() <= RED_SECONDS; }

  void draw(engine::Canvas& canvas) override;

 private:
  void draw_round(engine::Canvas& canvas) const;
  void centred(engine::Canvas& canvas, const std::string& text, int px, engine::Color color, double baseline) const;
};

}  // namespace velkor
