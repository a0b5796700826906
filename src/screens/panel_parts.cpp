/*
 * Supplies the tree walk, the colour fallback and the row stretching used when seat rows are put
 * together.
 */
#include "screens/panel_parts.h"

#include <utility>

namespace velkor {

void PanelParts::pass_pointer(engine::Node& node) {
  for (int i = 0; i < node.child_count(); ++i) {
    engine::Node* child = node.child(i);
    if (auto* control = engine::Control::cast(child))
      control->set_mouse_filter(engine::Control::MouseFilter::ignore);
    // The recursion also enters nodes that are not controls, so a control nested below one is
    // still reached.
    pass_pointer(*child);
  }
}

engine::Color PanelParts::color(std::string_view html) {
  return engine::Color::from_html(html).value_or(engine::Color::white());
}

std::unique_ptr<engine::Control> PanelParts::expanding(std::unique_ptr<engine::Control> control) {
  control->set_h_size_flags(engine::SizeFlags::expand_fill);
  return control;
}

}  // namespace velkor
