// The online screen's spine: set-up, the frame step, content swaps, the
// upkeep of the connection (retries, the banner, phone sleep and wake),
// local practice, leaving and the phone back key.
#include "online/online_screen.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "guide/guide.h"
#include "kit/ui_kit.h"
#include "core/text_trim.h"
#include "online/team_room_controls.h"
#include "online/training_link.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "screens/hero_select_screen.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::Label;
using engine::Vec2;

namespace {

// Runs the online area frame by frame: process() polls the client, counts down retries, ticks the
// shop and refreshes the reconnect banner, while messages go to _receive. A drop goes to
// _disconnected, which uses _phase to choose quiet lobby retries, an idle lobby or a covered,
// frozen match. The retrying paths share _retry, a countdown that process() turns into
// _connect_to. Sleep and wake handlers set state that the next frame acts on. Content is swapped
// through _clear, which also nulls raw widget pointers, so a copy taken earlier must not be used
// after it.
std::string countdown_text(int seconds) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, std::string(OnlineScreen::TEXT_COUNTDOWN).c_str(), seconds);
  return buffer;
}

}  // namespace

// client is declared ahead of _clock_ms, so it is initialised from the clock parameter before the
// move empties it. With the declarations swapped, the client would be given a moved-from clock.
OnlineScreen::OnlineScreen(NetLoop& loop, Client::MonotonicMs clock)
    : Control("OnlineScreen"), client(loop, clock), _clock_ms(std::move(clock)) {
  _touch = client.touch_match;
  _hero = std::string(GameDatabase::HERO_ORDER.front());
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process(true);
}

OnlineScreen::~OnlineScreen() = default;

int64_t OnlineScreen::_now() const {
  if (_clock_ms) return _clock_ms();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Teams outranks the cup, and practice needs teams: is_cup and teams both true give _teams true
// and _cup false, while training without teams leaves _practice false.
void OnlineScreen::setup(std::string_view nickname, bool is_cup, bool teams, bool training) {
  _nick = PlayerProfile::clean_name(nickname);
  _teams = teams;
  _cup = is_cup && !teams;
  _practice = teams && training;
}

void OnlineScreen::on_ready() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  client.received.connect(*this, [this](const Value& msg) { _receive(msg); });
  client.disconnected.connect(*this, [this](const std::string& reason) { _disconnected(reason); });
  _listen_to_platform();
  _added = true;
  _menu();
  const bool wish_elsewhere =
      friendly_test || _practice || _cup || open_stats_on_connect || _show_hall_after_connect;
  if (quick_search && !wish_elsewhere && client.socket) {
    _join_after_connect = true;
    if (_status != nullptr) _status->set_text("Подключаемся для поиска игры…");
  }
  quick_search = false;
}

void OnlineScreen::on_exit_tree() { client.close(); }

void OnlineScreen::_listen_to_platform() {
  const engine::GuiRouter* gui = router();
  engine::Display* display = gui != nullptr ? gui->display() : nullptr;
  if (display == nullptr) return;
  display->app_paused.connect(*this, [this] { _on_paused(); });
  display->app_resumed.connect(*this, [this] { _on_resumed(); });
  display->focus_exited.connect(*this, [this] { _on_focus_lost(); });
}

// ---- the frame step

void OnlineScreen::process(double delta) {
  // While the phone sleeps nothing advances: no polling, no shop clock, no retry countdown.
  // Resuming just raises _wake, so the recovery work happens here, in a normal frame.
  if (_asleep) return;
  if (_wake) _wake_session();
  if (_practice) {
    if (_training && _phase != "results") _advance_training(delta);
    return;
  }
  _error_left -= delta;
  client.poll(delta);
  _tick_shop(_now());
  if (_phase != "menu" && _notice_message != nullptr) {
    // 12 seconds left puts 12 in the text, with the reason on the next line; at zero the last text
    // stays. A phone gets a fixed line without the number.
    const int left = client.retry_seconds_left();
    if (left > 0) {
      const std::string head = _touch ? std::string(TEXT_TOUCH_RETURN) : countdown_text(left);
      _notice_message->set_text(head + "\n" + _retry_reason);
    }
  }
  // Below zero means no retry is planned; zero is a retry due now.
  if (_retry >= 0.0) {
    _retry -= delta;
    if (_retry <= 0.0) {
      // Disarmed before connecting, since a refused start runs _disconnected() inside this call
      // and may set a new delay; clearing _retry afterwards would erase it.
      _retry = -1.0;
      _connect_to(client.url);
    }
  }
  if (_phase == "battle") _sync_watch_buttons();
}

