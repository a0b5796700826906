// The archive page's frame and what both modes share: the backdrop under a
// shade, the header with its medallion and back button, the cancel key, and
// the labels and buttons every part of the page is made of.
#include "online/archive_view.h"

#include <algorithm>
#include <utility>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "kit/ui_kit.h"
#include "online/phone_home.h"

namespace velkor {

namespace {

// The back button at 260 passes this width and is engraved, while the 56-wide arrows and the
// 96-wide round buttons stay plain.
constexpr double ENGRAVED_WIDTH = 136.0;
// An empty list that outlives each call, so `rows` can return a reference even for a round without
// log entries.
const std::vector<ArchiveView::LogRow> NO_ROWS;

}  // namespace

ArchiveView::ArchiveView() {
  set_name("ArchiveView");
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The page covers whatever lies under it and takes every pointer event.
  set_mouse_filter(MouseFilter::stop);
  set_process_unhandled_input(true);
}

ArchiveView::~ArchiveView() = default;

const std::vector<ArchiveView::LogRow>& ArchiveView::rows(int round) const {
  const auto found = _log.find(round);
  return found == _log.end() ? NO_ROWS : found->second;
}

// Builds the page from nothing, so a second `show_match` or `show_cup` on the same object replaces
// the first. Callers set `_mode`, `_item` and `_selected` beforehand and call `_rebuild(false)`
// afterwards, because `_content` is still empty when this returns.
void ArchiveView::_frame(std::string_view title, std::string_view subtitle, std::string_view medallion,
                         std::string_view back_caption) {
  UiKit::clear_children(*this);
  add_child(PhoneHome::hall_view());
  auto shade = std::make_unique<engine::ColorRect>(engine::Color(0.02f, 0.04f, 0.08f, 0.78f), "Shade");
  shade->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  shade->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(shade));

  auto page = UiKit::vbox(18);
  // The raw pointer is taken before `page` is moved into the margin. The node tree owns the column
  // from then on, and the pointer is only used to fill it.
  engine::BoxContainer* column = page.get();
  auto margin = UiKit::full_margin(std::move(page), 36);
  margin->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(margin));

  engine::BoxContainer* header = column->add_child(UiKit::hbox(18));
  header->set_name("Header");
  header->add_child(UiKit::medallion(medallion, 72));
  engine::BoxContainer* titles = header->add_child(UiKit::vbox(4));
  titles->set_h_size_flags(engine::SizeFlags::expand_fill);
  _title = _text(*titles, title, 38, UiKit::GOLD_2);
  _title->set_name("Title");
  _subtitle = _text(*titles, subtitle, 18, UiKit::MUTED);
  _subtitle->set_name("Subtitle");
  _back = _button(*header, back_caption, 260);
  _back->set_name("Back");
  _back->set_v_size_flags(engine::SizeFlags::shrink_center);
  _back->pressed.connect(*this, [this] { dismissed.emit(); });
  column->add_child(UiKit::rule(UiKit::soft_color(UiKit::GOLD, 0.35)));

  auto content = UiKit::vbox(14);
  content->set_name("Content");
  content->set_v_size_flags(engine::SizeFlags::expand_fill);
  _content = column->add_child(std::move(content));
  _back->grab_focus();
}

// Redraws only the part below the header from `_mode`, `_selected` and `_page`. Selecting a round
// or turning a page therefore keeps the backdrop, title and back button. Before `_frame` has run
// there is no content, and the call does nothing.
void ArchiveView::_rebuild(bool move_focus) {
  if (_content == nullptr) return;
  UiKit::clear_children(*_content);
  // The old target was one of the buttons just cleared. The build step sets it again when it makes
  // the button of the current selection.
  _focus = nullptr;
  if (_mode == "match") {
    _build_match();
  } else {
    _build_cup();
  }
  if (move_focus) _focus_selected();
}

void ArchiveView::_focus_selected() {
  if (_focus != nullptr && is_inside_tree()) _focus->grab_focus();
}

// An index outside the list is ignored, so the arrow buttons may pass `_selected - 1` or
// `_selected + 1` unchecked. The page returns to 0 because a page number, or a table number in the
// cup, belongs to one round or stage.
void ArchiveView::select(int index) {
  if (_mode == "match") {
    if (index < 0 || index >= static_cast<int>(_rounds.size())) return;
    _selected = index;
    _page = 0;
  } else {
    const int stages = static_cast<int>(get_array(_item, "archive").size());
    if (index < 0 || index >= stages) return;
    _selected = index;
    _page = 0;
  }
  _rebuild();
}

// `_page` has two meanings: a page of the tavern log in match mode, and the index of the selected
// table in cup mode.
void ArchiveView::turn_page(int page) {
  if (_mode != "match") return _select_table(page);
  if (_selected < 0) return;
  const int count = static_cast<int>(rows(_rounds[static_cast<std::size_t>(_selected)]).size());
  // Rounds up: 15 rows give (15 + 6) / 7 = 3 pages. An empty log gives 0, which is raised to 1 so
  // that page 0 stays valid.
  const int pages = std::max(1, (count + PER_PAGE - 1) / PER_PAGE);
  if (page < 0 || page >= pages) return;
  _page = page;
  _rebuild();
}

// The label expands by default. Callers that need a column of fixed width pass `min_width` and
// then set the returned label's flag to `fill`.
engine::Label* ArchiveView::_text(engine::Node& parent, std::string_view text, int size, engine::Color color,
                                  double min_width) {
  auto label = UiKit::label(text, size, color);
  label->set_clip_text(true);
  label->set_ellipsis(true);
  label->set_tooltip_text(std::string(text));
  label->set_mouse_filter(MouseFilter::pass);
  label->set_h_size_flags(engine::SizeFlags::expand_fill);
  if (min_width > 0.0) label->set_custom_minimum_size(engine::Vec2(min_width, 0));
  return parent.add_child(std::move(label));
}

engine::Button* ArchiveView::_button(engine::Node& parent, std::string_view caption, double width,
                                     bool selected) {
  auto made = UiKit::button(caption, selected ? UiKit::GOLD_2 : UiKit::GOLD, 44, 16, selected);
  made->set_custom_minimum_size(engine::Vec2(width, 44));
  engine::Button* button = parent.add_child(std::move(made));
  if (width >= ENGRAVED_WIDTH && !caption.empty()) UiKit::engrave(button, selected);
  return button;
}

void ArchiveView::unhandled_input(engine::InputEvent& event) {
  if (!event.is_key() || !event.pressed || event.echo || event.keycode != engine::Key::escape) return;
  if (!is_visible_in_tree() || parent() == nullptr) return;
  // Only the last child among its siblings answers the key. With three children under the parent
  // the page must be at index 2, so anything the host has put after it keeps the key from closing
  // the page beneath.
  if (index_in_parent() != parent()->child_count() - 1) return;
  // The event is accepted before the signal, and nothing follows the emit, because the host may
  // free this page in its handler.
  event.accept();
  dismissed.emit();
}

}  // namespace velkor
