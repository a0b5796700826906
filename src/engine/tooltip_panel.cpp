#include "engine/tooltip_panel.h"

namespace velkor::engine {

namespace {
constexpr std::string_view TOOLTIP_TYPES[] = {"TooltipPanel", "PanelContainer"};
}  // namespace

TooltipPanel::TooltipPanel(std::string name) : PanelContainer(std::move(name)) {
  set_mouse_filter(MouseFilter::ignore);
}

std::span<const std::string_view> TooltipPanel::theme_types() const { return TOOLTIP_TYPES; }

void TooltipPanel::set_text(std::string text) {
  if (_text == text) return;
  _text = std::move(text);
  update_minimum_size();
  request_redraw();
}

}  // namespace velkor::engine
