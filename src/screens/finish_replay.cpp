/*
 * Shows the last seconds of a finished battle by running the simulation again, not by playing back
 * pictures. A duel is rebuilt from a record kept in the session and run on an engine the view
 * owns; a team battle borrows the engine and arena of a team view. Either way `seek` first winds
 * the engine silently to the start of the window, entering the tree starts the arena's clock
 * there, and `process` then feeds engine events to the arena until it reports a victory. Pausing,
 * restarting and closing all go through the state flags that `process` checks first.
 */
#include "screens/finish_replay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/battle_engine.h"
#include "battle/pace.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/input_actions.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "screens/duel_arena.h"
#include "screens/finish_replay_record.h"
#include "screens/panel_parts.h"
#include "screens/team_mode_link.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::Key;
using engine::Vec2;

constexpr Vec2 ARENA_AT{28, 110};
constexpr Vec2 ARENA_SIZE{1864, 946};
constexpr double HEAD_WIDTH_DUEL = 1864;
constexpr double HEAD_WIDTH_TEAM = 482;
constexpr double HEAD_TOP = 14;
constexpr double TRACK_HEIGHT = 6;
constexpr double MAX_FRAME = 0.1;
// Keeps a tick that float sums leave a hair short of 0.05 from being lost.
constexpr double TICK_GUARD = 0.000001;

const char* const PAUSE_TEXT = "Пауза";
const char* const RESUME_TEXT = "Дальше";
const char* const AGAIN_TEXT = "Ещё раз";
const char* const PAUSE_HINT = "Пауза или продолжение   ·   Пробел";
const char* const AGAIN_HINT = "Смотреть концовку заново   ·   Пробел";

bool is_end_line(MomentType type) {
  return type == MomentType::finish || type == MomentType::timeout || type == MomentType::tie;
}

}  // namespace

FinishReplay::FinishReplay() : engine::DrawLayer(LAYER, std::string(NAME)) {
  set_process(true);
  set_process_input(true);
}

FinishReplay::~FinishReplay() = default;

// The view's own name serves as the lock that keeps a host from holding two replays at once.
bool FinishReplay::host_busy(const engine::Node& host) { return host.find_child(NAME, false) != nullptr; }

void FinishReplay::remember(GameSession& model, const BattleEngine& engine, int stage) {
  if (model.online || !engine.finished) return;
  const std::optional<FinishReplayRecord> record = FinishReplayRecord::of(model, engine, stage);
  // When no record can be made the previous one stays in the session; `available` keeps it from
  // being shown for another round or pairing.
  if (record) model.set_named(CACHE, record->to_value());
}

bool FinishReplay::available(const GameSession& model) {
  if (model.online || !model.has_named(CACHE)) return false;
  FinishReplayRecord record;
  if (FinishReplayRecord::from_value(model.named(CACHE), record) != Error::ok) return false;
  if (record.round != model.round || record.players.size() != 2) return false;
  const auto among = [&](int64_t id) { return record.players[0].id == id || record.players[1].id == id; };
  // The ids must differ, because one id could otherwise pass both tests: with players 3 and 7, a
  // player and opponent both equal to 3 would be accepted.
  return model.player_id != model.current_opponent_id && among(model.player_id) &&
         among(model.current_opponent_id);
}

FinishReplay* FinishReplay::open_duel(engine::Node& host, GameSession& model, const BattleEngine& engine,
                                      int stage) {
  if (!engine.finished || model.online) return nullptr;
  // The fresh duel is stored first and then opened like a saved one, so both ways in share one
  // path and a restart needs nothing but the session.
  remember(model, engine, stage);
  return open_saved(host, model);
}

