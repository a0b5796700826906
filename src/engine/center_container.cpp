/*
 * Centres children at their minimum sizes, each placed independently, so they may overlap.
 */
#include "engine/center_container.h"

#include <algorithm>
#include <cmath>

namespace velkor::engine {

CenterContainer::CenterContainer(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MouseFilter::pass);
}

void CenterContainer::set_use_top_left(bool on) {
  if (_use_top_left == on) return;
  _use_top_left = on;
  update_minimum_size();
  queue_layout();
}

Vec2 CenterContainer::content_minimum_size() const {
  // Children centred on the corner reserve no room here.
  if (_use_top_left) return {};
  Vec2 out;
  for (const Control* c : layout_children_list()) {
    const Vec2 minimum = c->minimum_size();
    out = Vec2(std::max(out.x, minimum.x), std::max(out.y, minimum.y));
  }
  return out;
}

void CenterContainer::layout_children() {
  for (Control* c : layout_children_list()) {
    const Vec2 minimum = c->minimum_size();
    // With size (100, 40) and minimum (31, 20) the corner is (34, 10), floored from 34.5; in
    // top-left mode it is (-16, -10).
    const Vec2 corner = _use_top_left ? (minimum * -0.5).floor() : ((size() - minimum) * 0.5).floor();
    fit_child_in_rect(*c, Rect2(corner, minimum));
  }
}

}  // namespace velkor::engine
