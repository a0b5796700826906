/*
 * Draws the arena's plaque in one of four modes: the duel's length, the final blow, the guard
 * countdown or the running round. mode() works the choice out from the members on every call, and
 * the text, the bar and the drawing all switch on it, so they agree without any stored state. Only
 * the guard and round modes have a bar.
 */
#include "screens/arena_clock.h"

#include <cmath>

#include "battle/battle_engine.h"
#include "core/text_format.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

constexpr engine::Vec2 BAR_ORIGIN{34.0, 58.0};
constexpr double BAR_HEIGHT = 4.0;

// Rounded up to the tenth; the small margin keeps 3.7 from reading 3,8.
double tenth_up(double seconds) { return std::ceil(10.0 * seconds - 1e-9) / 10.0; }

}  // namespace

ArenaClock::ArenaClock() : RoundPlaque("ArenaClock") { set_custom_minimum_size({320.0, 66.0}); }

// The order of the tests is the priority: a known duration hides the slow finish, which hides the
// guard. A duration of 0 already counts as known, so it must be negative while the duel runs,
// whereas a guard of 0 is over.
ArenaClock::Mode ArenaClock::mode() const {
  if (duel_duration >= 0.0) return Mode::duration;
  if (slow_finish) return Mode::slow_finish;
  if (guard_left > 0.0) return Mode::guard;
  return Mode::round;
}

// Rounding up keeps a started second on show: 0.2 s left is shown as 1, and 0 appears only when no
// time remains.
std::string ArenaClock::time_left_text() const { return UiKit::fmt_time(std::ceil(_remaining())); }

std::string ArenaClock::text() const {
  switch (mode()) {
    case Mode::duration:
      return "Дуэль   ·   " + UiKit::fmt_time(duel_duration);
    case Mode::slow_finish:
      return "Решающий удар";
    case Mode::guard:
      // 3.61 s is shown as 3.7, since 36.1 tenths round up to 37, so the guard does not read 0.0
      // while a visible part of it is left.
      return "Защита " + std::to_string(guard_percent) + "%   ·   " + TextFormat::decimal(tenth_up(guard_left), 1) +
             " с";
    case Mode::round:
      break;
  }
  return "Раунд " + std::to_string(round_number);
}

engine::Rect2 ArenaClock::bar() const {
  switch (mode()) {
    case Mode::guard:
      // The width is the share of the guard still left: half of GUARD_SECONDS gives half of
      // BAR_LENGTH. The value is not clamped here.
      return {BAR_ORIGIN, {BAR_LENGTH * guard_left / BattleEngine::GUARD_SECONDS, BAR_HEIGHT}};
    case Mode::round:
      return {BAR_ORIGIN, {BAR_LENGTH * _fill(), BAR_HEIGHT}};
    // An empty rectangle means no bar; the drawing code tests the width before it paints.
    default:
      return {};
  }
}

// The line is centred across the plaque's current width, while `baseline` is a fixed height chosen
// to suit each font size.
void ArenaClock::centred(engine::Canvas& canvas, const std::string& line, int px, engine::Color color,
                         double baseline) const {
  engine::Canvas::TextStyle style;
  style.align = engine::HAlign::center;
  style.width = size().x;
  canvas.draw_text(theme_font(), {0.0, baseline}, line, px, color, style);
}

void ArenaClock::draw(engine::Canvas& canvas) {
  switch (mode()) {
    case Mode::duration:
      centred(canvas, text(), 28, UiKit::GOLD_2, 44.0);
      return;
    case Mode::slow_finish:
      centred(canvas, text(), 26, UiKit::GOLD_2, 43.0);
      return;
    case Mode::guard:
      centred(canvas, text(), 25, UiKit::BLUE, 43.0);
      if (bar().size.x > 0.0) canvas.draw_rect(bar(), UiKit::BLUE);
      return;
    case Mode::round:
      draw_round(canvas);
      return;
  }
}

// The round label is right-aligned to end at x 138, so a longer number grows to the left, away
// from the divider at 158 and the time at 176.
void ArenaClock::draw_round(engine::Canvas& canvas) const {
  const bool late = time_running_out();
  engine::Canvas::TextStyle right;
  right.align = engine::HAlign::right;
  right.width = 138.0;
  canvas.draw_text(theme_font(), {0.0, 43.0}, text(), 25, UiKit::GOLD, right);
  canvas.draw_line({158.0, 14.0}, {158.0, 49.0}, UiKit::GOLD.with_alpha(0.42f), 1.0);
  canvas.draw_text(theme_font(), {176.0, 46.0}, time_left_text(), 37, late ? UiKit::RED : UiKit::TEXT);
  // The full-length track goes down first, because the fill is painted over it and would otherwise
  // be hidden.
  canvas.draw_rect({BAR_ORIGIN, {BAR_LENGTH, BAR_HEIGHT}}, UiKit::LINE);
  if (bar().size.x > 0.0) canvas.draw_rect(bar(), late ? UiKit::RED : UiKit::GOLD);
}

}  // namespace velkor
