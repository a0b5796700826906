/*
 * Wraps children in one style box: the minimum size is the largest child's plus the box's own, and
 * layout hands each listed child the same content rectangle, so several children overlap.
 */
#include "engine/panel_container.h"

#include <algorithm>

namespace velkor::engine {

namespace {
constexpr std::string_view PANEL_CONTAINER_TYPES[] = {"PanelContainer"};
}  // namespace

PanelContainer::PanelContainer(std::string name) : Control(std::move(name)) {}

std::span<const std::string_view> PanelContainer::theme_types() const {
  return PANEL_CONTAINER_TYPES;
}

void PanelContainer::draw(Canvas& canvas) {
  panel_box().draw(canvas, local_rect());
}

Vec2 PanelContainer::content_minimum_size() const {
  Vec2 inner;
  for (const Control* c : layout_children_list()) {
    const Vec2 minimum = c->minimum_size();
    // Width and height are maximised separately: children of 100x20 and 40x60 need 100x60.
    inner = Vec2(std::max(inner.x, minimum.x), std::max(inner.y, minimum.y));
  }
  return inner + panel_box().minimum_size();
}

void PanelContainer::layout_children() {
  const Rect2 inner = panel_box().content_rect(local_rect());
  for (Control* c : layout_children_list()) fit_child_in_rect(*c, inner);
}

}  // namespace velkor::engine