FinishReplay* FinishReplay::open_saved(engine::Node& host, GameSession& model) {
  if (host_busy(host) || !available(model)) return nullptr;
  FinishReplayRecord record;
  if (FinishReplayRecord::from_value(model.named(CACHE), record) != Error::ok) return nullptr;
  std::unique_ptr<DuelArena> arena = DuelArena::create();
  if (!arena) return nullptr;

  std::unique_ptr<FinishReplay> view(new FinishReplay());
  // Host and session are held by reference for a later restart, so both must outlive the view.
  view->_again = [&host, &model] { open_saved(host, model); };
  view->_end = record.end;
  view->_own_sim = std::make_unique<BattleEngine>();
  view->_sim = view->_own_sim.get();
  // The replay depends on the engine giving the same battle again for the same fighters, schools,
  // seed and round.
  view->_sim->configure(record.players[0], record.players[1], record.schools, record.seed,
                        static_cast<int>(record.round));
  view->_sim->time_limit = record.limit;  // configure resets it

  view->_blocked = model.blocked_schools;
  arena->set_viewer_side(record.players[0].id == model.player_id ? 0 : 1);
  arena->set_position(ARENA_AT);
  arena->set_size(ARENA_SIZE);
  // Needs `_sim` and `_end`, both set above, and runs before the arena receives the engine, so the
  // arena first meets the fighters as they stand when the window opens.
  view->seek();
  arena->set_engine(view->_sim);
  arena->prepare_fighter_notes(model.blocked_schools);
  arena->set_stage(static_cast<int>(record.stage));
  view->_arena = view->add_child(std::move(arena));
  view->build_head(false);
  return host.add_child(std::move(view));
}

FinishReplay* FinishReplay::open_team(engine::Node& host, const GameSession& model, const Value& report,
                                      TeamModeLink& views) {
  if (host_busy(host) || model.current_pairs.empty()) return nullptr;
  Value state = make_dict();
  state["health"] = member(report, "old_health");
  state["elapsed"] = 0.0;
  state["training"] = true;
  TeamModeLink::ReplayView team = views.replay_view(model, state);
  if (!team.view || team.sim == nullptr || team.arena == nullptr) return nullptr;

  std::unique_ptr<FinishReplay> view(new FinishReplay());
  // The report is copied into the closure, as the caller's may be gone by the time of a restart;
  // host, session and `views` are references and must live on.
  view->_again = [&host, &model, report, &views] { open_team(host, model, report, views); };
  // Without a duration the end is 0, `seek` skips nothing and the battle plays from its beginning.
  view->_end = get_real(report, "duration", 0.0);
  view->_sim = team.sim;
  view->_arena = team.arena;
  view->_update_hud = std::move(team.update_hud);
  view->seek();
  view->_team = view->add_child(std::move(team.view));
  view->build_head(true);
  return host.add_child(std::move(view));
}

void FinishReplay::seek() {
  // Rounding keeps a quotient such as 159.9999 from losing a tick. An end 8 seconds past WINDOW
  // gives 160 ticks of 0.05; a battle shorter than WINDOW gives 0.
  const long ticks = std::max(0L, std::lround((_end - WINDOW) / TICK));
  if (ticks == 0) return;  // from 0, the set-up events included
  // Takes the set-up events off the queue, since a view that opens in mid-battle has no use for
  // them.
  _sim->drain_events(_batch);
  // Silence covers only the skipped part; it must be lifted again or the steps in `process` would
  // bring the arena no events.
  _sim->silent = true;
  for (long i = 0; i < ticks; ++i) _sim->update(TICK);
  _sim->silent = false;
  _start = _sim->elapsed;
}

