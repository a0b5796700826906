/*
 * Builds the pop-up sheets over the shop: menu, odds, overview, roster and hero profile. Most go
 * through _sheet, which replaces the sheet in _popup, lays out shade, panel and header, and
 * returns the column for the caller to fill; the profile comes from a service but is kept in
 * _popup too. A sheet is closed with queue_free, so it can still exist for a moment after it was
 * dismissed. The overview therefore delays its chosen action to the next frame through
 * _leave_overview.
 */
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/grid_container.h"
#include "engine/scene_tree.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/texture_rect.h"
#include "catalog/game_database.h"
#include "kit/hero_icon.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/quick_hover.h"
#include "shop/shop_services.h"
#include "shop/shop_text.h"
#include "shop/shop_screen.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Color;
using engine::Control;

namespace {

constexpr int SHEET_Z = 135;
constexpr Color SHADE(0.012f, 0.031f, 0.063f, 0.81f);
constexpr std::string_view FORK_HEADING = "Развилка";
constexpr std::string_view FIRST_MOVE_HEADING = "Первый ход";

// The visible heading doubles as the key for the icon, so rewording a title in a caller must be
// repeated here. A heading with no match, such as "Обзор" or "Шансы в магазине", gets "book".
std::string_view medallion_for(std::string_view heading) {
  if (heading == "Личный вызов" || heading == FIRST_MOVE_HEADING) return "duel";
  if (heading == "Участники") return "squad";
  if (heading == "Меню") return "settings";
  if (heading == FORK_HEADING) return "stars";
  return "book";
}

}  // namespace

// Returns a pointer the caller doesn't own: the column belongs to the sheet and is valid only as
// long as the sheet is. Once it returns, _popup refers to the new sheet, so callers can name it or
// capture it.
engine::BoxContainer* ShopScreen::_sheet(std::string_view heading, double width) {
  // Only one sheet is kept at a time. The old one is queued for deletion before _popup is
  // overwritten, as nothing here would refer to it later.
  if (Control* open = _popup.get()) open->queue_free();
  auto overlay = std::make_unique<Control>("ShopSheet");
  overlay->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  overlay->set_z_index(SHEET_Z);
  Control* sheet = overlay.get();

  // Any button on the shade closes the sheet; the engine delivers each wheel
  // notch as a button press, so a wheel step closes it too.
  auto shade = std::make_unique<engine::ColorRect>();
  shade->set_name("Shade");
  shade->set_color(SHADE);
  shade->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  shade->set_mouse_filter(MouseFilter::stop);
  // The handler is bound to the sheet and the shade is its child, so the captured pointer can't
  // outlive the sheet.
  shade->gui_input.connect(*sheet, [sheet](engine::InputEvent& event) {
    if (event.kind != engine::InputEvent::Kind::mouse_button || !event.pressed) return;
    event.accept();
    sheet->queue_free();
  });
  sheet->add_child(std::move(shade));

  auto center = std::make_unique<engine::CenterContainer>();
  center->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The centring container covers the whole screen, so it has to let the mouse through or the
  // shade behind it would never get a press. The panel stops the mouse instead, which keeps
  // presses inside it from closing the sheet.
  center->set_mouse_filter(MouseFilter::ignore);
  // The fork sheet has its own look: a glass panel, smaller title and icon, a quiet close button,
  // no clock and no initial focus.
  const bool fork = heading == FORK_HEADING;
  std::unique_ptr<engine::PanelContainer> panel =
      fork ? UiKit::glass_panel(UiKit::GOLD, 22) : TavernPages::panel(heading);
  panel->set_mouse_filter(MouseFilter::stop);
  panel->set_custom_minimum_size(engine::Vec2(width, 0));

  auto column = UiKit::vbox(16);
  auto header = UiKit::hbox(16);
  header->set_name("Header");
  header->add_child(UiKit::medallion(medallion_for(heading), fork ? 50 : 66));
  auto title = UiKit::display(heading, fork ? 34 : 39);
  title->set_name("Heading");
  header->add_child(std::move(title));
  header->add_child(UiKit::hsep_spacer());
  engine::Button* close = nullptr;
  if (fork) {
    auto quiet = UiKit::quiet_button("Закрыть", UiKit::TEXT, 46);
    close = header->add_child(std::move(quiet));
  } else {
    const bool online = _online() || (session != nullptr && session->online);
    // The clock appears only in online play and not on the first-move sheet. It starts with the
    // timer's current text, or empty if there is no timer.
    if (heading != FIRST_MOVE_HEADING && online) {
      auto clock = UiKit::label(_timer != nullptr ? _timer->text() : std::string(), 27, UiKit::GOLD_2);
      clock->set_name("TavernClock");
      header->add_child(std::move(clock));
    }
    auto button = UiKit::button("Закрыть", UiKit::RED, 65, 22);
    button->set_name("CloseTavern");
    button->set_custom_minimum_size(engine::Vec2(204, 65));
    close = TavernPages::face(header->add_child(std::move(button)), "red", 22);
  }
  close->pressed.connect(*sheet, [sheet] { sheet->queue_free(); });
  column->add_child(std::move(header));
  engine::BoxContainer* body = column.get();
  panel->add_child(std::move(column));
  center->add_child(std::move(panel));
  sheet->add_child(std::move(center));
  _popup = add_child(std::move(overlay));
  // Focus can be taken only once the sheet is in the tree, so this follows add_child. The fork
  // sheet leaves focus where it was.
  if (!fork) close->grab_focus();
  return body;
}

