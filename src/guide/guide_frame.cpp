// The guide's frame: the shade, the glass panel, the header with its clock,
// the tab row and the scrolled page column.
#include <cstdio>
#include <memory>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scroll_container.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"
#include "guide/guide.h"
#include "kit/forge_art.h"
#include "kit/school_sigil.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::Vec2;

namespace {
constexpr Vec2 CANVAS{1920, 1080};
// Centred on the canvas this leaves 70 units at the left and right and 40 above and below.
constexpr Vec2 FULL_PANEL{1780, 1000};
constexpr engine::Color SHADE{0.01f, 0.015f, 0.03f, 0.78f};
}  // namespace

// Builds the fixed widgets and keeps plain pointers to those used later, while ownership moves
// into the node tree. It has to run before build_tabs, which needs root and the separator, and
// before shrink_panel, which needs the panel.
void Guide::build_frame() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto shade = std::make_unique<engine::ColorRect>(SHADE, "Shade");
  shade->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The shade covers the full rectangle and stops the mouse, so clicks beside the panel don't
  // reach what lies beneath.
  shade->set_mouse_filter(MouseFilter::stop);
  add_child(std::move(shade));

  auto panel = UiKit::glass_panel(UiKit::GOLD, 22);
  panel->set_name("Panel");
  _panel = add_child(std::move(panel));
  auto column = UiKit::vbox(10);
  column->set_name("Root");
  root = _panel->add_child(std::move(column));

  auto header = UiKit::hbox(14);
  header->set_name("Header");
  auto emblem = std::make_unique<engine::TextureRect>(nullptr, "Emblem");
  emblem->set_custom_minimum_size(Vec2(58, 58));
  emblem->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  // The texture's own size is ignored, so a large picture can't stretch the header; the 58 by 58
  // minimum sets the room.
  emblem->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  emblem->set_mouse_filter(MouseFilter::ignore);
  _emblem = header->add_child(std::move(emblem));
  title = header->add_child(UiKit::display("", 34, UiKit::GOLD_2));
  title->set_name("Title");
  header->add_child(UiKit::hsep_spacer());
  time_label = header->add_child(UiKit::label("", 20, UiKit::BLUE));
  time_label->set_name("Clock");
  // The key hint is left out of the caption on touch devices.
  Button* close_button =
      header->add_child(UiKit::quiet_button(_touch ? "Закрыть" : "Закрыть   Esc", UiKit::MUTED, 46, 16));
  close_button->set_name("Close");
  close_button->pressed.connect(*this, [this] { close(); });
  root->add_child(std::move(header));
  _separator = root->add_child(UiKit::rule(UiKit::LINE, 1));

  auto scroll = std::make_unique<engine::ScrollContainer>("Scroll");
  scroll->set_follow_focus(true);
  // The page takes the height that the header, the tabs and the swap bar leave over.
  scroll->set_v_size_flags(engine::SizeFlags::expand_fill);
  _scroll = root->add_child(std::move(scroll));
  auto page = UiKit::vbox(12);
  page->set_name("Body");
  page->set_h_size_flags(engine::SizeFlags::expand_fill);
  body = _scroll->add_child(std::move(page));

  auto swap = UiKit::hbox(12);
  swap->set_name("SwapBar");
  // Hidden from the start. It is a sibling of the scroll area, not part of the page, so it stays
  // in place while the page scrolls.
  swap->set_visible(false);
  _swap_bar = root->add_child(std::move(swap));
  shrink_panel(FULL_PANEL);
}

// Sets the size and centres the panel in canvas units: 1000 by 600 lands at (460, 240). The
// minimum is replaced first, so the old one is no longer in force when the new size is set.
void Guide::shrink_panel(Vec2 size) {
  _panel->set_custom_minimum_size(size);
  _panel->set_size(size);
  _panel->set_position(Vec2((CANVAS.x - size.x) / 2.0, (CANVAS.y - size.y) / 2.0));
}

void Guide::set_emblem(std::string_view picture) {
  if (_emblem != nullptr) _emblem->set_texture(ForgeArt::texture(picture));
}

void Guide::build_tabs() {
  // The row is built once. Later calls change nothing, so the choice of tabs and the run line
  // reflect the session at the first call.
  if (_tab_row != nullptr) return;
  auto row = UiKit::hbox(10);
  row->set_name("Tabs");
  add_tab(*row, "book", "Школы и навыки", "book");
  add_tab(*row, "combos", "Сочетания", "echo");
  add_tab(*row, "tactic", "Реликвии", "season");
  add_tab(*row, "history", "История", "duel");
  // The own-battles tab and the reset button below exist only without a session; with one, the row
  // ends in the run line instead.
  if (session == nullptr) add_tab(*row, "practice", "Мои бои", "squad");
  row->add_child(UiKit::hsep_spacer());
  if (session != nullptr) {
    const TournamentSeat& player = session->get_player();
    char line[160];
    std::snprintf(line, sizeof line, "Ур. %d    ·    %d/%d мест    ·    %s монет", static_cast<int>(player.level),
                  static_cast<int>(player.build.size()), GameSession::max_slots(player),
                  GameSession::coins(player.gold).c_str());
    row->add_child(UiKit::label(line, 17, UiKit::MUTED))->set_name("RunLine");
  } else {
    Button* reset = row->add_child(UiKit::quiet_button("Очистить план", UiKit::MUTED, 44, 15));
    reset->set_name("ResetPlan");
    reset->pressed.connect(*this, [this] { _reset(); });
  }
  // Taken before the move, after which the unique pointer is empty.
  _tab_row = row.get();
  // The scroll area and the swap bar are already in root, so a plain append would put the tabs
  // below them. With the header at 0 and the separator at 1, the row goes in at 2.
  root->add_child(std::move(row), _separator->index_in_parent() + 1);
}

