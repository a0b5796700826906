/*
 * Keeps a value inside a range and draws it as a fill box growing from the left over a full-size
 * background. The setters clamp and request a redraw; the fill width is worked out afresh from the
 * ratio at each draw.
 */
#include "engine/progress_bar.h"

#include <algorithm>

namespace velkor::engine {

namespace {
constexpr std::string_view PROGRESS_TYPES[] = {"ProgressBar"};
}  // namespace

std::span<const std::string_view> ProgressBar::theme_types() const {
  return PROGRESS_TYPES;
}

void ProgressBar::set_value(double value) {
  value = std::clamp(value, _min, _max);
  if (value == _value) return;
  _value = value;
  request_redraw();
}

void ProgressBar::set_range(double min, double max) {
  _min = min;
  // A reversed range collapses onto min: 10 and 5 become 10..10, which keeps the bounds ordered as
  // std::clamp requires.
  _max = std::max(min, max);
  _value = std::clamp(_value, _min, _max);
  request_redraw();
}

double ProgressBar::ratio() const {
  // An empty range counts as 0 and avoids dividing by zero.
  return _max > _min ? (_value - _min) / (_max - _min) : 0.0;
}

Rect2 ProgressBar::fill_rect() const {
  // Value 50 in 0..200 on a 300 px bar fills 75 px.
  const double width = size().x * ratio();
  return width > 0.0 ? Rect2(0.0, 0.0, width, size().y) : Rect2();
}

Vec2 ProgressBar::content_minimum_size() const {
  const Vec2 background = theme_style_box("background").minimum_size();
  const Vec2 fill = theme_style_box("fill").minimum_size();
  return {std::max(background.x, fill.x), std::max(background.y, fill.y)};
}

void ProgressBar::draw(Canvas& canvas) {
  theme_style_box("background").draw(canvas, local_rect());
  const Rect2 fill = fill_rect();
  if (fill.has_area()) theme_style_box("fill").draw(canvas, fill);
}

}  // namespace velkor::engine