void FinishReplay::build_head(bool team) {
  auto ground = std::make_unique<engine::ColorRect>(UiKit::INK, "Ground");
  ground->set_position({0, 0});
  ground->set_size(engine::Display::CANVAS_SIZE);
  ground->set_mouse_filter(Control::MouseFilter::stop);
  // Index 0 puts the ground behind the arena or team view added earlier, and its mouse filter
  // keeps clicks from the screen underneath.
  add_child(std::move(ground), 0);

  const double width = team ? HEAD_WIDTH_TEAM : HEAD_WIDTH_DUEL;
  auto head = std::make_unique<engine::PanelContainer>("Head");
  head->set_style_box_override("panel", UiKit::style(UiKit::PANEL, UiKit::BLUE.with_alpha(0.8f), 14, 1, 12));
  head->set_position({(engine::Display::CANVAS_SIZE.x - width) / 2.0, HEAD_TOP});
  head->set_custom_minimum_size({width, 0});
  head->set_size({width, 0});

  auto column = UiKit::vbox(8);
  auto row = UiKit::hbox(14);
  row->add_child(UiKit::label("ПОВТОР   ·   " + Pace::label(RATE), 20, UiKit::BLUE));
  // A team replay gets no caption, so `_caption` stays null there and `show_end` has to check it.
  if (!team) {
    auto caption = UiKit::label("Решающие секунды дуэли", 18, UiKit::GOLD_2);
    _caption = caption.get();
    row->add_child(PanelParts::expanding(std::move(caption)));
  }
  auto toggle_button = UiKit::button(PAUSE_TEXT, UiKit::BLUE, 40, 16);
  toggle_button->set_tooltip_text(PAUSE_HINT);
  toggle_button->pressed.connect(*this, [this] { toggle(); });
  _toggle = row->add_child(std::move(toggle_button));
  auto close_button = UiKit::button(team ? "Назад · Esc" : "К итогам   ·   Esc", UiKit::GOLD, 40, 16);
  close_button->pressed.connect(*this, [this] { close(); });
  _close_button = row->add_child(std::move(close_button));
  column->add_child(std::move(row));

  auto track = std::make_unique<engine::ColorRect>(UiKit::LINE, "Track");
  track->set_custom_minimum_size({0, TRACK_HEIGHT});
  auto bar = std::make_unique<engine::ColorRect>(UiKit::BLUE, "Progress");
  bar->set_size({0, TRACK_HEIGHT});
  _progress = track->add_child(std::move(bar));
  _track = column->add_child(std::move(track));
  head->add_child(std::move(column));
  add_child(std::move(head));

  // The two buttons lead to each other whichever way the keys go.
  for (auto side : {engine::Side::left, engine::Side::top, engine::Side::right, engine::Side::bottom}) {
    _toggle->set_focus_neighbor(side, _close_button);
    _close_button->set_focus_neighbor(side, _toggle);
  }
  _toggle->set_focus_next(_close_button);
  _toggle->set_focus_previous(_close_button);
  _close_button->set_focus_next(_toggle);
  _close_button->set_focus_previous(_toggle);
}

void FinishReplay::on_enter_tree() {
  engine::DrawLayer::on_enter_tree();
  // The opening steps run once; repeating them on a later entry would set the clock back and
  // overwrite the remembered focus.
  if (_opened) return;
  _opened = true;
  if (engine::GuiRouter* gui = tree() ? engine::GuiRouter::of(*tree()) : nullptr) {
    // Remembered so that `close` can give the focus back. Clearing it leaves the view without a
    // focused button until the first Tab or arrow key.
    _focus_before = gui->focus_owner();
    gui->set_focus(nullptr);
  }
  _arena->set_paused(false);
  _arena->set_visual_speed(RATE);
  _arena->set_clock(_start);
  // Delivers what is queued before the first step; for a battle played from 0 these are the set-up
  // events.
  _sim->drain_events(_batch);
  _arena->consume_events(_batch);
}

void FinishReplay::process(double delta) {
  if (_paused || _ended || _closing) return;
  // After a long stall the replay falls behind instead of rushing through many ticks in one frame.
  const double frame = std::min(delta, MAX_FRAME);
  if (!_sim->finished) {
    // Battle time is collected and spent in whole ticks, the rest waiting for the next frame: a
    // sum of 0.12 runs two ticks and carries 0.02 over.
    _accum += frame * RATE;
    while (_accum + TICK_GUARD >= TICK && !_sim->finished) {
      _sim->update(TICK);
      _accum -= TICK;
    }
    _sim->drain_events(_batch);
    _arena->consume_events(_batch);
  }
  // Progress follows the arena's clock less its lead, not the engine's time, so the bar matches
  // what is on screen. The floor of 0.01 avoids a division by zero when start and end coincide.
  _share = std::clamp((_arena->_clock() - DuelArena::LEAD - _start) / std::max(0.01, _end - _start), 0.0, 1.0);
  _progress->set_size({_share * _track->size().x, TRACK_HEIGHT});
  if (_update_hud) _update_hud(frame);
  if (_arena->victory() >= 0) show_end();
}

