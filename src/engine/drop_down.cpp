/*
 * Keeps a list of items and shows it in a popup built on first opening and filled from the items
 * only when they have changed. An action on the button opens or closes it; a press on an entry
 * runs choose(), which closes the popup, selects the item and then emits item_selected. Layer,
 * panel and list are held through NodeRefs and read back with a null check in most places, since
 * they do not exist before the first opening.
 */
#include "engine/drop_down.h"

#include <algorithm>

#include "engine/box_container.h"
#include "engine/canvas.h"
#include "engine/draw_layer.h"
#include "engine/engine_defaults.h"
#include "engine/font.h"
#include "engine/gui_router.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"

namespace velkor::engine {

namespace {
constexpr std::string_view DROP_DOWN_TYPES[] = {"DropDown", "Button"};
}  // namespace

DropDown::DropDown(std::string name) : Button({}, std::move(name)) {
  set_text_align(HAlign::left);
  set_process_input(true);
}

std::span<const std::string_view> DropDown::theme_types() const {
  return DROP_DOWN_TYPES;
}

void DropDown::add_item(std::string text, int id) {
  const int index = item_count();
  // Any negative id is replaced by the index: a third item added with -1 gets id 2. Ids are not
  // checked for duplicates.
  _items.push_back({std::move(text), id < 0 ? index : id});
  _items_dirty = true;
  update_minimum_size();
}

void DropDown::clear_items() {
  _items.clear();
  _items_dirty = true;
  // Runs after the items are gone, so the old index cannot outlive them and the button's text
  // becomes empty.
  select(-1);
  update_minimum_size();
}

void DropDown::select(int index) {
  _selected = index >= 0 && index < item_count() ? index : -1;
  set_text(_selected < 0 ? std::string() : _items[static_cast<size_t>(_selected)].text);
}

bool DropDown::is_open() const {
  const PanelContainer* panel = _panel.get();
  return panel && panel->is_visible();
}

std::vector<Button*> DropDown::item_buttons() const {
  std::vector<Button*> out;
  if (const BoxContainer* list = _list.get()) {
    for (int i = 0; i < list->child_count(); ++i) {
      // Entries are created in item order, so position i here matches item i as long as the list
      // has been rebuilt since the last change.
      if (auto* b = dynamic_cast<Button*>(list->child(i))) out.push_back(b);
    }
  }
  return out;
}

Vec2 DropDown::content_minimum_size() const {
  Vec2 out = Button::content_minimum_size();
  // Room for the widest item, not just the selected one, and the arrow.
  const std::shared_ptr<const Font> font = theme_font();
  if (!font) return out;
  const int size = theme_font_size();
  double widest = 0.0;
  for (const Item& i : _items) widest = std::max(widest, font->width(i.text, size));
  // The Button result covers the current text only; taking the larger of the two keeps the width
  // steady when the selection changes.
  out.x = std::max(out.x, theme_style_box("normal").minimum_size().x + widest);
  out.x += theme_constant("h_separation") + font->width(ARROW, size);
  return out;
}

// ---- the list

void DropDown::build_popup() {
  if (_panel) return;
  auto layer = std::make_unique<DrawLayer>(EngineDefaults::POPUP_LAYER, "DropDownLayer");
  auto* panel = layer->add_new<PanelContainer>("DropDownPopup");
  panel->set_theme_type_variation("DropDownPopup");
  panel->set_focus_scope(true);
  panel->hide();
  auto* list = panel->add_new<BoxContainer>(BoxContainer::Orientation::vertical, "Items");
  list->set_separation(0);
  _panel = panel;
  _list = list;
  // The layer is handed over last, with its subtree complete. The panel and list belong to it, so
  // the references taken above stay good after the move.
  _layer = add_child(std::move(layer));
}

void DropDown::rebuild_items() {
  BoxContainer* list = _list.get();
  if (!list || !_items_dirty) return;
  _items_dirty = false;
  while (list->child_count() > 0) list->detach_child(*list->child(list->child_count() - 1));
  for (int i = 0; i < item_count(); ++i) {
    auto* entry = list->add_new<Button>(_items[static_cast<size_t>(i)].text, "Item" + std::to_string(i));
    entry->set_theme_type_variation("DropDownItem");
    entry->set_text_align(HAlign::left);
    // The captured index stays right because changing the items sets _items_dirty, and the next
    // opening replaces these buttons.
    entry->pressed.connect(*this, [this, i] { choose(i); });
  }
}

void DropDown::place_popup() {
  PanelContainer* panel = _panel.get();
  if (!panel) return;
  // The button's own rectangle must be settled before it is read, and the panel's width set before
  // its height is measured.
  ensure_layout();
  const Rect2 own = global_rect();
  panel->set_custom_minimum_size(Vec2(own.size.x, 0.0));
  panel->ensure_layout();
  const Vec2 size = panel->size();
  Vec2 at(own.left(), own.bottom());
  // Flips above only if the list overflows below and fits above. On a canvas 1080 high, a button
  // from 1000 to 1040 with a list 200 high would reach 1240, so the list goes to 800.
  if (at.y + size.y > Display::CANVAS_SIZE.y && own.top() - size.y >= 0.0) at.y = own.top() - size.y;
  // The inner max keeps the upper bound from falling below 0 when the list is larger than the
  // canvas, as std::clamp needs ordered bounds.
  at.x = std::clamp(at.x, 0.0, std::max(0.0, Display::CANVAS_SIZE.x - size.x));
  at.y = std::clamp(at.y, 0.0, std::max(0.0, Display::CANVAS_SIZE.y - size.y));
  panel->set_position(at);
  panel->ensure_layout();
}

void DropDown::open_popup() {
  if (is_open() || is_disabled() || !is_inside_tree()) return;
  build_popup();
  rebuild_items();
  _panel->show();
  place_popup();
  const std::vector<Button*> entries = item_buttons();
  if (entries.empty()) return;
  Button* focus = _selected >= 0 && _selected < static_cast<int>(entries.size())
                      ? entries[static_cast<size_t>(_selected)]
                      : entries.front();
  focus->grab_focus();
}

void DropDown::close_popup() {
  PanelContainer* panel = _panel.get();
  if (!panel || !panel->is_visible()) return;
  GuiRouter* gui = router();
  // Worked out before the panel is hidden, while the focus is still where the user left it. Focus
  // held elsewhere is not pulled back to the button.
  const bool focus_inside = gui && gui->focus_owner() && panel->is_ancestor_of(*gui->focus_owner());
  panel->hide();
  if (focus_inside && is_visible_in_tree()) grab_focus();
}

void DropDown::choose(int index) {
  const Trackable::Watch life = watch();
  close_popup();  // moving the focus back may run handlers that free this
  if (life.expired()) return;
  select(index);
  // Checked again because select() also runs code outside this method. Emitting last lets handlers
  // read the new selected().
  if (!life.expired()) item_selected.emit(index);
}

void DropDown::on_action() {
  if (is_open()) {
    close_popup();
  } else {
    open_popup();
  }
}

void DropDown::input(InputEvent& event) {
  if (!is_open()) return;
  PanelContainer* panel = _panel.get();
  const bool press = event.is_mouse_button() && event.pressed;
  // The button itself counts as outside the panel, so pressing it while open closes the list here
  // instead of toggling it through on_action().
  if (press && !panel->global_rect().has_point(event.position)) {
    close_popup();
    event.accept();  // the press only closes the list
    return;
  }
  if (tree() && tree()->actions().is_pressed(event, InputActions::CANCEL)) {
    close_popup();
    event.accept();
  }
}

void DropDown::on_visibility_changed() {
  Button::on_visibility_changed();
  // The popup sits in a DrawLayer, which ignores its parent's visibility, so it would stay on
  // screen if not closed here.
  if (!is_visible_in_tree()) close_popup();
}

void DropDown::on_exit_tree() {
  // Hides the panel directly instead of calling close_popup(), which could grab the focus for a
  // button that is leaving the tree.
  if (PanelContainer* panel = _panel.get()) panel->hide();
  Button::on_exit_tree();
}

void DropDown::draw(Canvas& canvas) {
  const std::shared_ptr<const Font> font = theme_font();
  Rect2 content = current_style_box().content_rect(local_rect());
  const double arrow = font ? font->width(ARROW, theme_font_size()) : 0.0;
  const Rect2 text_area(
      content.position,
      Vec2(std::max(0.0, content.size.x - arrow - theme_constant("h_separation")), content.size.y));
  draw_frame(canvas, text_area);
  if (!font) return;
  const int size = theme_font_size();
  const FontMetrics m = font->metrics(size);
  // Centres the line's height, then steps down to the baseline: top 10, height 30, ascent 15 and
  // descent 5 give 10 + 5 + 15 = 30. The floor keeps the offset whole.
  const double baseline =
      content.top() + std::floor((content.size.y - m.ascent - m.descent) / 2.0) + m.ascent;
  canvas.draw_text(font, Vec2(content.right() - arrow, baseline), ARROW, size, current_font_color());
}

}  // namespace velkor::engine