// ---- content

void OnlineScreen::_forget_content() {
  // These point at widgets owned by the child tree. Null tests such as the one process() makes on
  // _notice_message rely on this reset, so a new widget pointer belongs here too.
  _screen = nullptr;
  _season = nullptr;
  _hall = nullptr;
  _spectate = nullptr;
  _choose_duel = nullptr;
  _my_duel = nullptr;
  _duel_popup = nullptr;
  _notice = nullptr;
  _notice_message = nullptr;
  _retry_cover = nullptr;
  _book = nullptr;
  _invitation_panel = nullptr;
  _invitation_header = nullptr;
  _invitation_yes = nullptr;
  _series_status = nullptr;
  _series_action = nullptr;
  // The lobby's widgets go with the children that held them.
  _stats = nullptr;
  _profile_button = nullptr;
  _clan_button = nullptr;
  _codex_panel = nullptr;
  _poster = nullptr;
  _styles = nullptr;
  _roster = nullptr;
  _portraits.clear();
  _style_toggle = nullptr;
  _chosen = nullptr;
  _pick_hint = nullptr;
  _lamp = nullptr;
  _link_label = nullptr;
  _address = nullptr;
  _settings = nullptr;
  _settings_cog = nullptr;
  _status = nullptr;
  _heading = nullptr;
  _description = nullptr;
  _room = nullptr;
  _search = nullptr;
  _candles = nullptr;
  _search_title = nullptr;
  _search_note = nullptr;
  _action = nullptr;
  _cancel = nullptr;
  _links = nullptr;
  _standings = nullptr;
  _archive = nullptr;
  _schedule = nullptr;
  _footer = nullptr;
  _leave_button = nullptr;
  _close_codex = nullptr;
  _network_overlay = nullptr;
}

// The order matters: the room code and exit prompt are closed while their widgets still exist,
// then the children go, and last the pointers to them.
void OnlineScreen::_clear() {
  _shop_until = -1;
  dismiss_room_code();
  _close_exit_prompt();
  if (!_under_stats.empty()) {
    open_stats_on_connect = false;
    _stats_section = "month";
    _under_stats.clear();
  }
  UiKit::clear_children(*this);
  _forget_content();
}

void OnlineScreen::_show(std::unique_ptr<Control> screen) {
  if (!screen) return;
  const std::string_view next = screen->class_name();
  // The old screen must be asked for its class here, because _clear() removes it. The reveal is
  // for the step from shop to battle; other swaps are plain.
  const bool into_arena = _screen != nullptr && _screen->class_name() == "ShopScreen" &&
                          (next == "BattleScreen" || next == "TeamBattle");
  _clear();
  screen->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  _screen = add_child(std::move(screen));
  if (into_arena) UiKit::reveal_arena(*_screen);
}

engine::BoxContainer* OnlineScreen::_panel(double x, double y, double w, double h, engine::Color accent) {
  auto panel = UiKit::glass_panel(accent);
  panel->set_position(Vec2(x, y));
  panel->set_size(Vec2(w, h));
  engine::BoxContainer* box = panel->add_child(UiKit::vbox(14));
  add_child(std::move(panel));
  return box;
}

void OnlineScreen::_pause_match(bool paused) {
  if (_screen == nullptr) return;
  const std::string_view kind = _screen->class_name();
  if (kind == "BattleScreen" || kind == "TeamBattle") _screen->set_process(!paused);
}

// ---- connecting and losing the link

