// The hero select screen's two views (starter styles and the grid), the
// style hint and the school strip with the offline arena choice.
#include <algorithm>
#include <cstdio>

#include "arena/arena_view.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/drop_down.h"
#include "engine/panel_container.h"
#include "engine/scroll_container.h"
#include "kit/audio_fx.h"
#include "kit/school_sigil.h"
#include "kit/ui_kit.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_select_screen.h"
#include "shop/quick_hover.h"
#include "screens/hero_styles.h"

namespace velkor {

namespace {

// The starter styles and the hero grid are built together, and switching views only toggles
// visibility and texts, so the selected hero and the filter survive a switch. _toggle_styles is
// the one place that sets _styles_open, which the hint code uses as its guard. A pick in the
// styles view goes through the same select() as the grid, followed by sync_styles to bring the
// style cards, info panel and hint into line. The strip below the grid is assembled once from the
// session's mode flags.
constexpr std::string_view STYLES_STRIP_HINT = "Карты этих школ не выпадут в этой партии.";
constexpr std::string_view GRID_STRIP_HINT = "Закрытые школы не мешают выбору ветки.";
constexpr double SIGIL_SIZE = 37;

bool is_starter(std::string_view id) {
  return std::find(HeroStyles::IDS.begin(), HeroStyles::IDS.end(), id) != HeroStyles::IDS.end();
}

// "%s" of `pattern` replaced by `name`.
std::string with_name(std::string_view pattern, std::string_view name) {
  std::string text(pattern);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

void HeroSelectScreen::_toggle_styles(bool show_styles) {
  // Set before sync_styles runs below, because refresh_style_hint returns at once while this flag
  // is false.
  _styles_open = show_styles;
  // A held advice overlay lies over the sheet, which the styles view hides, so it is released on
  // every switch.
  _hold_advice(false);
  if (_notes) _notes->reset();
  if (_advice != nullptr) _advice->set_visible(!show_styles);
  _styles_row->set_visible(show_styles);
  // The styles take the height the grid leaves.
  _body->set_v_size_flags(show_styles ? engine::SizeFlags::fill : engine::SizeFlags::expand_fill);
  _style_hint->set_visible(show_styles);
  _count->set_visible(!show_styles);
  for (engine::Button* filter : _filters) filter->set_visible(!show_styles);
  _scroll->set_visible(!show_styles);
  _sheet_area->set_visible(!show_styles);
  _strip_hint->set_text(std::string(show_styles ? STYLES_STRIP_HINT : GRID_STRIP_HINT));
  _heading->set_text(show_styles ? "Выберите стиль" : "Выберите героя");
  _toggle->set_text(show_styles ? "Все герои   ·   " + std::to_string(_cards.size()) : "Три стиля");
  if (show_styles) {
    sync_styles();
  } else {
    // The grid may have been hidden when the hero was chosen, in which case the earlier scroll
    // request was skipped; it is repeated now that the grid shows.
    scroll_selected_into_view();
  }
}

void HeroSelectScreen::_style_pick(const std::string& id) {
  AudioFX::play_ui_click();
  // A starter hidden by the grid's filter would end up selected but invisible there, so the filter
  // is reset first. Filter 0 shows all cards, and the select() below then finds this one visible.
  if (auto card = _cards.find(id); card != _cards.end() && !card->second->is_visible()) _apply_filter(0);
  select(id);
  // Called even when select() returned early, so tapping the current hero also refreshes the style
  // cards and the hint.
  sync_styles();
}

void HeroSelectScreen::sync_styles() {
  _styles->select(selected_hero_id);
  _style_info->select(selected_hero_id, blocked());
  refresh_style_hint();
}

// Offline the text depends on whether the selected hero is one of the starters. Online it compares
// the hero stored in the player's seat with the one selected on screen, and names the seat's hero
// as the one the timer will use.
void HeroSelectScreen::refresh_style_hint() {
  if (!_styles_open || _style_hint == nullptr) return;
  const std::string& selected = GameDatabase::hero(selected_hero_id).name;
  std::string text;
  if (!session->online) {
    text = is_starter(selected_hero_id) ? "Нажмите на карту героя, затем подтвердите выбор."
                                        : with_name("Сейчас выбран %s. Нажмите на карту, чтобы сменить героя.", selected);
  } else {
    const std::string& seat_hero = session->get_player().hero_id;
    const std::string seat_name =
        GameDatabase::has_hero(seat_hero) ? GameDatabase::hero(seat_hero).name : selected;
    // Checked first: with hero A in the seat and B selected, the text asks for a press to change
    // and names A for the timer. Once both match, a disabled confirm button means the choice is
    // already made.
    if (seat_hero != selected_hero_id) {
      text = with_name("Нажмите «В бой», чтобы сменить героя. По таймеру — %s.", seat_name);
    } else if (_confirm->is_disabled()) {
      text = with_name("В бой вступит %s. До конца отсчёта можно сменить героя.", seat_name);
    } else {
      text = with_name("Выберите героя и нажмите «В бой». По таймеру — %s.", seat_name);
    }
  }
  _style_hint->set_text("    " + text);
}

std::unique_ptr<engine::Control> HeroSelectScreen::school_strip() {
  auto panel = UiKit::glass_panel(UiKit::GOLD, 12);
  panel->set_name("SchoolStrip");
  auto row = UiKit::hbox(10);
  auto text = UiKit::vbox(4);
  auto schools = UiKit::hbox(8);
  schools->add_child(UiKit::label("Школы вне магазина", 15, UiKit::GOLD_2));
  for (const std::string& school : blocked()) {
    auto sigil = std::make_unique<SchoolSigil>();
    sigil->configure(school, SIGIL_SIZE, false);
    schools->add_child(std::move(sigil));
    schools->add_child(UiKit::label(GameDatabase::school_name(school), 15));
  }
  text->add_child(std::move(schools));
  auto hint = UiKit::label(std::string(GRID_STRIP_HINT), 13, UiKit::MUTED);
  hint->set_name("StripHint");
  _strip_hint = text->add_child(std::move(hint));
  row->add_child(std::move(text));
  // The only place the advice button is created, so _advice stays null offline or without touch,
  // and code using it must check for that.
  if (_touch && session->online) {
    row->add_child(UiKit::hsep_spacer());
    row->add_child(advice_button());
  }
  if (session->friendly) {
    row->add_child(UiKit::hsep_spacer());
    auto badge = UiKit::badge("С друзьями  ·  Без рейтинга", UiKit::GREEN);
    badge->set_name("FriendlyMode");
    row->add_child(std::move(badge));
  }
  if (!session->online) {
    row->add_child(UiKit::hsep_spacer());
    row->add_child(arena_selector());
  }
  panel->add_child(std::move(row));
  return panel;
}

std::unique_ptr<engine::Control> HeroSelectScreen::arena_selector() {
  auto arenas = std::make_unique<engine::DropDown>();
  arenas->set_name("ArenaSelect");
  arenas->add_item("Арена   ·   Смена каждый раунд");
  for (int i = 0; i < static_cast<int>(ArenaView::STAGE_NAMES.size()); ++i) {
    arenas->add_item("Арена   ·   " + std::string(ArenaView::stage_name(i)));
  }
  // Item 0 is "change every round" and is stored as -1, so list positions run one ahead of stage
  // numbers. Picking item 3 stores 2, and a stored 2 selects item 3 again.
  arenas->select(session->practice_stage + 1);
  // Connected after the initial select(), so restoring the saved choice does not run this handler.
  arenas->item_selected.connect(*this, [this](int item) { session->practice_stage = item - 1; });
  return arenas;
}

}  // namespace velkor
