#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "net/client.h"
#include "screens/screen_links.h"

namespace velkor {

class GameSession;
class Guide;
class HeroFigureLink;
class HeroPickHint;
class HeroStyles;
class NetLoop;
class QueueArt;
class SearchCandles;
class TeamRoomControls;
class TrainingLink;
namespace engine {
class BoxContainer;
class Button;
class Label;
class TextField;
}  // namespace engine

// The whole online area of the game client: one full-screen control that the
// router creates when the player picks an online mode and frees when they go
// back to the title. It owns one `Client` for its whole life and polls it
// every frame; it shows the lobby, the screens of an online match, the cup
// pages and the side overlays as its own children, and swaps them itself.
// Everything the server says enters through `_receive`.
//
// Set `account_mode`, the connect-time wishes and `setup` before adding the
// screen; `quick_search` is read once when it is added. Members with a
// leading underscore are public: the screen's concerns live in several
// files, and neighbouring screens call into one another.
class OnlineScreen : public engine::Control {
 public:
  // Layers on the screen (higher covers lower).
  static constexpr int LAYER_BANNER = 80;
  static constexpr int LAYER_BANNER_OVER_COVER = 260;
  static constexpr int LAYER_SETTINGS = 175;
  static constexpr int LAYER_BOOK = 180;
  static constexpr int LAYER_READY_CHECK = 220;
  static constexpr int LAYER_COVER = 250;
  static constexpr int LAYER_EXIT_PROMPT = 300;

  // Connection upkeep, in seconds and milliseconds.
  static constexpr int64_t TOUCH_WINDOW_MS = 30000;
  static constexpr double TOUCH_RETRY = 1.5;
  static constexpr double HELD_SEAT_RETRY = 0.6;
  static constexpr double MATCH_RETRY_EARLY = 0.65;
  static constexpr double MATCH_RETRY_LATE = 1.5;
  static constexpr int MATCH_EARLY_SECONDS = 58;
  static constexpr int64_t SHORT_SLEEP_MS = 3500;

  static constexpr std::string_view TEXT_START_REFUSED = "Проверьте адрес сервера и профиль.";
  static constexpr std::string_view TEXT_MATCH_LOST = "Связь прервалась. Возвращаемся в матч…";
  static constexpr std::string_view TEXT_PURCHASE_CHECK = "Сверяем покупку с сервером. Повторять её не нужно.";
  static constexpr std::string_view TEXT_COUNTDOWN = "Восстанавливаем связь   ·   осталось до %d с";
  static constexpr std::string_view TEXT_TOUCH_RETURN = "Возвращаемся в матч";

  // Monotonic milliseconds; the steady clock when empty. The client's
  // reconnect window reads the same clock.
  explicit OnlineScreen(NetLoop& loop, Client::MonotonicMs clock = {});
  ~OnlineScreen() override;
  std::string_view class_name() const override { return "OnlineScreen"; }

  // ---- signals
  Signal<> back_requested;
  Signal<> update_required;

  // ---- set by the creator before the screen is added
  bool account_mode = false;
  bool quick_search = false;
  bool open_stats_on_connect = false;
  bool _show_hall_after_connect = false;
  bool friendly_test = false;
  // The hero pick's figures; none leaves their place empty. It must outlive the screen.
  HeroFigureLink* hero_figures = nullptr;
  // The guide and the heroes of the battle, results and end pages; none leaves out what they give.
  ScreenLinks screen_links;

  void setup(std::string_view nickname, bool is_cup, bool teams = false, bool training = false);
  void mobile_back();
  void request_android_mail();

  // ---- owned objects
  Client client;
  std::unique_ptr<GameSession> session;

  // ---- mode
  std::string _nick;
  bool _cup = false;
  bool _teams = false;
  bool _practice = false;

  // ---- phase and content
  std::string _phase;
  engine::Control* _screen = nullptr;
  int _turn = -1;
  std::string _match_id;
  engine::Control* _exit_prompt = nullptr;

  // ---- connection upkeep
  double _retry = -1.0;
  std::string _retry_reason;
  engine::Control* _retry_cover = nullptr;
  engine::Control* _notice = nullptr;
  engine::Label* _notice_message = nullptr;
  bool _touch_recovery = false;
  int64_t _retry_until = 0;
  int64_t _reservation_until = 0;
  double _error_left = 0.0;
  bool _touch = false;
  bool _asleep = false;
  int64_t _sleep_at = 0;
  bool _wake = false;

