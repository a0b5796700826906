/*
 * Draws the themed panel box over the control's whole local rectangle, looking up its theme under
 * one type name.
 */
#include "engine/panel.h"

namespace velkor::engine {

namespace {
constexpr std::string_view PANEL_TYPES[] = {"Panel"};
}  // namespace

std::span<const std::string_view> Panel::theme_types() const {
  return PANEL_TYPES;
}

void Panel::draw(Canvas& canvas) {
  panel_box().draw(canvas, local_rect());
}

}  // namespace velkor::engine