void ShopScreen::_show_menu() {
  if (!_built) return;
  const bool preview = as_bool(session->named("preview_market", false), false);
  // A market preview that is fully offline has no menu sheet: the request goes straight to the
  // owner of the screen.
  if (preview && !session->online && !_online()) {
    menu_requested.emit();
    return;
  }
  engine::BoxContainer* column = _sheet("Меню", 1023);
  // Read after _sheet, because that call replaces _popup; an earlier pointer would name the old
  // sheet.
  Control* sheet = _popup.get();
  TavernPages::menu(
      *column, *session, [this] { _menu_settings(); }, [this] { _menu_leave(); },
      [sheet] { sheet->queue_free(); });
}

void ShopScreen::_menu_settings() {
  if (Control* sheet = _popup.get()) sheet->queue_free();
  _open_guide("settings");
}

void ShopScreen::_menu_leave() {
  if (Control* sheet = _popup.get()) sheet->queue_free();
  menu_requested.emit();
}

void ShopScreen::_show_odds() {
  if (!_built) return;
  TavernPages::odds(*_sheet("Шансы в магазине", 1562), *session);
}

void ShopScreen::_show_overview() {
  if (!_built || _overlay_open()) return;
  _notes->reset();
  const TournamentSeat& player = session->get_player();
  const bool team = player.has_team();
  engine::BoxContainer* column = _sheet("Обзор", 1318);
  // _leave_overview recognises the overview by this name, so both places must change together.
  _popup->set_name("ShopOverview");

  struct Entry {
    std::string key;
    std::string title;
    std::string subtitle;
    std::string emblem;  // "" for the hero's icon
    std::function<void()> action;
    bool enabled = true;
  };
  const std::string order = player.order.value_or("");
  // Team history is a loose value and counts as empty when it isn't an array. The count also
  // guards the back() calls below, which need at least one report.
  const int reports = team ? (session->team_history.is_array() ? static_cast<int>(session->team_history.size()) : 0)
                           : static_cast<int>(session->history.size());
  int newest = 0;
  if (reports > 0) {
    newest = team ? static_cast<int>(get_int(session->team_history.back(), "round", 0)) : session->history.back().round;
  }
  const int branch = static_cast<int>(player.path);
  // The "Hero" entry has an empty emblem and so draws the hero's icon. An order that is unset or
  // unknown to the catalog shows the general subtitle, so the skill lookup never sees a bad id.
  // With no reports the history entry is disabled and says that there were no fights yet.
  const std::vector<Entry> entries = {
      {"Book", "Школы и навыки",
       order.empty() || !GameDatabase::has_skill(order) ? "Заказ на новый раунд"
                                                        : "Заказ  ·  " + GameDatabase::skill(order).name,
       "book", [this] { _open_guide("book"); }},
      {"Combos", "Сочетания", "Выбор цели и бонуса", "echo", [this] { _open_guide("combos"); }},
      {"Relics", "Реликвии", "Тактика и эффекты", "season", [this] { _open_guide("tactic"); }},
      {"Roster", "Участники", team ? "Составы команд" : "Сборки и личный вызов", "squad", [this] { _show_roster(); }},
      {"Hero", "Мой герой", "Таланты и навыки", "", [this] { _open_inspect(session->player_id); }},
      {"Path", "Путь героя",
       branch == 0 ? "Выбор с 3-го уровня" : GameDatabase::path_info(player.hero_id, branch).name, "stars",
       [this] { _show_paths(); }},
      {"History", team ? "Разбор команды" : "Разбор дуэлей",
       reports == 0 ? "Ещё не было боёв" : ShopText::fill("Последний бой  ·  раунд %d", {std::to_string(newest)}),
       "duel", [this] { _open_history(); }, reports > 0},
      {"Odds", "Шансы", "Редкости и запас школ", "book", [this] { _show_odds(); }},
      {"Rules", "Правила", "Как победить", "settings", [this] { _show_rules(); }},
  };

  auto grid = std::make_unique<engine::GridContainer>();
  grid->set_columns(3);
  grid->set_constant_override("h_separation", 15);
  grid->set_constant_override("v_separation", 15);
  for (const Entry& entry : entries) {
    auto button = UiKit::button("", UiKit::BLUE, 133, 22);
    button->set_name("Overview" + entry.key);
    button->set_custom_minimum_size(engine::Vec2(406, 133));
    button->set_accessible_name(entry.title + ". " + entry.subtitle);
    UiKit::engrave(button.get());
    if (entry.emblem.empty()) {
      auto icon = std::make_unique<HeroIcon>();
      icon->configure(player.hero_id, 74);
      TavernPages::at(*button, std::move(icon), 18, 29, 74, 74);
    } else {
      TavernPages::at(*button, UiKit::medallion(entry.emblem, 74), 18, 29, 74, 74);
    }
    TavernPages::word(*button, entry.title, 106, 26, 282, 40, 26, UiKit::GOLD_2, TavernPages::L, true);
    TavernPages::word(*button, entry.subtitle, 106, 70, 282, 36, 21, UiKit::TEXT);
    button->set_disabled(!entry.enabled);
    if (!entry.enabled) button->set_modulate(Color(0.62f, 0.62f, 0.65f, 1.0f));
    // The action is copied into the handler, because the entries list is local and gone before a
    // button is pressed.
    button->pressed.connect(*this, [this, action = entry.action] { _leave_overview(action); });
    grid->add_child(std::move(button));
  }
  column->add_child(std::move(grid));

  // Starting without skills is offered only while the build is empty and the player isn't locked
  // as ready. It is disabled whenever the fight button is, so the overview gives no way round that
  // state.
  if (player.build.empty() && !_ready_lock) {
    auto skip = UiKit::quiet_button("Начать без навыков", UiKit::MUTED, 67);
    skip->set_name("SkipEmpty");
    skip->set_disabled((_fight_button != nullptr && _fight_button->is_disabled()) || _pending_server);
    skip->pressed.connect(*this, [this] { _leave_overview([this] { _on_fight(); }); });
    column->add_child(std::move(skip));
  }
  // Runs last, when the sheet holds its buttons; _sheet had put the focus on the close button.
  TavernPages::focus_inside(*_popup.get());
}

