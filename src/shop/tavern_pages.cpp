#include "shop/tavern_pages.h"

#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/panel_container.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr Color PANEL_FILL = Color::hex(0x231611ff);
constexpr Color PANEL_BORDER = Color::hex(0xc59252ff);

void collect_buttons(engine::Node& node, std::vector<engine::Button*>& out) {
  for (int i = 0; i < node.child_count(); ++i) {
    engine::Node* child = node.child(i);
    if (auto* button = dynamic_cast<engine::Button*>(child)) out.push_back(button);
    collect_buttons(*child, out);
  }
}

// Whether the label's text fits its box at `size`.
bool fits(const engine::Label& label, int size, double w, double h) {
  if (label.autowraps()) return label.content_height_at(w) <= h;
  const auto font = label.theme_font();
  return !font || font->width(label.text(), size) <= w;
}

}  // namespace

std::unique_ptr<engine::PanelContainer> TavernPages::panel(std::string_view /*heading*/) {
  auto made = UiKit::panel(PANEL_FILL, PANEL_BORDER, 13, 26);
  UiKit::trim(*made, Gold);
  return made;
}

Control* TavernPages::canvas(Control& host, int width, int height) {
  auto made = std::make_unique<Control>("Canvas");
  made->set_custom_minimum_size(Vec2(width, height));
  made->set_mouse_filter(Control::MouseFilter::ignore);
  return host.add_child(std::move(made));
}

void TavernPages::_place(Control& parent, std::unique_ptr<Control> node, double x, double y, double w, double h) {
  if (dynamic_cast<engine::Button*>(node.get()) == nullptr) node->set_mouse_filter(Control::MouseFilter::ignore);
  node->set_position(Vec2(x, y));
  node->set_size(Vec2(w, h));
  parent.add_child(std::move(node));
}

engine::Label* TavernPages::word(Control& node, std::string_view value, double x, double y, double w, double h,
                                 int px, Color tint, engine::HAlign align, bool face, bool wrap) {
  auto label = face ? UiKit::display(value, px, tint, align) : UiKit::label(value, px, tint, align, wrap);
  label->set_v_align(engine::VAlign::center);
  label->set_outline(0, Color::transparent());
  label->set_shadow(Color::transparent(), Vec2(0, 0));
  if (face) label->set_autowrap(false);
  engine::Label* placed = at(node, std::move(label), x, y, w, h);
  fit(*placed, px, w, h);
  return placed;
}

void TavernPages::fit(engine::Label& label, int px, double w, double h) {
  int size = px;
  label.set_font_size(size);
  while (size > MIN_WORD && !fits(label, size, w, h)) {
    --size;
    label.set_font_size(size);
    label.set_size(Vec2(w, h));
  }
}

engine::Button* TavernPages::face(engine::Button* btn, std::string_view color, int font) {
  if (btn == nullptr) return btn;
  btn->set_font_size_override("font_size", font);
  btn->set_focus_mode(Control::FocusMode::all);
  auto ring = UiKit::style(Color::transparent(), Gold, 9, 2, 0);
  btn->set_style_box_override("focus", std::move(ring));
  return UiKit::enamel(btn, color);
}

void TavernPages::focus_inside(Control& sheet) {
  std::vector<engine::Button*> buttons;
  collect_buttons(sheet, buttons);
  const std::size_t n = buttons.size();
  for (std::size_t i = 0; i < n; ++i) {
    buttons[i]->set_focus_next(buttons[(i + 1) % n]);
    buttons[i]->set_focus_previous(buttons[(i + n - 1) % n]);
  }
}

}  // namespace velkor
