// The lobby's overlays, search captions and the automatic confirmation of a
// ready check: the room-code panel of touch devices, the network settings,
// the waiting book and the ready-check panel laid over it, the codex views
// and the cancel request.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/text_field.h"
#include "guide/guide.h"
#include "kit/ui_kit.h"
#include "net/competition.h"
#include "online/connection_settings.h"
#include "online/lobby_text.h"
#include "online/online_screen.h"
#include "online/queue_art.h"
#include "online/team_room_controls.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_styles.h"

namespace velkor {

using engine::Button;
using engine::Vec2;

namespace {

// Builds overlays on demand as children of the screen and remembers them in raw pointers, where
// null means closed. The code panel, the book and the ready check are hidden or queued for
// deletion while their pointers are cleared at once, so a deferred deletion never blocks
// reopening. The ready check exists only above an open book, and its accept button runs _primary,
// as the main button does. _intent_deadline and _auto_invite link a press of that button to
// _quick_accept, which may answer one ready check without the player.
constexpr std::string_view CODE_HINT = "Введите 6 знаков   ·   цифры и латинские буквы A–F";
constexpr std::string_view OTHER_SERVER = "Код относится к другому серверу";
constexpr std::string_view ACCEPT_TEXT = "ПОДТВЕРДИТЬ ГОТОВНОСТЬ";

// The word for how many players a 1 × 1 table still waits for.
std::string_view missing_word(int missing) {
  // The forms fit the verb «Ждём», so the index is the count minus one: 3 missing gives WORDS[2],
  // «троих». Counts outside 1 to 8 are clamped to the nearest end, which keeps the index inside
  // the array.
  static constexpr std::string_view WORDS[] = {"одного",  "двоих",    "троих",   "четверых",
                                               "пятерых", "шестерых", "семерых", "восьмерых"};
  return WORDS[std::clamp(missing, 1, 8) - 1];
}

}  // namespace

// ---- the room-code panel

void OnlineScreen::_open_room_code() {
  // A second call while the panel is open does nothing. The room controls are required because
  // they supply the current code.
  if (_code_panel != nullptr || _room == nullptr) return;
  auto dim = std::make_unique<engine::ColorRect>(engine::Color(0.01, 0.02, 0.05, 0.72), "RoomCodePanel");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The full-screen dim takes the mouse, so the lobby underneath can't be clicked while the panel
  // is open.
  dim->set_mouse_filter(MouseFilter::stop);
  dim->set_z_index(LAYER_SETTINGS);
  // Upper half of the canvas: the on-screen keyboard covers the lower one.
  auto panel = UiKit::glass_panel(UiKit::GOLD, 28);
  panel->set_position(Vec2(410, 90));
  panel->set_size(Vec2(1100, 360));
  auto column = UiKit::vbox(18);
  column->add_child(UiKit::display("Код комнаты   ·   6 знаков", 34, UiKit::GOLD_2, engine::HAlign::center));
  const std::string start = _room->current_code();
  auto field = std::make_unique<engine::TextField>("RoomCodeField");
  field->set_placeholder("Например, A3DF45");
  field->set_alignment(engine::HAlign::center);
  field->set_font_size_override("font_size", 40);
  // The limit comes from the parser's class rather than the six characters of the caption, because
  // a parsed invitation may carry a server address besides the code.
  field->set_max_length(static_cast<int>(TeamRoomControls::MAX_CODE_TEXT));
  field->set_clear_button(true);
  field->set_custom_minimum_size(Vec2(0, 88));
  field->set_text(start);
  field->text_submitted.connect(*this, [this](const std::string& text) { _preview_room_code(text); });
  // The panel tree owns the field; _entry only borrows it and must be cleared together with
  // _code_panel.
  _entry = column->add_child(std::move(field));
  auto hint = UiKit::label("", 18, UiKit::RED, engine::HAlign::center, true);
  hint->set_name("RoomCodeHint");
  column->add_child(std::move(hint));

  auto row = UiKit::hbox(18);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  Button* cancel = row->add_child(UiKit::quiet_button("Отмена", UiKit::MUTED, 84, 22));
  cancel->set_name("CancelCode");
  cancel->set_custom_minimum_size(Vec2(220, 84));
  cancel->pressed.connect(*this, [this] { dismiss_room_code(); });
  // Clearing is offered only if a code was already set when the panel opened. It closes the panel
  // and then passes an empty code to the room controls.
  if (!start.empty()) {
    Button* reset = row->add_child(UiKit::quiet_button("Очистить", UiKit::RED, 84, 22));
    reset->set_name("ResetCode");
    reset->set_custom_minimum_size(Vec2(220, 84));
    reset->pressed.connect(*this, [this] {
      dismiss_room_code();
      if (_room != nullptr) _room->inspect_code("");
    });
  }
  Button* preview = row->add_child(UiKit::button("Проверить комнату", UiKit::GOLD, 84, 24));
  preview->set_name("PreviewCode");
  preview->set_custom_minimum_size(Vec2(400, 84));
  preview->pressed.connect(*this, [this] {
    if (_entry != nullptr) _preview_room_code(_entry->text());
  });
  column->add_child(std::move(row));
  panel->add_child(std::move(column));
  dim->add_child(std::move(panel));
  _code_panel = add_child(std::move(dim));
  // Focus is taken once the field is part of the screen. Selecting everything lets the first typed
  // character replace the prefilled code.
  _entry->grab_focus();
  _entry->select_all();
}

// Both Enter in the field and the preview button end here. Text that can't be parsed or that names
// another server leaves the panel open with a red hint, so the player can correct it; only an
// accepted code closes it.
void OnlineScreen::_preview_room_code(std::string_view hint) {
  if (_code_panel == nullptr) return;
  auto* line = _code_panel->find_child_as<engine::Label>("RoomCodeHint");
  const auto parsed = TeamRoomControls::parse_invitation(hint);
  if (!parsed) {
    if (line != nullptr) line->set_text(std::string(CODE_HINT));
    return;
  }
  // An empty address means a bare code, which is taken as belonging to the current server. A given
  // address must equal client.url exactly.
  if (!parsed->address.empty() && parsed->address != client.url) {
    if (line != nullptr) line->set_text(std::string(OTHER_SERVER));
    return;
  }
  dismiss_room_code();
  // The phase may have changed while the panel was open; outside "menu" the panel still closes,
  // but the code is dropped.
  if (_room != nullptr && _phase == "menu") _room->inspect_code(parsed->code);
}

// Returns whether a panel was actually open, so a caller can tell if the call had any effect.
// Focus goes first, then the on-screen keyboard, then the panel itself.
bool OnlineScreen::dismiss_room_code() {
  if (_code_panel == nullptr) return false;
  if (_entry != nullptr) _entry->release_focus();
  const engine::GuiRouter* gui = router();
  engine::Display* display = gui != nullptr ? gui->display() : nullptr;
  if (display != nullptr && display->has_screen_keyboard()) display->stop_text_input();
  _code_panel->hide();
  // Deletion is deferred because the panel's own buttons call this method from their handlers,
  // which must finish before the buttons are destroyed.
  _code_panel->queue_free();
  _code_panel = nullptr;
  _entry = nullptr;
  return true;
}

// ---- the network settings

void OnlineScreen::_network_settings() {
  // An address field that isn't editable also blocks this overlay: _idle locks the field while the
  // player is in a room, so the server can't be switched from there.
  if (_network_overlay != nullptr || _address == nullptr || !_address->is_editable()) return;
  if (find_child("ConnectionSettings", false) != nullptr) return;
  const std::string current = _address->text();
  auto made = std::make_unique<ConnectionSettings>();
  made->set_z_index(LAYER_SETTINGS);
  ConnectionSettings* settings = add_child(std::move(made));
  _network_overlay = settings;
  // The pointer is cleared whenever the overlay leaves the tree, whoever closes it. Comparing with
  // the captured pointer keeps an old overlay's late exit from clearing a newer one.
  settings->tree_exiting.connect(*this, [this, settings] {
    if (_network_overlay == settings) _network_overlay = nullptr;
  });
  const bool hosting = !_home_url().empty();
  settings->picked.connect(*this, [this](const std::string& address) {
    if (_address != nullptr) _address->set_text(address);
    // The invitation and the pending hall view are dropped before connecting, so they aren't
    // carried over to the newly picked server.
    _invitation.clear();
    _show_hall_after_connect = false;
    _connect_to(address);
  });
  settings->host_requested.connect(*this, [this] { _offer_host(false, true); });
  // Called after the signals are connected, so nothing emitted during setup is missed. The last
  // argument is true only when the live connection uses the very address shown in the field.
  settings->setup(current, Client::default_address(), hosting, !_cup,
                  client.connected && client.url == current);
}

// ---- the waiting book and the ready check over it

void OnlineScreen::_open_book() {
  // Opening the book withdraws the pending automatic confirmation, even if the book is already
  // open; from here on the player answers the ready check by hand.
  _intent_deadline = 0;
  if (_book != nullptr) return;
  const bool queued = get_string(client.lobby, "status", "") == "queue";
  // The book is for waiting only: between team stages or while the lobby status is "queue".
  if (_phase != "team_wait" && !queued) return;
  auto made = std::make_unique<Guide>();
  made->set_name("WaitingBook");
  made->set_z_index(LAYER_BOOK);
  Guide* book = add_child(std::move(made));
  _book = book;
  // Covers a book that closes itself. The invitation goes first, while _book is still set; if
  // _close_book or a newer book has already changed the pointer, there is nothing left to do.
  book->tree_exiting.connect(*this, [this, book] {
    if (_book != book) return;
    _close_invitation();
    _book = nullptr;
  });
  book->open("book");
  if (book->time_label != nullptr) {
    book->time_label->set_text(_phase == "team_wait" ? "Ждём следующий этап" : "Поиск продолжается");
  }
}

void OnlineScreen::_close_book() {
  _close_invitation();
  if (_book == nullptr) return;
  Guide* book = _book;
  // Cleared before the deletion, so the tree_exiting handler sees a different pointer and returns.
  _book = nullptr;
  book->queue_free();
}

// Builds the panel on the first message of a ready check and only refreshes its texts on later
// ones, so the countdown moves without rebuilding the buttons or taking the focus again.
void OnlineScreen::_confirm_over_book(const Value& msg) {
  if (_book == nullptr) return;
  if (_invitation_panel == nullptr) {
    // The book stops handling leftover input while the panel covers it; _close_invitation turns
    // this back on.
    _book->set_process_unhandled_input(false);
    auto dim = std::make_unique<engine::ColorRect>(engine::Color(0.01, 0.02, 0.05, 0.7), "TableReady");
    dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    dim->set_mouse_filter(MouseFilter::stop);
    dim->set_z_index(LAYER_READY_CHECK);
    auto centre = std::make_unique<engine::CenterContainer>();
    centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    auto panel = UiKit::glass_panel(UiKit::GOLD, 28);
    panel->set_custom_minimum_size(Vec2(820, 0));
    auto column = UiKit::vbox(18);
    auto medal = UiKit::medallion(_teams ? "squad" : "duel", 72);
    medal->set_h_size_flags(engine::SizeFlags::shrink_center);
    column->add_child(std::move(medal));
    auto header = UiKit::display("", 30, UiKit::GOLD_2, engine::HAlign::center);
    header->set_name("TableReadyHeader");
    _invitation_header = column->add_child(std::move(header));
    auto note = UiKit::label("План сохранён. Если откажетесь, вы покинете подбор.", 18, UiKit::MUTED,
                             engine::HAlign::center, true);
    note->set_name("InvitationNote");
    column->add_child(std::move(note));
    auto yes = UiKit::button(ACCEPT_TEXT, UiKit::GREEN, 84, 24);
    yes->set_name("AcceptMatch");
    yes->pressed.connect(*this, [this] {
      // The status may have moved on since the panel appeared. Without this check _primary would
      // treat the press as something else: open the book in "queue", or send a join request when
      // idle.
      if (get_string(client.lobby, "status", "") != "confirm" || _invitation_yes == nullptr) return;
      // Blocks a second press until the next message decides the button's state.
      _invitation_yes->set_disabled(true);
      _primary();
    });
    _invitation_yes = column->add_child(std::move(yes));
    Button* no = column->add_child(UiKit::quiet_button("Отказаться", UiKit::RED, 56, 18));
    no->set_name("DeclineMatch");
    no->set_h_size_flags(engine::SizeFlags::shrink_center);
    // Declining sends the same request as cancelling the search, so the player leaves matchmaking,
    // as the note warns.
    no->pressed.connect(*this, [this] { _cancel_search(); });
    panel->add_child(std::move(column));
    centre->add_child(std::move(panel));
    dim->add_child(std::move(centre));
    _invitation_panel = add_child(std::move(dim));
    _invitation_yes->grab_focus();
  }
  if (auto* note = _invitation_panel->find_child_as<engine::Label>("InvitationNote")) {
    // A table filled with bots shows its composition in either mode; otherwise a team game shows
    // its format, and a 1 × 1 table keeps the text set at creation.
    if (get_bool(msg, "filled", false)) {
      note->set_text(_composition(msg));
    } else if (_teams) {
      note->set_text(Competition::format(msg));
    }
  }
  _invitation_header->set_text(LobbyText::fill(
      "Стол собран   ·   %d с     ·     Готовы %d из %d", LobbyText::seconds_up(get_real(msg, "left", 0.0)),
      static_cast<int>(get_int(msg, "ready", 0)), static_cast<int>(get_int(msg, "count", 0))));
  // The message has the last word on the button: if "confirmed" is false, it becomes pressable
  // again even after a local press.
  const bool confirmed = get_bool(msg, "confirmed", false);
  _invitation_yes->set_text(confirmed ? "ВЫ ГОТОВЫ" : std::string(ACCEPT_TEXT));
  _invitation_yes->set_disabled(confirmed);
}

void OnlineScreen::_close_invitation() {
  if (_invitation_panel == nullptr) return;
  _invitation_panel->hide();
  _invitation_panel->queue_free();
  _invitation_panel = nullptr;
  _invitation_header = nullptr;
  _invitation_yes = nullptr;
  // Input returns only if the book is still there, which is why callers close the invitation
  // before clearing _book.
  if (_book != nullptr) _book->set_process_unhandled_input(true);
}

// ---- captions

std::string OnlineScreen::_composition(const Value& msg) const {
  return LobbyText::fill("Игроков %d   ·   Ботов %d   ·   Без рейтинга",
                         static_cast<int>(get_int(msg, "human_count", 0)),
                         static_cast<int>(get_int(msg, "bot_count", 0)));
}

// Picks the caption by priority: the bot-fill countdown, then the 1 × 1 count, then the reasons a
// team search is still waiting.
std::string OnlineScreen::_search_caption(const Value& msg) const {
  const int n = std::max<int>(0, static_cast<int>(get_int(msg, "compatible", 0)));
  const int teams_gathered = static_cast<int>(get_int(msg, "team_count", 0));
  // With two or more teams gathered the countdown is ignored and the server's own reason is shown
  // further down.
  if (has_member(msg, "fill_left") && (!_teams || teams_gathered < 2)) {
    const int capacity = _teams ? 6 : 8;
    // The capacity is named only while it holds: 5 in 1 × 1 gives «5 из 8 игроков», while 7 in
    // team mode gives «7 игроков».
    const std::string part =
        n <= capacity ? LobbyText::fill("%d из %d игроков", n, capacity) : LobbyText::fill("%d игроков", n);
    const int left = LobbyText::seconds_up(get_real(msg, "fill_left", 0.0));
    return part + (left > 0 ? LobbyText::fill("   ·   До добора ботами %d с", left)
                            : std::string("   ·   Собираем состав"));
  }
  if (!_teams) {
    if (n >= 8) return "8 из 8 игроков   ·   Проверяем состав стола";
    // Here n is 0 to 7, so 1 to 8 are missing: 5 players give «5 из 8 игроков   ·   Ждём троих».
    return LobbyText::fill("%d из 8 игроков   ·   Ждём ", n).append(missing_word(8 - n));
  }
  if (teams_gathered >= 2) return get_string(msg, "wait_reason", "");
  const std::string part =
      n < 6 ? LobbyText::fill("%d из 6 игроков", n) : LobbyText::fill("Игроков в подборе   %d", n);
  // Missing solo players outrank the plain count, since enough people may be searching while their
  // groups don't fit into threes. Values other than 1 and 2 fall through.
  const int64_t solos = get_int(msg, "need_solos", 0);
  if (solos == 2) return part + "   ·   Нужны двое без группы";
  if (solos == 1) return part + "   ·   Нужен игрок без группы";
  // With 4 players this reads «4 из 6 игроков   ·   Ещё 2 до двух троек».
  if (n < 6) return part + LobbyText::fill("   ·   Ещё %d до двух троек", 6 - n);
  return part + "   ·   Собираем две тройки";
}

// ---- the hero codex

void OnlineScreen::_browse_heroes(bool show_guide) {
  // The codex and the poster are shown in turn, never together through this call; _primary returns
  // to the poster before it sends a join request.
  if (_codex_panel != nullptr) _codex_panel->set_visible(show_guide);
  if (_poster != nullptr) _poster->set_visible(!show_guide);
}

void OnlineScreen::_toggle_styles(bool show_styles) {
  if (_styles != nullptr) _styles->set_visible(show_styles);
  if (_roster != nullptr) _roster->set_visible(!show_styles);
  if (_style_toggle != nullptr) {
    // The button names the view it leads to, not the one on display.
    _style_toggle->set_text(show_styles
                                ? LobbyText::fill("Все герои   ·   %d", static_cast<int>(_portraits.size()))
                                : std::string("Три стиля"));
  }
}

void OnlineScreen::_choose(std::string_view hero) {
  // An unknown id leaves the previous choice and all its views untouched.
  if (!GameDatabase::has_hero(hero)) return;
  _hero = std::string(hero);
  if (_styles != nullptr) _styles->select(hero);
  const auto hover = UiKit::style(UiKit::PANEL_3, UiKit::GOLD, 12, 2);
  for (const auto& [id, button] : _portraits) {
    const bool chosen = id == _hero;
    const auto look = chosen ? UiKit::style(UiKit::darkened(UiKit::GOLD, 0.62), UiKit::GOLD, 12, 2)
                             : UiKit::style(UiKit::PANEL, UiKit::LINE, 12, 1);
    button->set_style_box_override("normal", look);
    // "disabled" gets the same look as "normal", so the chosen portrait stays marked when _idle
    // locks the portraits of a ready player.
    button->set_style_box_override("disabled", look);
    button->set_style_box_override("pressed", look);
    button->set_style_box_override("hover", hover);
  }
  if (_chosen != nullptr) {
    const auto& entry = GameDatabase::hero(hero);
    _chosen->set_text(entry.name + "    ·    " + entry.title);
  }
  if (_pick_hint != nullptr) _pick_hint->select(hero);
}

// ---- leaving the search and the automatic confirmation

void OnlineScreen::_cancel_search() {
  // Both halves of the automatic confirmation are forgotten, so a ready check arriving after the
  // cancel isn't accepted on the player's behalf.
  _intent_deadline = 0;
  _auto_invite.clear();
  Value cancel = make_dict();
  cancel["type"] = "cancel";
  client.send(cancel);
}

// True means the player needn't act: the check is already confirmed, or a confirmation for this id
// has been sent. False leaves the answer to the player.
bool OnlineScreen::_quick_accept(const Value& msg) {
  if (get_bool(msg, "confirmed", false)) return true;
  const std::string id = get_string(msg, "id", "");
  // Repeated messages about one check must not send twice. The test for empty keeps a message
  // without an id from matching when nothing has been sent.
  if (!_auto_invite.empty() && _auto_invite == id) return true;
  // Zero means no pending intent. A join sent at 10000 ms sets the deadline to 55000: a check at
  // 40000 may be confirmed, one at 60000 may not.
  if (_intent_deadline == 0 || _now() > _intent_deadline) return false;
  // The intent is spent before the remaining conditions are tested. If one of them fails, later
  // messages of the same check won't be confirmed automatically either.
  _intent_deadline = 0;
  if (_cup || friendly_test || _asleep || _wake || _book != nullptr || _exit_prompt != nullptr) return false;
  if (get_int(msg, "returning", 0) > 0 || !client.connected) return false;
  Value confirm = make_dict();
  confirm["type"] = "confirm";
  confirm["id"] = id;
  if (!client.send(confirm)) return false;
  // Remembered only after a successful send; a failed one returns false and leaves the player to
  // confirm.
  _auto_invite = id;
  return true;
}

}  // namespace velkor