void OnlineScreen::_connect_to(std::string_view address) {
  if (_phase == "menu") {
    _error_left = 0.0;
    _link_state("Подключаемся", UiKit::GOLD);
    if (_room != nullptr) _room->enable_creation(false);
    if (_cup) _idle();
    if (_status != nullptr) {
      _status->set_text(open_stats_on_connect ? "Подключаемся для загрузки рейтинга…" : "Устанавливаем соединение…");
    }
    for (Button* button : {_action, _standings, _archive}) {
      if (button != nullptr) button->set_disabled(true);
    }
    if (_search != nullptr) _search->hide();
    // An empty lobby also stops _disconnected() from extending the phone's retry window: a drop at
    // 100000 ms allows retries until 130000, and failed attempts in between do not push that back.
    client.lobby = make_dict();
  }
  // process() passes client.url itself, so the view is copied before the client is restarted and
  // may rewrite that string.
  const std::string target = std::string(address);
  // The saved session is resumed when a phone is recovering to the same address; otherwise the
  // client starts afresh.
  const Client::StartResult started = _touch_recovery && target == client.url
                                          ? client.reconnect_saved(_nick)
                                          : client.start(std::string(TextTrim::edges(target)), _nick);
  if (started != Client::StartResult::ok) _disconnected(std::string(TEXT_START_REFUSED));
}

void OnlineScreen::_disconnected(const std::string& reason) {
  if (auto* shop = dynamic_cast<ShopScreen*>(_screen)) shop->cancel_queued();
  // Pending lobby intents die with the link, so a tap or invitation from before the drop is not
  // acted on after a reconnect.
  _intent_deadline = 0;
  _auto_invite.clear();
  _close_recovery();
  _join_after_connect = false;
  if (_phase == "menu") {
    _close_book();
    const int64_t now = _now();
    // A phone that had its lobby gets half a minute of quiet retries.
    if (_touch && !client.lobby.empty()) _retry_until = now + TOUCH_WINDOW_MS;
    // A phone inside its window comes first, then a held seat, and without either the lobby gives
    // up. At 1.5 s between tries, the 30 s window holds about 20 attempts at most.
    if (_touch && now < _retry_until) {
      _touch_recovery = true;
      _lobby_retrying("Восстанавливаем связь с сервером…", TOUCH_RETRY);
    } else if (_reservation_until > now) {
      _lobby_retrying("Место ждёт до конца отсчёта. После возврата подтвердите вход.", HELD_SEAT_RETRY);
    } else {
      _lobby_gives_up(reason);
    }
    return;
  }
  // A finished game has nothing to return to, so the link is not retried.
  if (_phase == "finished") {
    _refresh_reunion(make_dict());
    return;
  }
  _match_lost(reason);
}

void OnlineScreen::_lobby_retrying(std::string_view status, double delay) {
  _link_state("Возвращаемся", UiKit::GOLD);
  if (_status != nullptr) _status->set_text(std::string(status));
  if (_action != nullptr) _action->set_disabled(true);
  if (_cancel != nullptr) _cancel->hide();
  _retry = delay;
}

void OnlineScreen::_lobby_gives_up(const std::string& reason) {
  _enter_mode = -1;
  _touch_recovery = false;
  _link_state("Нет связи", UiKit::RED);
  _invitation.clear();
  _host_room = false;
  _host_friendly = false;
  _close_hall();
  _close_stats();
  _idle();
  if (_stats != nullptr) _stats->set_text(_nick);
  const bool configured = !Client::configured_address().empty();
  if (_status != nullptr) {
    // With a configured address the player has none to correct, so the advice is about the
    // internet; otherwise the reason is followed by what to change.
    if (configured) {
      _status->set_text("Нет связи с игровым сервером. Проверьте интернет или повторите позже.");
    } else if (_cup) {
      _status->set_text(reason + " Проверьте адрес сервера в настройках.");
    } else {
      _status->set_text(reason + " Вставьте приглашение или запустите сервер в настройках сети.");
    }
  }
  if (_show_hall_after_connect && !configured && !_cup) _offer_host(false);
  if (_action != nullptr) {
    _action->set_disabled(false);
    _action->set_text("ПОВТОРИТЬ");
  }
}

