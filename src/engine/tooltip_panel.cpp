/*
 * Wraps one label in a panel and passes the text straight through to it, so the panel keeps no
 * text of its own.
 */
#include "engine/tooltip_panel.h"

#include "engine/label.h"

namespace velkor::engine {

namespace {
constexpr std::string_view TOOLTIP_TYPES[] = {"TooltipPanel", "PanelContainer"};
}  // namespace

TooltipPanel::TooltipPanel(std::string name) : PanelContainer(std::move(name)) {
  set_mouse_filter(MouseFilter::ignore);
  // Set here once, so text(), set_text() and label() use _label without a null check.
  _label = add_new<Label>("", "TooltipText");
  _label->set_theme_type_variation("TooltipLabel");
}

std::span<const std::string_view> TooltipPanel::theme_types() const {
  return TOOLTIP_TYPES;
}

const std::string& TooltipPanel::text() const {
  return _label->text();
}

void TooltipPanel::set_text(std::string text) {
  _label->set_text(std::move(text));
}

}  // namespace velkor::engine