void ShopScreen::_leave_overview(std::function<void()> callback) {
  Control* sheet = _popup.get();
  // A second press in the same frame finds the sheet already queued for deletion and is ignored,
  // so an action can't run twice. A sheet that has since replaced the overview isn't closed
  // either.
  if (sheet == nullptr || sheet->name() != "ShopOverview" || sheet->is_queued_for_deletion()) return;
  sheet->queue_free();
  // The action runs once the overview is gone, so a sheet it opens never
  // sits on top of it.
  tree()->next_frame(*this, std::move(callback));
}

void ShopScreen::_show_attributes() {
  if (!_built || _overlay_open() || _pending_server) return;
  _show_profile(false);
}

void ShopScreen::_show_roster() {
  if (!_built) return;
  const bool team = session->get_player().has_team();
  // The heading also selects the icon: "Участники" gives the squad medallion and "Личный вызов"
  // the duel one.
  engine::BoxContainer* column = _sheet(team ? "Участники" : "Личный вызов", 1600);
  TavernPages::roster(
      *column, *session, [this](int64_t pid) { _inspect_roster(pid); },
      [this] {
        _refresh_portraits();
        _challenge_changed();
      });
}

void ShopScreen::_inspect_roster(int64_t pid) {
  if (Control* sheet = _popup.get()) sheet->queue_free();
  _open_inspect(pid);
}

void ShopScreen::_show_abilities() {
  if (!_built || _overlay_open()) return;
  _show_profile(true);
}

void ShopScreen::_show_profile(bool abilities_first) {
  const auto& show = ShopServices::get().show_profile;
  // Without the service this returns before the open sheet is freed, so a failed request leaves
  // the current sheet in place.
  if (!show) {
    ShopServices::missing("HeroLedger");
    return;
  }
  if (Control* open = _popup.get()) open->queue_free();
  // The clock stays an empty function in offline play. Online it reads the timer at each call, so
  // the profile gets the current text, or an empty one when there is no timer.
  ShopServices::ProfileClock clock;
  if (session->online) clock = [this] { return _timer != nullptr ? _timer->text() : std::string(); };
  _popup = show(*this, *session, abilities_first, std::move(clock));
}

}  // namespace velkor