void OnlineScreen::_match_lost(const std::string& reason) {
  _close_book();
  client.begin_retry();
  if (_touch) _touch_recovery = true;
  _retry_reason = client.waiting_for_purchase() ? std::string(TEXT_PURCHASE_CHECK) : reason;
  _pause_match(true);
  // Repeated failures reuse the cover and the banner. The cover is made first, because _banner()
  // picks its layer by whether one exists; it swallows clicks meant for the frozen match.
  if (_retry_cover == nullptr) {
    auto cover = std::make_unique<engine::ColorRect>(engine::Color(0.02, 0.04, 0.08, 0.55), "RestoringConnection");
    cover->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    cover->set_mouse_filter(MouseFilter::stop);
    cover->set_z_index(LAYER_COVER);
    _retry_cover = add_child(std::move(cover));
  }
  if (_notice == nullptr) _banner(std::string(TEXT_MATCH_LOST) + "\n" + _retry_reason);
  // A banner shown earlier sits at layer 80, under the cover's 250; lifting it to 260 keeps its
  // menu button within reach.
  if (_notice != nullptr) _notice->set_z_index(LAYER_BANNER_OVER_COVER);
  // With 58 or more seconds left the next try comes after 0.65 s, so a brief drop heals fast; from
  // 57 down the gap is 1.5 s.
  _retry = client.retry_seconds_left() >= MATCH_EARLY_SECONDS ? MATCH_RETRY_EARLY : MATCH_RETRY_LATE;
}

void OnlineScreen::_banner(std::string_view message) {
  _close_duels();
  if (_notice != nullptr) {
    _notice->queue_free();
    _notice = nullptr;
    _notice_message = nullptr;
  }
  auto panel = UiKit::glass_panel(UiKit::GOLD, 24);
  panel->set_name("Notice");
  panel->set_position(Vec2(460, 400));
  panel->set_size(Vec2(1000, 280));
  panel->set_z_index(_retry_cover != nullptr ? LAYER_BANNER_OVER_COVER : LAYER_BANNER);
  auto column = UiKit::vbox(14);
  auto medal = UiKit::medallion("settings", 64);
  medal->set_h_size_flags(engine::SizeFlags::shrink_center);
  column->add_child(std::move(medal));
  auto text = UiKit::label(message, 22, UiKit::TEXT, engine::HAlign::center, true);
  text->set_name("NoticeMessage");
  _notice_message = column->add_child(std::move(text));
  Button* menu = column->add_child(UiKit::quiet_button("В меню"));
  menu->set_h_size_flags(engine::SizeFlags::shrink_center);
  menu->pressed.connect(*this, [this] { _leave(); });
  panel->add_child(std::move(column));
  _notice = add_child(std::move(panel));
}

// ---- phone sleep and wake

void OnlineScreen::_on_focus_lost() {
  _intent_deadline = 0;
  _join_after_connect = false;
}

void OnlineScreen::_on_paused() {
  _on_focus_lost();
  if (!_touch || !_added || _practice) return;
  _asleep = true;
  _sleep_at = _now();
}

void OnlineScreen::_on_resumed() {
  if (!_touch || !_added || _practice || !_asleep) return;
  _asleep = false;
  _wake = true;
}

void OnlineScreen::_wake_session() {
  _wake = false;
  if (client.url.empty() || _practice || _phase == "finished") return;
  const int64_t now = _now();
  if (_phase == "menu") {
    // Under 3500 ms asleep on a live connection, a sync request is enough: 3499 sends it, 3500
    // reconnects. If the send fails, recovery goes on below.
    if (client.connected && now - _sleep_at < SHORT_SLEEP_MS) {
      Value sync = make_dict();
      sync["type"] = "sync";
      if (client.send(sync)) return;
    }
    // No socket and no retry planned means the lobby was already offline, so waking does not start
    // a connection by itself.
    if (!client.socket && _retry < 0.0) return;
  }
  // Full recovery: _touch_recovery lets _connect_to() resume the saved session, the window starts
  // again from now, and the zero delay makes the attempt due in this same frame.
  _touch_recovery = true;
  _retry_until = now + TOUCH_WINDOW_MS;
  client.resume_after_sleep();
  _retry = 0.0;
}

// ---- practice

void OnlineScreen::_advance_training(double delta) {
  if (!_training) return;
  const Value change = _training->poll(delta);
  if (!change.is_object() || change.empty()) return;
  // A full match message replaces the stored state; anything else is laid over it key by key, so a
  // stored a=1, b=2 with a change b=5 becomes a=1, b=5. The type is then set back to match, since
  // the change may have brought its own.
  if (get_string(change, "type", "") == "match") {
    client.match_state = change;
  } else {
    if (!client.match_state.is_object()) client.match_state = make_dict();
    for (const auto& [key, value] : change.items()) client.match_state[key] = value;
    client.match_state["type"] = "match";
  }
  // Handed on as a copy, so _receive() can change client.match_state without altering the message
  // it is reading.
  const Value shown = client.match_state;
  _receive(shown);
}