void FinishReplay::show_end() {
  // The engine stops here, the arena does not: the end is shown in the same moment as the deadly blow,
  // and the fallen hero's fall and the winner's salute play out after it, as on the battle screen.
  _ended = true;
  _toggle->set_text(AGAIN_TEXT);
  _toggle->set_tooltip_text(AGAIN_HINT);
  _share = 1.0;
  _progress->set_size({_track->size().x, TRACK_HEIGHT});
  if (_caption == nullptr) return;
  const BattleSummary summary = _sim->get_summary();
  std::string line;
  if (summary.winner_side >= 0 && summary.winner_side < static_cast<int>(summary.sides.size())) {
    line = "Победа   ·   " + PlayerProfile::display_name(summary.sides[static_cast<std::size_t>(summary.winner_side)].to_value());
  }
  // Searched from the back for the last line that ends a battle, which replaces the winner's name.
  // Without such a line the name stays, and with no valid winner either the caption is empty.
  for (auto it = summary.journal.rbegin(); it != summary.journal.rend(); ++it) {
    if (is_end_line(it->type)) {
      line = it->text();
      break;
    }
  }
  _caption->set_text(line);
}

void FinishReplay::toggle() {
  if (_closing) return;
  if (_ended) {
    again();
    return;
  }
  _paused = !_paused;
  _arena->set_paused(_paused);
  _toggle->set_text(_paused ? RESUME_TEXT : PAUSE_TEXT);
}

void FinishReplay::again() {
  if (!is_inside_tree() || is_queued_for_deletion() || parent() == nullptr) return;
  // The closure, tree and host are fetched while the view is still attached, because they are
  // needed after it has left its parent.
  std::function<void()> reopen = _again;
  engine::SceneTree* scene = tree();
  engine::Node* host = parent();
  // Closing first returns the focus to its earlier holder, which the new view then remembers in
  // its turn.
  close();
  // Out of the host at once, so that the fresh view may take the name; freed
  // after this frame's handlers, which may still be running in it.
  std::shared_ptr<engine::Node> self = host->detach_child(*this);
  if (self && scene) scene->call_deferred(*host, [self] {});
  if (reopen) reopen();
}

void FinishReplay::close() {
  if (_closing) return;
  // Freeing is only queued, so input and button handlers can still run afterwards; they return
  // early on this flag.
  _closing = true;
  set_process(false);
  _arena->set_paused(true);
  // The control that had the focus may have been freed or taken out of the tree meanwhile.
  if (Control* before = _focus_before.get(); before && before->is_inside_tree()) before->grab_focus();
  queue_free();
}

void FinishReplay::input(engine::InputEvent& event) {
  if (_closing || tree() == nullptr || !event.is_key() || !event.pressed) return;
  if (tree()->actions().is_pressed(event, engine::InputActions::PAUSE_GAME)) {
    // The pause action closes the replay, and accepting the event keeps the same key press from
    // acting elsewhere as well.
    event.accept();
    close();
    return;
  }
  if (event.keycode == Key::space) {
    event.accept();
    // A held key toggles once; its repeats are still accepted so that they do not reach a focused
    // button.
    if (!event.echo) toggle();
    return;
  }
  const bool moves_focus = event.keycode == Key::tab || event.keycode == Key::left || event.keycode == Key::right ||
                           event.keycode == Key::up || event.keycode == Key::down;
  engine::GuiRouter* gui = engine::GuiRouter::of(*tree());
  // With nothing focused the first Tab or arrow key lands on the toggle button. After that the
  // event is left alone and the neighbours set in `build_head` apply.
  if (moves_focus && gui != nullptr && gui->focus_owner() == nullptr) {
    event.accept();
    _toggle->grab_focus();
  }
}

}  // namespace velkor
