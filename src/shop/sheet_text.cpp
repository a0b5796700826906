/*
 * Applies clipping, ellipsis and width fitting together, so both ways of making a line behave
 * alike; add() gives the label to its parent first and then fits and returns that same label.
 */
#include "shop/sheet_text.h"

#include <string>

#include "kit/ui_kit.h"

namespace velkor {

engine::Label& SheetText::fit(engine::Label& label, int floor) {
  label.set_clip_text(true);
  label.set_ellipsis(true);
  label.set_fit_to_width(true, floor);
  return label;
}

engine::Label& SheetText::add(engine::Control& parent, std::string_view text, int px, engine::Color color,
                              bool heading, std::string_view name, int floor) {
  auto made = heading ? UiKit::display(text, px, color) : UiKit::label(text, px, color);
  if (!name.empty()) made->set_name(std::string(name));
  // Leaves hovering and tapping to the control beneath the line.
  made->set_mouse_filter(engine::Control::MouseFilter::ignore);
  made->set_h_size_flags(engine::SizeFlags::expand_fill);
  return fit(*parent.add_child(std::move(made)), floor);
}

}  // namespace velkor