// ---- leaving

bool OnlineScreen::_searching() const {
  if (_phase != "menu") return false;
  const std::string status = get_string(client.lobby, "status", "");
  return status == "queue" || status == "confirm";
}

void OnlineScreen::_leave() {
  _intent_deadline = 0;
  const bool searching = _searching();
  // Only a phone asks first, and only in a running match or a search; desktop, an idle lobby and a
  // finished game leave at once.
  if (!_touch || _phase == "finished" || (_phase == "menu" && !searching)) {
    _leave_confirmed();
    return;
  }
  if (_exit_prompt == nullptr) _open_exit_prompt(searching);
}

void OnlineScreen::_open_exit_prompt(bool searching) {
  auto dim = std::make_unique<engine::ColorRect>(engine::Color(0.01, 0.02, 0.05, 0.78), "ConfirmDeparture");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  dim->set_mouse_filter(MouseFilter::stop);
  dim->set_z_index(LAYER_EXIT_PROMPT);
  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = UiKit::glass_panel(UiKit::GOLD, 28);
  panel->set_custom_minimum_size(Vec2(760, 0));
  auto column = UiKit::vbox(18);
  column->add_child(UiKit::display(searching ? "Отменить поиск?" : "Покинуть матч?", 40, UiKit::GOLD_2,
                                   engine::HAlign::center));
  column->add_child(UiKit::label(searching ? "Ваше место освободится."
                                           : "Бой продолжится. Долгое отсутствие грозит поражением.",
                                 22, UiKit::MUTED, engine::HAlign::center, true));
  auto row = UiKit::hbox(18);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  Button* go = row->add_child(UiKit::button(searching ? "Отменить поиск" : "Выйти", UiKit::RED, 84, 24));
  go->set_name("ConfirmLeave");
  go->set_custom_minimum_size(Vec2(300, 84));
  // searching is captured as it was when the question was put, so the button does what its caption
  // says even if the search has ended since.
  go->pressed.connect(*this, [this, searching] {
    _close_exit_prompt();
    if (searching) {
      _cancel_search();
    } else {
      _leave_confirmed();
    }
  });
  Button* stay = row->add_child(UiKit::button("Остаться", UiKit::GOLD, 84, 24, true));
  stay->set_name("Stay");
  stay->set_custom_minimum_size(Vec2(300, 84));
  stay->pressed.connect(*this, [this] { _close_exit_prompt(); });
  column->add_child(std::move(row));
  panel->add_child(std::move(column));
  centre->add_child(std::move(panel));
  dim->add_child(std::move(centre));
  _exit_prompt = add_child(std::move(dim));
}

void OnlineScreen::_leave_confirmed() {
  // Cancels a planned retry so that no later frame reconnects after the close. The signal goes
  // last, because its listener may free this screen.
  _retry = -1.0;
  client.close();
  back_requested.emit();
}

void OnlineScreen::_close_exit_prompt() {
  if (_exit_prompt == nullptr) return;
  _exit_prompt->hide();
  _exit_prompt->queue_free();
  _exit_prompt = nullptr;
}

// One press closes one layer. The overlays are tried first, then the hero pick or shop may use the
// press itself, and what is left falls through to _leave(), which may ask for confirmation.
void OnlineScreen::mobile_back() {
  if (_duel_popup != nullptr) return _close_duels();
  if (_code_panel != nullptr) {
    dismiss_room_code();
    return;
  }
  if (_exit_prompt != nullptr) return _close_exit_prompt();
  if (_recovery != nullptr) return _close_recovery();
  if (_season != nullptr) return _close_stats();
  if (_hall != nullptr) return _close_hall();
  if (_book != nullptr) return _close_book();
  if (_phase == "menu" && _codex_panel != nullptr && _codex_panel->is_visible()) return _browse_heroes(false);
  if (auto* pick = dynamic_cast<HeroSelectScreen*>(_screen); pick != nullptr && pick->mobile_back()) return;
  if (auto* shop = dynamic_cast<ShopScreen*>(_screen); shop != nullptr && shop->mobile_back()) return;
  _leave();
}

}  // namespace velkor
