/*
 * Gives every child the same rectangle, the control's size less its four margins, so several
 * children overlap. The margins live as theme constants and are read anew for each measurement and
 * layout.
 */
#include "engine/margin_container.h"

#include <algorithm>

namespace velkor::engine {

namespace {

constexpr std::string_view MARGIN_TYPES[] = {"MarginContainer"};
// The order must match index_of(Side), and set_margins() relies on it too.
constexpr std::string_view MARGIN_NAMES[] = {"margin_left", "margin_top", "margin_right", "margin_bottom"};

}  // namespace

MarginContainer::MarginContainer(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MouseFilter::pass);
}

double MarginContainer::margin(Side side) const {
  return theme_constant(MARGIN_NAMES[index_of(side)]);
}

void MarginContainer::set_margins(double left, double top, double right, double bottom) {
  set_constant_override(MARGIN_NAMES[0], left);
  set_constant_override(MARGIN_NAMES[1], top);
  set_constant_override(MARGIN_NAMES[2], right);
  set_constant_override(MARGIN_NAMES[3], bottom);
}

std::span<const std::string_view> MarginContainer::theme_types() const {
  return MARGIN_TYPES;
}

// Takes the largest width and the largest height separately: children of 40x10 and 20x30 need
// 40x30, and margins of 5 make that 50x40.
Vec2 MarginContainer::content_minimum_size() const {
  Vec2 inner;
  for (const Control* c : layout_children_list()) {
    const Vec2 minimum = c->minimum_size();
    inner = Vec2(std::max(inner.x, minimum.x), std::max(inner.y, minimum.y));
  }
  return inner + Vec2(margin(Side::left) + margin(Side::right), margin(Side::top) + margin(Side::bottom));
}

void MarginContainer::layout_children() {
  const double left = margin(Side::left);
  const double top = margin(Side::top);
  // Margins wider than the control leave an empty rectangle, not a negative one: width 10 with 8
  // on both sides gives 0, still placed at x = 8.
  const Rect2 inner(left, top, std::max(0.0, size().x - left - margin(Side::right)),
                    std::max(0.0, size().y - top - margin(Side::bottom)));
  for (Control* c : layout_children_list()) fit_child_in_rect(*c, inner);
}

}  // namespace velkor::engine