  // ---- lobby intents
  bool _join_after_connect = false;
  int64_t _intent_deadline = 0;
  std::string _auto_invite;
  std::string _confirm_id;
  std::string _invitation;
  bool _host_room = false;
  bool _host_friendly = false;
  bool _expect_friendly = false;
  // The mode (`teams`) of a room being entered by code; unset when none.
  int _enter_mode = -1;

  // ---- lobby widgets
  engine::Label* _stats = nullptr;
  engine::Button* _profile_button = nullptr;
  engine::Button* _clan_button = nullptr;
  engine::Control* _codex_panel = nullptr;
  QueueArt* _poster = nullptr;
  HeroStyles* _styles = nullptr;
  engine::Control* _roster = nullptr;
  std::map<std::string, engine::Button*> _portraits;
  engine::Button* _style_toggle = nullptr;
  engine::Label* _chosen = nullptr;
  HeroPickHint* _pick_hint = nullptr;
  std::string _hero;
  engine::Control* _lamp = nullptr;
  engine::Label* _link_label = nullptr;
  engine::TextField* _address = nullptr;
  engine::Button* _settings = nullptr;
  engine::Control* _settings_cog = nullptr;
  engine::Label* _status = nullptr;
  engine::Label* _heading = nullptr;
  engine::Label* _description = nullptr;
  TeamRoomControls* _room = nullptr;
  engine::Control* _search = nullptr;
  SearchCandles* _candles = nullptr;
  engine::Label* _search_title = nullptr;
  engine::Label* _search_note = nullptr;
  engine::Button* _action = nullptr;
  engine::Button* _cancel = nullptr;
  engine::Control* _links = nullptr;
  engine::Button* _standings = nullptr;
  engine::Button* _archive = nullptr;
  engine::Button* _schedule = nullptr;
  engine::Label* _footer = nullptr;
  engine::Button* _leave_button = nullptr;
  engine::Button* _close_codex = nullptr;

  // ---- lobby overlays
  engine::Control* _code_panel = nullptr;
  engine::TextField* _entry = nullptr;
  Guide* _book = nullptr;
  engine::Control* _invitation_panel = nullptr;
  engine::Label* _invitation_header = nullptr;
  engine::Button* _invitation_yes = nullptr;
  engine::Control* _network_overlay = nullptr;

  // ---- match mirror
  std::vector<int> _live_pairs;
  std::map<int, bool> _ended_pairs;
  int _watch = -1;
  double _last_time = 0.0;
  Value _recent_reply = make_dict();
  int64_t _reply_time = 0;
  std::string _last_shop_receipt;
  int64_t _shop_until = -1;
  int _shop_deciseconds = -1;
  std::string _draft_chime;
  std::unique_ptr<GameSession> _training_start;
  std::unique_ptr<TrainingLink> _training;

  // ---- lobby messages
  std::set<std::string> _seen_result;

  // ---- side actions
  engine::Control* _hall = nullptr;
  engine::Control* _review = nullptr;
  engine::Control* _season = nullptr;
  engine::Control* _recovery = nullptr;
  std::vector<engine::Control*> _under_stats;
  std::string _stats_section = "month";
  bool _android_mail_once = false;

  // ---- spectating
  engine::Button* _spectate = nullptr;
  engine::Button* _choose_duel = nullptr;
  engine::Button* _my_duel = nullptr;
  engine::Control* _duel_popup = nullptr;

  // ---- cup pages
  Value _series_stamp = make_dict();
  engine::Label* _series_status = nullptr;
  engine::Button* _series_action = nullptr;
  Value _team_profile = make_dict();
  // The chronicle on screen and the guide opened on one of its duels.
  std::unique_ptr<GameSession> _chronicle_game;
  Guide* _chronicle_guide = nullptr;

  // ---- spine: set-up, content, upkeep, leaving (online_screen.cpp)
  void _show(std::unique_ptr<engine::Control> screen);
  void _clear();
  engine::BoxContainer* _panel(double x, double y, double w, double h, engine::Color accent);
  void _connect_to(std::string_view address);
  void _disconnected(const std::string& reason);
  void _banner(std::string_view message);
  void _leave();
  void _leave_confirmed();
  void _close_exit_prompt();
  void _advance_training(double delta);
  void _wake_session();
  void _on_paused();
  void _on_resumed();
  void _on_focus_lost();
  bool _searching() const;
  int64_t _now() const;
  // The shown duel or team battle stops or resumes its per-frame processing.
  void _pause_match(bool paused);

