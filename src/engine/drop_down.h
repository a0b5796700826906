#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/signal.h"
#include "engine/button.h"
#include "engine/node_ref.h"

namespace velkor::engine {

class BoxContainer;
class DrawLayer;
class PanelContainer;

// A button that shows the selected item and opens a list of the items on a
// drawing layer above everything (EngineDefaults::POPUP_LAYER), below the
// button, or above it where there is no room. Choosing an item selects it;
// a press anywhere outside the list, or the cancel action, closes it. With
// the list open the arrows move through the items and accept chooses.
//
// Theme: the button's items (type "DropDown", then "Button"), plus the
// "arrow" glyph's colour "arrow_color"; the list is a panel of type
// variation "DropDownPopup" holding buttons of variation "DropDownItem".
class DropDown : public Button {
 public:
  static constexpr std::string_view ARROW = "\u25be";

  struct Item {
    std::string text;
    int id = -1;
  };

  explicit DropDown(std::string name = {});
  std::string_view class_name() const override { return "DropDown"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;

  // `id` -1: the item's index.
  void add_item(std::string text, int id = -1);
  void clear_items();
  int item_count() const { return static_cast<int>(_items.size()); }
  const Item& item(int index) const { return _items.at(static_cast<size_t>(index)); }
  // -1: none.
  int selected() const { return _selected; }
  int selected_id() const { return _selected < 0 ? -1 : _items[static_cast<size_t>(_selected)].id; }
  // Selects without item_selected (-1 or out of range: none).
  void select(int index);

  bool is_open() const;
  void open_popup();
  void close_popup();
  // The list's panel and its item buttons; null and empty until first opened.
  PanelContainer* popup() const { return _panel.get(); }
  std::vector<Button*> item_buttons() const;

  // The index chosen from the list.
  Signal<int> item_selected;

  // Watches presses outside the open list (the input pre-pass).
  void input(InputEvent& event) override;

 protected:
  Vec2 content_minimum_size() const override;
  void on_action() override;
  void on_visibility_changed() override;
  void on_exit_tree() override;

 private:
  void build_popup();
  void rebuild_items();
  void place_popup();
  void choose(int index);

  std::vector<Item> _items;
  int _selected = -1;
  bool _items_dirty = true;
  NodeRef<DrawLayer> _layer;
  NodeRef<PanelContainer> _panel;
  NodeRef<BoxContainer> _list;
};

}  // namespace velkor::engine
