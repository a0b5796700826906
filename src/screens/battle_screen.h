#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_event.h"
#include "battle/battle_summary.h"
#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "screens/duel_moments.h"
#include "screens/screen_links.h"

namespace velkor {

namespace engine {
class Button;
class ButtonGroup;
class InputEvent;
}  // namespace engine

class ArenaClock;
class BattleEngine;
class BattleSidePanel;
class BuildOverlay;
class DpsPanel;
class DuelArena;
class DuelReviewLink;
class DuelMeter;
class FinishRune;
class GameSession;
class RosterPanel;

// The screen of one duel of a tournament. It owns the duel's engine and the
// arena that shows it and runs them together: every frame it advances the
// engine by whole ticks of 0.05 s and hands the drained events to the arena,
// which shows each of them LEAD seconds later on its own display clock.
// Everything beside the arena (the clock, the damage panel, the meters, the
// finish rune, the end) follows the arena's clock, never the engine's.
//
// Offline (`setup`): the player's own duel; the player picks the speed and
// may pause; the end opens the result overlay, whose "К итогам раунда" fires
// `battle_finished` once. Online (`setup_online`): any pair's duel; battle
// time follows the monotonic clock of the scene tree through the pacing
// schedule; no speed, pause, overlay or callback.
//
// One class over files by concern: battle_screen.cpp (set-up, building
// order), _loop (the frame and the stepping), _events (hand-over, report
// queue, panel refresh), _top_bar, _intro, _result (overlay, duellist
// blocks, highlight, statistics window).
class BattleScreen : public engine::Control {
 public:
  static constexpr double TICK = 0.05;
  static constexpr double TICK_GUARD = 0.049999;
  static constexpr double FRAME_CAP = 0.1;
  static constexpr double CATCH_UP = 0.6;
  static constexpr double KEPT_TAIL = 0.1;
  static constexpr double FINISH_RATE = 0.34;
  static constexpr double OFFLINE_INTRO = 1.35;
  static constexpr double FINISH_HOLD = 1.6;
  static constexpr double PANEL_PERIOD = 0.22;
  static constexpr double REPORT_SPACING = 0.25;
  static constexpr std::array<double, 4> SPEEDS = {0.6, 1.0, 2.0, 3.0};

  // `reviews`: the finish replay and the what-if the result overlay offers;
  // none leaves both out. `links`: the hero's closing line and the build
  // view's sheet and card words. They must outlive the screen.
  explicit BattleScreen(DuelReviewLink* reviews = nullptr, ScreenLinks links = {});
  ~BattleScreen() override;
  std::string_view class_name() const override { return "BattleScreen"; }

  // Offline: the player's duel of `p_session`; the engine is made when the
  // screen enters the tree (at once when it is already there). The session
  // must outlive the screen.
  void setup(GameSession& p_session);
  // Online: `p_engine` is already configured for the watched pair; `elapsed`
  // is how long the server's battle phase has run, its 1 s intro included.
  void setup_online(GameSession& p_session, std::unique_ptr<BattleEngine> p_engine, double elapsed);
  // Switches the per-frame work of the screen and all it holds off and on
  // again (the online shell's pauses).
  void set_running(bool running);

  // Offline only, once: the finished engine's own summary (no `my_side`).
  Signal<const BattleSummary&> battle_finished;

  // ---- state, read by the online shell and the tests
  GameSession* session = nullptr;
  std::unique_ptr<BattleEngine> engine;
  DuelArena* arena = nullptr;
  DpsPanel* dps_panel = nullptr;
  bool _network = false;
  int64_t _start_ms = 0;
  double _accum = 0.0;
  double _speed = 0.6;
  bool _manual_paused = false;
  bool _modal_open = false;
  double _intro_remaining = OFFLINE_INTRO;
  double _finish_delay = -1.0;
  bool _result_shown = false;
  double _dps_tick = 0.0;
  bool _dps_open = false;
  struct QueuedReport {
    double at = 0.0;
    BattleSummary report;
  };
  std::deque<QueuedReport> _reports;
  BattleSummary _visible_report;
  std::optional<BattleEvent> _last_damage;
  std::vector<BattleEvent> _batch;  // the frame's drained events; its room is kept
  int _stage = 0;
  DuelReviewLink* _reviews = nullptr;
  ScreenLinks _links;
  bool _slow_finish = false;
  FinishRune* _rune = nullptr;
  std::array<DuelMeter*, 2> _meters{};
  ArenaClock* _plaque = nullptr;
  DuelMoments _moments;

  // ---- widgets
  engine::Button* _kit_button = nullptr;
  engine::Button* _roster_button = nullptr;
  engine::Button* _dps_button = nullptr;
  std::shared_ptr<engine::ButtonGroup> _top_speed_group;
  std::array<engine::Button*, 4> _speed_buttons{};
  engine::Button* _pause_button = nullptr;
  engine::Button* _sound_button = nullptr;
  BattleSidePanel* _side_panel = nullptr;
  RosterPanel* _roster = nullptr;
  engine::Control* _intro_node = nullptr;
  engine::Control* _finish_layer = nullptr;
  engine::Control* _result_layer = nullptr;
  engine::Control* _result_stats = nullptr;
  engine::Button* _continue_button = nullptr;
  BuildOverlay* _build_overlay = nullptr;
  std::string _highlight_text;

  // ---- operations the controls call
  void _set_speed(double value);
  void _toggle_pause();
  void _set_dps_open(bool open);
  void _set_roster_open(bool open);
  void _set_side_panel_open(bool open);
  void _open_build(int64_t seat);
  void _show_result();
  void _open_stats();
  void _close_stats();
  void _continue();

  // The hover text of the overlay's "Урон и лечение".
  static std::string _highlight(const BattleSummary& summary, int winner);
  // The lives the loser of this duel loses when the round is settled.
  int64_t _loss(const BattleSummary& summary) const;

  void process(double delta) override;
  void unhandled_input(engine::InputEvent& event) override;
  // The keyboard's start: the first Tab lands on pause during the duel and on
  // the continue button at its end, where Enter continues too.
  void input(engine::InputEvent& event) override;

 protected:
  void on_enter_tree() override;

 private:
  // set-up and building order
  void _build();
  void _build_arena();
  void _build_drawers();
  void _reveal_drawers();
  int _player_side() const;
  // the frame
  void _step_frame(double delta);
  bool _run_intro(double delta);
  void _step_engine(double delta);
  void _after_finish_tick();
  void _update_rune();
  void _update_online_end();
  void _update_offline_end(double delta);
  // hand-over and panel
  void _present_events();
  void _find_last_damage(const std::vector<BattleEvent>& batch);
  void _refresh_engine_ui(bool full);
  // top bar and intro
  void _build_top_bar();
  void _sync_toggles();
  void _sync_pause_text();
  void _build_intro();
  void _end_intro();
  std::unique_ptr<engine::Control> _fighter_card(int side);
  std::string _previous_meeting_line() const;
  // result overlay
  std::unique_ptr<engine::Control> _duelist(const BattleSummary& summary, const Value& display, int side, int winner,
                                            int64_t loss);
  std::unique_ptr<engine::Control> _result_footer(const BattleSummary& summary);
  void _build_stats_window(const BattleSummary& summary);

  bool _built = false;
  bool _drawers_revealed = false;
  bool _paused_before_modal = false;
  double _pending_elapsed = 0.0;
  std::set<const engine::Node*> _stopped;
};

}  // namespace velkor