  // ---- lobby build (online_screen_lobby.cpp)
  void _menu();
  void _touch_lobby();
  void _link_state(std::string_view text, engine::Color colour);

  // ---- overlays, search captions, automatic confirmation (online_screen_overlays.cpp)
  void _open_room_code();
  void _preview_room_code(std::string_view hint);
  bool dismiss_room_code();
  void _network_settings();
  void _open_book();
  void _close_book();
  void _confirm_over_book(const Value& msg);
  void _close_invitation();
  std::string _composition(const Value& msg) const;
  std::string _search_caption(const Value& msg) const;
  void _browse_heroes(bool show_guide);
  void _toggle_styles(bool show_styles);
  void _choose(std::string_view hero);
  void _cancel_search();
  bool _quick_accept(const Value& msg);

  // ---- primary action and idle lobby (online_screen_primary.cpp)
  void _primary();
  void _idle();
  void _friendly_idle(const Value& group);
  bool _room_mismatch(const Value& group) const;
  std::string _draft_default() const;
  static std::string _local_time(int64_t unix_seconds);

  // ---- lobby messages and the dispatcher (online_screen_dispatch.cpp)
  void _receive(const Value& msg);
  void _lobby(const Value& msg);
  void _search_info(const Value& msg);
  void _missed_result(const Value& item);
  void _ack_result(std::string_view id);

  // ---- match driver (online_screen_match.cpp)
  void _match(const Value& msg);
  void _clock(const Value& msg, bool refresh);
  static int _shop_ticks(int64_t ms);
  void _tick_shop(int64_t now);
  void _send(std::string_view verb, const Value& value);
  void _hero_confirmed(std::string_view id);
  void _support_update(const Value& msg);
  void _refresh_reunion(const Value& offer);
  void _regroup(std::string_view id);
  void _team_report(const Value& msg);
  void _wait_for_duels(bool expired = false);
  void _rating_button(const Value& msg);

  // ---- replay and spectating (online_screen_spectate.cpp)
  void _duel(int index);
  int _own_pair() const;
  int _next_pair() const;
  void _open_duels();
  void _close_duels();
  void _select_duel(int index);
  void _view_own();
  void _sync_watch_buttons();

  // ---- side actions (online_screen_side.cpp)
  std::string _home_url() const;
  void _room_action(const Value& request);
  void _offer_host(bool create_room, bool settings = false, bool friendly = false);
  void _enter_invite(std::string_view address, std::string_view code);
  void _open_hall(std::string_view section = "clan");
  void _close_hall();
  void _review_name(std::string_view kind, std::string_view value);
  void _open_mastery();
  void _history();
  void _open_stats(std::string_view section = "month");
  void _begin_stats();
  void _mount_stats(std::string_view section, const Value& source, bool loading = false);
  void _refresh_stats(const Value& msg);
  void _close_stats();
  void _open_reward(const Value& target);
  bool _can_recover() const;
  void _open_recovery();
  void _switched(std::string_view nick);
  void _close_recovery();

  // ---- cup pages (online_screen_cups.cpp)
  void _bracket(const Value& msg);
  void _cup_end(const Value& msg);
  void _team_stage(const Value& msg);
  void _cup_hero(std::string_view hero_id);
  void _chronicle(const Value& item);
  void _open_duel(GameSession& game, int round_number);

  void process(double delta) override;

 protected:
  void on_ready() override;
  void on_exit_tree() override;

 private:
  void _listen_to_platform();
  void _build_top_bar();
  void _build_codex();
  void _build_right_panel();
  void _build_search_panel(engine::BoxContainer& box);
  void _build_links(engine::BoxContainer& box);
  void _lobby_retrying(std::string_view status, double delay);
  void _lobby_gives_up(const std::string& reason);
  void _match_lost(const std::string& reason);
  void _open_exit_prompt(bool searching);

  void _forget_content();

  Client::MonotonicMs _clock_ms;
  bool _added = false;
};

}  // namespace velkor