// Adds a toggle button and files it under its page key, which is how mark_tab finds it again.
void Guide::add_tab(engine::BoxContainer& row, std::string_view page, std::string_view caption,
                    std::string_view glyph) {
  // The glyph sits in the caption's leading room.
  auto tab = UiKit::button(std::string("       ").append(caption), UiKit::GOLD, 46, 16);
  tab->set_name(std::string("Tab_").append(page));
  tab->set_toggle_mode(true);
  // A 30 unit glyph placed 8 from the top is centred in the 46 unit button.
  ForgeArt::picture(*tab, glyph, engine::Rect2(Vec2(10, 8), Vec2(30, 30)));
  Button* button = row.add_child(std::move(tab));
  _tabs[std::string(page)] = button;
  const std::string key(page);
  // With a team report set, the history tab opens that report and not the guide's own page, hence
  // the early return. During a session with no team history yet, the tab is disabled and its
  // tooltip gives the reason.
  if (key == "history" && team_report) {
    if (session != nullptr && session->team_history.empty()) {
      button->set_disabled(true);
      button->set_tooltip_text(std::string(TEAM_HISTORY_HINT));
    }
    // The team review replaces this guide: it opens once the frame is over.
    button->pressed.connect(*this, [this] {
      // The callback and the parent are read before close(). The deferred call holds its own copy
      // of the callback and doesn't refer back to this guide.
      std::function<void()> report = team_report;
      Node* host = parent();
      close();
      if (tree() != nullptr && host != nullptr) tree()->call_deferred(*host, [report] { report(); });
    });
    return;
  }
  // Captures an owned string, since the page view belongs to the caller and need not outlive this
  // call.
  button->pressed.connect(*this, [this, key] { _page(key); });
}

// The detail and replace pages have no tab of their own and count as part of the book. A page
// unknown to the row leaves all tabs unpressed.
void Guide::mark_tab(std::string_view page) {
  const std::string_view marked = (page == "detail" || page == "replace") ? std::string_view("book") : page;
  // Every tab is set, because a toggle button would otherwise keep the state of its last click.
  // The no-signal setter changes the look without announcing a press.
  for (auto& [key, tab] : _tabs) tab->set_pressed_no_signal(key == marked);
}

// ---- widget builders for the pages

Button* Guide::_button(engine::Node& parent, std::string_view caption, std::function<void()> pressed,
                       engine::Color accent) {
  Button* button = parent.add_child(UiKit::button(caption, accent, 44, 16));
  // An empty callback is allowed and does nothing; calling an empty std::function directly would
  // throw.
  button->pressed.connect(*this, [pressed = std::move(pressed)] {
    if (pressed) pressed();
  });
  return button;
}

engine::Label* Guide::_text(engine::Node& parent, std::string_view text, int size, engine::Color color) {
  engine::Label* line = parent.add_child(UiKit::label(text, size, color, engine::HAlign::left, true));
  line->set_h_size_flags(engine::SizeFlags::expand_fill);
  return line;
}

// Adds nothing and returns null for an unknown or empty school, so callers can pass a recorded
// value unchecked but must test the result before using it.
Control* Guide::_icon(engine::Node& parent, std::string_view school, int size) {
  if (!GameDatabase::has_school(school)) return nullptr;
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(school, size, true);
  sigil->set_custom_minimum_size(Vec2(size, size));
  sigil->set_mouse_filter(MouseFilter::ignore);
  return parent.add_child(std::move(sigil));
}

// Returns the column inside the frame, not the frame, so callers add their widgets straight to the
// result.
engine::BoxContainer* Guide::_box(engine::Node& parent, engine::Color tint) {
  auto frame = UiKit::panel(UiKit::soft_color(tint, 0.08), UiKit::soft_color(tint, 0.45), 12);
  frame->set_h_size_flags(engine::SizeFlags::expand_fill);
  engine::PanelContainer* holder = parent.add_child(std::move(frame));
  return holder->add_child(UiKit::vbox(8));
}

// Follows the same rule as _icon: an unknown skill adds nothing and gives null.
Control* Guide::_miniature(engine::Node& parent, std::string_view skill_id, Vec2 size) {
  if (!GameDatabase::has_skill(skill_id)) return nullptr;
  auto painting = std::make_unique<SkillPainting>();
  painting->configure(GameDatabase::skill(skill_id));
  painting->set_custom_minimum_size(size);
  painting->set_mouse_filter(MouseFilter::ignore);
  return parent.add_child(std::move(painting));
}

}  // namespace velkor
