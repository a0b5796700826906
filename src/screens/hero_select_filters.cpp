// The hero select screen's five filters over the grid.
#include <algorithm>

#include "catalog/game_database.h"
#include "engine/scroll_container.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_select_screen.h"

namespace velkor {

namespace {

// Picking a filter chip hides the grid cards that fail its test, and moves the selection when it
// would otherwise rest on a hidden card. _apply_filter stores the index, repaints the chips from
// it, then asks the stateless filter_shows about each hero in HERO_ORDER. It looks cards up in
// _cards, so the grid must be filled before the first call. A forced change goes through select(),
// which redraws the sheet and the confirm button.
constexpr engine::Color ACTIVE_FILL = engine::Color::hex(0x48392cff);

bool listed(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool HeroSelectScreen::filter_shows(int index, std::string_view hero, const std::vector<std::string>& blocked) {
  const HeroPresentation& shown = GameDatabase::hero_presentation(hero);
  switch (index) {
    case 1:
      return shown.combat == "melee";
    case 2:
      return shown.combat == "ranged";
    case 3:
      // A hero passes when none of its schools is closed: one with two schools fails as soon as
      // either is blocked. An empty school list passes, because none_of is true for an empty
      // range.
      return std::none_of(shown.schools.begin(), shown.schools.end(),
                          [&](const std::string& school) { return listed(blocked, school); });
    case 4:
      return std::find(AssetLoader::CHAMPIONS.begin(), AssetLoader::CHAMPIONS.end(), hero) !=
             AssetLoader::CHAMPIONS.end();
    default:
      return true;
  }
}

void HeroSelectScreen::_apply_filter(int index) {
  if (index < 0 || index >= static_cast<int>(FILTERS.size())) return;
  _summary->reset();
  // Must be stored before draw_filter_buttons, which picks the highlighted chip by comparing
  // positions with _filter.
  _filter = index;
  draw_filter_buttons();
  int shown = 0;
  std::string first;
  for (std::string_view hero : GameDatabase::HERO_ORDER) {
    HeroScrollCard* card = _cards.at(std::string(hero));
    const bool visible = filter_shows(index, hero, blocked());
    card->set_visible(visible);
    if (!visible) continue;
    ++shown;
    if (first.empty()) first = hero;
  }
  _count->set_text(std::to_string(shown) + " из " + std::to_string(_cards.size()));
  _scroll->scroll_to_top();
  const auto selected = _cards.find(selected_hero_id);
  // When the filter matches no hero, first stays empty and the old selection is kept although its
  // card is hidden.
  if (!first.empty() && (selected == _cards.end() || !selected->second->is_visible())) {
    select(first);
    // Set after select(), because select() runs render_sheet, which puts the ordinary tooltip back
    // and would erase the warning.
    _confirm->set_tooltip_text(std::string(FILTER_WARNING));
  }
  scroll_selected_into_view();
}

void HeroSelectScreen::draw_filter_buttons() {
  for (std::size_t i = 0; i < _filters.size(); ++i) {
    engine::Button& button = *_filters[i];
    const bool active = static_cast<int>(i) == _filter;
    const auto box = active ? UiKit::style(ACTIVE_FILL, UiKit::GOLD, 10, 2, 8)
                            : UiKit::style(UiKit::PANEL, UiKit::LINE, 10, 1, 8);
    // Every state the chip can be drawn in, hovered while pressed too; the
    // focus keeps the kit's ring, drawn over the text and so never filled.
    for (std::string_view state : {"normal", "hover", "pressed", "hover_pressed"}) {
      button.set_style_box_override(state, box);
    }
    const engine::Color text = active ? UiKit::GOLD_2 : UiKit::TEXT;
    for (std::string_view name :
         {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color", "font_focus_color"}) {
      button.set_color_override(name, text);
    }
  }
}

}  // namespace velkor
