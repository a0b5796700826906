/*
 * Makes a toggle button with a square indicator to the left of its label. Measuring and drawing
 * both add the indicator's side and a gap to what Button needs, so the two must change together.
 */
#include "engine/check_box.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"

namespace velkor::engine {

namespace {
constexpr std::string_view CHECK_BOX_TYPES[] = {"CheckBox", "Button"};
}  // namespace

CheckBox::CheckBox(std::string text, std::string name) : Button(std::move(text), std::move(name)) {
  set_toggle_mode(true);
  set_text_align(HAlign::left);
}

std::span<const std::string_view> CheckBox::theme_types() const {
  return CHECK_BOX_TYPES;
}

Rect2 CheckBox::indicator_rect() const {
  const double side = theme_constant("check_size");
  const Rect2 content = current_style_box().content_rect(local_rect());
  // Centres the square vertically on a whole-unit offset: height 25 and side 16 give 4, floored
  // from 4.5.
  return Rect2(content.left(), content.top() + std::floor((content.size.y - side) / 2.0), side, side);
}

Vec2 CheckBox::content_minimum_size() const {
  const Vec2 button = Button::content_minimum_size();
  const double side = theme_constant("check_size");
  const double gap = text().empty() ? 0.0 : theme_constant("h_separation");
  return {button.x + side + gap, std::max(button.y, theme_style_box("normal").minimum_size().y + side)};
}

void CheckBox::draw(Canvas& canvas) {
  const Rect2 indicator = indicator_rect();
  const double gap = text().empty() ? 0.0 : theme_constant("h_separation");
  Rect2 content = current_style_box().content_rect(local_rect());
  const double used = indicator.size.x + gap;
  content.position.x += used;
  // Clamped so that a box narrower than its indicator leaves the label zero width, not a negative
  // one.
  content.size.x = std::max(0.0, content.size.x - used);
  draw_frame(canvas, content);
  theme_style_box(is_checked() ? "checked" : "unchecked").draw(canvas, indicator);
  const Color tick = theme_color("check_color");
  // With a fully transparent check_color the style box alone shows the state.
  if (!is_checked() || tick.a <= 0.0f) return;
  const Vec2 o = indicator.position;
  const double s = indicator.size.x;
  // At s = 16 the tick runs from (3.52, 8.32) through (6.72, 11.52) to (12.48, 4.8), 2 wide; below
  // s = 12 the width stays 1.5.
  const Vec2 points[] = {o + Vec2(0.22 * s, 0.52 * s), o + Vec2(0.42 * s, 0.72 * s),
                         o + Vec2(0.78 * s, 0.3 * s)};
  canvas.draw_polyline(points, tick, std::max(1.5, s / 8.0), true);
}

}  // namespace velkor::engine
