/*
 * Builds a panel of season tiles from the ranks data and reports the mode of a pressed tile
 * through a callback. `setup` clears the old children and builds anew, so it may be called again
 * with new data. `shows` filters the lines first, and `tile` then reads the fields it has checked.
 */
#include "online/season_badges.h"

#include <string>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/ui_kit.h"
#include "online/season_view.h"
#include "online/season_view_text.h"

namespace velkor {

using engine::Vec2;

namespace {

// Pictures and labels lie over their button and could take the pointer; ignoring it there lets the
// press reach the button. The node passed in keeps its own filter.
void let_clicks_through(engine::Node& node) {
  for (int i = 0; i < node.child_count(); ++i) {
    auto* control = dynamic_cast<engine::Control*>(node.child(i));
    if (control == nullptr) continue;
    control->set_mouse_filter(engine::Control::MouseFilter::ignore);
    let_clicks_through(*control);
  }
}

}  // namespace

SeasonBadges::SeasonBadges() : Control("SeasonBadges") { set_mouse_filter(MouseFilter::ignore); }

// The rank needs to be a number but not a positive one: 0 passes and the tile then says "Без
// места".
bool SeasonBadges::shows(const Value& line) {
  return line.is_object() && to_int(member(line, "rating")).has_value() && member(line, "league").is_string() &&
         to_int(member(line, "rank")).has_value();
}

void SeasonBadges::setup(const Value& ranks, bool phone, std::function<void(bool)> open) {
  _open = std::move(open);
  // Set before the loop below, because `tile` picks its heights and font sizes from `_phone`.
  _phone = phone;
  _tiles = 0;
  UiKit::clear_children(*this);
  set_position(phone ? Vec2(PHONE_X, PHONE_Y) : Vec2(DESKTOP_X, DESKTOP_Y));
  auto panel = UiKit::glass_panel(UiKit::GOLD, 14);
  panel->set_name("SeasonBadgesPanel");
  panel->set_custom_minimum_size(Vec2(WIDTH, 0));
  auto column = UiKit::vbox(10);
  column->add_child(UiKit::display(TITLE, phone ? 28 : 24));
  auto row = UiKit::hbox(10);
  // Solo comes first, then team. When neither line qualifies, the titled panel still appears with
  // an empty row and `tiles()` returns 0.
  for (const bool teams : {false, true}) {
    const Value& line = get_dict(ranks, teams ? "team" : "solo");
    if (!shows(line)) continue;
    row->add_child(tile(line, teams));
    ++_tiles;
  }
  column->add_child(std::move(row));
  panel->add_child(std::move(column));
  add_child(std::move(panel));
  set_size(Vec2(WIDTH, 0));
}

std::unique_ptr<engine::Button> SeasonBadges::tile(const Value& line, bool teams) {
  auto button = UiKit::button("", teams ? UiKit::BLUE : UiKit::GOLD, _phone ? 150 : 124, 16);
  button->set_name(teams ? "SeasonTileTeam" : "SeasonTileSolo");
  button->set_h_size_flags(engine::SizeFlags::expand_fill);
  const std::string league = get_string(line, "league", "");
  const int64_t rank = get_int(line, "rank", 0);
  button->set_tooltip_text(std::string("Сезон и рейтинг   ·   ") + league + "   ·   " +
                           (rank > 0 ? SeasonViewText::number("Место %d", rank) : std::string("Без места")));
  auto content = UiKit::hbox(10);
  content->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 12.0);
  // A league name that is not in the list gives tier -1, which `crest` clamps to the first
  // league's picture, while the label below still shows the name as received.
  content->add_child(SeasonView::crest(SeasonView::tier_of(league), _phone ? 64 : 52));
  auto texts = UiKit::vbox(2);
  texts->add_child(UiKit::label(teams ? "Команды 3×3" : "Турнир 1 × 1", _phone ? 18 : 15, UiKit::MUTED));
  texts->add_child(UiKit::label(UiKit::fmt_int(get_int(line, "rating", 0)), _phone ? 30 : 26, UiKit::GOLD_2));
  texts->add_child(UiKit::label(league, _phone ? 18 : 15, UiKit::TEXT));
  texts->add_child(UiKit::label(rank > 0 ? SeasonViewText::number("Место %d", rank) : "Без места", _phone ? 16 : 14,
                                UiKit::DIM));
  content->add_child(std::move(texts));
  button->add_child(std::move(content));
  // Runs after the content is attached, since it walks the children present at that moment.
  let_clicks_through(*button);
  // `teams` is captured by value because the loop variable behind it is gone by the time of a
  // press.
  button->pressed.connect(*this, [this, teams] {
    if (_open) _open(teams);
  });
  return button;
}

}  // namespace velkor
