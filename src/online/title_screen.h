#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

class GameSession;
class Guide;
class SeasonBadges;
class TitleBackdrop;
namespace engine {
class Button;
class Label;
class TextField;
}  // namespace engine

// The home screen on desktops: the nickname, the portals onward, the mode
// chooser and the how-to-play sheet. It never opens a connection: every way
// onward is a signal the router turns into the next screen. Once a request
// that leaves the screen was emitted (`started()`), or while an overlay is
// open, every portal, chooser button and key is inert.
// Set `account_nick`, `return_state` and `saved_game` before adding it to
// the tree. With a return state the play portal leads back to the match (or
// checks the account again while it is busy elsewhere) instead of opening
// the mode chooser.
class TitleScreen : public engine::Control {
 public:
  static constexpr std::string_view HOME_SERVER_NODE = "VelkorHomeServer";
  static constexpr std::string_view NAME_HINT = "Вход без пароля   ·   до %d символов";
  static constexpr std::string_view NAME_EMPTY = "Введите ник";
  static constexpr std::string_view NAME_UNUSABLE = "Используйте буквы или цифры";
  static constexpr std::string_view NAME_NOT_SAVED = "Не удалось сохранить ник на этом устройстве.";

  TitleScreen();
  ~TitleScreen() override;
  std::string_view class_name() const override { return "TitleScreen"; }

  // ---- set by the router before the screen is shown
  std::string account_nick;
  // What the account can return to (kind "busy", "active", "watch",
  // "expired" or "finished"; `teams`, `cup`, `round`, `phase`), {} for nothing.
  Value return_state = make_dict();
  std::unique_ptr<GameSession> saved_game;
  // Where the nickname is kept; the profile file by default.
  std::string profile_path;

  // ---- read by the router
  bool search_immediately = false;
  // The account nickname, else the field's text cleaned.
  std::string chosen_nickname() const;
  bool started() const { return _started; }
  bool overlay_open() const { return _help_open; }
  bool modes_open() const { return _modes != nullptr; }
  // The play portal's caption and the line under it, after the return state.
  std::string play_caption() const;
  std::string formats_line() const;
  // The line under the nickname, also written by the router.
  void set_name_hint(std::string_view text, bool warning = false);
  std::string name_hint() const;

  Signal<bool> online_requested;
  Signal<bool> team_requested;
  Signal<> stats_requested;
  Signal<> clan_requested;
  Signal<> android_profile_requested;
  Signal<> recheck_requested;
  Signal<> account_exit;
  Signal<> device_exit;
  Signal<> exit_requested;
  Signal<> play_requested;
  Signal<> resume_requested;

  // Adds the season badges for `ranks` (the account page's `MatchRanks`),
  // shown only when both modes carry a rank line. A tile press calls
  // `open(teams)` only while the screen may still leave (no request emitted,
  // no overlay or chooser open, the name accepted), and marks it started.
  void show_season(const Value& ranks, bool phone, std::function<void(bool)> open);
  SeasonBadges* season_badges() const { return _badges; }
  TitleBackdrop* backdrop() const { return _backdrop; }

  // ---- the handlers, public for the router's phone variant and the tests
  virtual bool _accept_name();
  void _open_modes();
  void _close_modes();
  void _quick_search(bool teams);
  void _show_help();
  void _close_help();
  void _practice();
  void _new_practice();
  void _confirm_logout();

 protected:
  void on_ready() override;
  void unhandled_input(engine::InputEvent& event) override;
  // The first Tab lands on "Играть" while no overlay is open.
  void input(engine::InputEvent& event) override;

  // The parts a phone layout replaces, and the state it shares.
  virtual void build();
  virtual void build_mode_column(engine::Control& row, bool teams);
  virtual void _name_edited();
  void build_top_bar();
  void build_left_column();
  void build_nickname(engine::Control& column);
  void build_portals(engine::Control& column);
  engine::Button* add_portal(engine::Control& column, std::string_view node, std::string_view caption,
                             std::string_view hint, std::string_view emblem);
  // The profile file's nickname, trimmed, not cleaned; "" when there is none.
  std::string stored_nickname() const;
  void _party(bool teams);
  bool _can_request() const;
  // The one way a guide page or dialog comes over this screen: it marks an
  // overlay open (and stills the backdrop) until the guide leaves the tree.
  // Null while another overlay is open.
  Guide* open_overlay();
  // A dialog with a heading, a message, a decline that closes it and a green
  // accept that closes it and runs `on_accept`; Escape declines.
  engine::Control* open_confirm(std::string_view heading, std::string_view message, std::string_view accept_text,
                                std::string_view decline_text, std::function<void()> on_accept);
  void close_confirm();
  void open_guide(std::string_view page);
  void close_overlay(engine::Control*& overlay);
  // The backdrop stands still while an overlay covers it.
  void freeze_backdrop(bool frozen);
  // Every overlay (the sheet, a guide page, a dialog) marks itself here.
  void mark_overlay(bool open);
  // The play portal's press with a return state: the recheck, or the way back.
  void _return_to_match();
  engine::Control* focus_owner() const;

  bool _started = false;
  bool _help_open = false;
  std::string _saved_nickname;
  engine::TextField* _field = nullptr;
  engine::Label* _name_hint = nullptr;
  engine::Label* _hint_line = nullptr;
  engine::Button* _play = nullptr;
  engine::Control* _modes = nullptr;
  engine::Control* _help = nullptr;
  Guide* _guide = nullptr;
  SeasonBadges* _badges = nullptr;
  TitleBackdrop* _backdrop = nullptr;
};

}  // namespace velkor
