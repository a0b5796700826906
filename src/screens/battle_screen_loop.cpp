// The battle screen's frame: the intro, the stepping of the engine in whole
// ticks, the finish and the end.
#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "battle/pace.h"
#include "engine/button.h"
#include "engine/scene_tree.h"
#include "kit/audio_fx.h"
#include "screens/arena_clock.h"
#include "screens/battle_screen.h"
#include "screens/battle_side_panel.h"
#include "screens/dps_panel.h"
#include "screens/duel_arena.h"
#include "screens/finish_rune.h"
#include "screens/roster_panel.h"

namespace velkor {

// Idle until the engine exists and the screen is built. The drawers are revealed before the first
// step because the open handlers of the top bar leave drawer visibility alone until
// `_drawers_revealed` is set.
void BattleScreen::process(double delta) {
  if (!engine || !_built) return;
  if (!_drawers_revealed) _reveal_drawers();
  _step_frame(delta);
}

void BattleScreen::_step_frame(double delta) {
  if (arena != nullptr) {
    const bool right = arena->viewer_side() == 1;
    // For a viewer on side 1 the roster or the damage panel counts as the covering drawer; for any
    // other viewer it is the side panel.
    arena->set_drawer_covers_skills(right ? (_roster->is_visible() || _dps_open) : _side_panel->is_visible());
  }
  // After a long stall the intro and the offline fight advance by FRAME_CAP at most. Online the
  // engine's target comes from the clock, so the cap does not hold it back.
  const double frame = std::min(delta, FRAME_CAP);
  // Online play never freezes, since its time runs on the clock whatever this screen shows.
  const bool frozen = !_network && (_manual_paused || _modal_open);
  if (arena != nullptr) arena->set_paused(frozen || _intro_remaining > 0.0);
  // Leaving here also stops the intro countdown and the finish delay, so a pause costs neither of
  // them any time.
  if (frozen) return;
  if (_run_intro(frame)) return;
  if (!engine->finished) {
    _step_engine(frame);
  }
  _update_rune();
  if (_network) {
    _update_online_end();
  } else {
    _update_offline_end(frame);
  }
}

// Returns true for each frame the intro used, including the one that ends it, so the engine takes
// its first tick on the following frame.
bool BattleScreen::_run_intro(double frame) {
  if (_intro_remaining <= 0.0) return false;
  _intro_remaining -= frame;
  if (arena != nullptr) arena->set_visual_speed(_speed);
  if (_intro_remaining <= 0.0) {
    _intro_remaining = 0.0;
    _end_intro();
    if (arena != nullptr) arena->play_opening();
    _present_events();
  }
  return true;
}

void BattleScreen::_step_engine(double frame) {
  if (_network) {
    // Without a tree the elapsed time is taken as zero.
    const int64_t now = tree() != nullptr ? tree()->clock().ticks_msec() : _start_ms;
    const double target = Pace::game_time(static_cast<double>(now - _start_ms) / 1000.0);
    _speed = Pace::rate(target);
    if (arena != nullptr) arena->set_visual_speed(_speed);
    // Online the backlog is computed afresh each frame from the target and the engine's own time,
    // so no error builds up. A target behind the engine gives zero, not a negative backlog.
    _accum = std::max(0.0, target - engine->elapsed);
    if (_pause_button != nullptr) _pause_button->set_text("ЭФИР  ·  " + Pace::label(_speed));
  } else {
    _accum += frame * _speed;
  }
  // A long backlog keeps only the last ticks' events: the arena could not
  // show the others in time anyway.
  const bool skipping = _accum > CATCH_UP;
  while (_accum >= TICK_GUARD && !engine->finished) {
    engine->update(TICK);
    _accum -= TICK;
    // Ticks older than the last KEPT_TAIL of backlog are drained here. The finishing tick is left
    // out, so its events still reach `_present_events`.
    if (skipping && !engine->finished && _accum > KEPT_TAIL) engine->drain_events(_batch);
  }
  _present_events();
  // Counts frame time, not game time, so the panels refresh at the same pace at every fight speed.
  _dps_tick -= frame;
  if (_dps_tick <= 0.0) {
    _dps_tick = PANEL_PERIOD;
    _refresh_engine_ui(false);
  }
  _plaque->set_time(engine->elapsed, engine->time_limit);
  if (session->round >= BattleEngine::GUARD_ROUND) {
    // The protection is a fraction: 0.25 would show as 25.
    _plaque->guard_percent =
        static_cast<int>(std::lround(100.0 * BattleEngine::opening_protection(session->round)));
    _plaque->guard_left = std::max(0.0, BattleEngine::GUARD_SECONDS - engine->elapsed);
  }
  // Happens on one frame only, because `_step_frame` stops calling this method once the engine has
  // finished.
  if (engine->finished) _after_finish_tick();
}

void BattleScreen::_after_finish_tick() {
  _plaque->guard_left = 0.0;
  const BattleSummary summary = engine->get_summary();
  if (!_network && _speed <= 1.0 && !AudioFX::reduced_effects() && summary.reason == "death" && arena != nullptr) {
    arena->set_visual_speed(FINISH_RATE);
    _plaque->slow_finish = true;
    _slow_finish = true;
    _plaque->request_redraw();
  }
  // Read after the slow finish may have lowered it. The arena needs LEAD divided by its speed to
  // play out what is left: at 0.5 that is twice LEAD. The 0.01 floor prevents a division by zero.
  const double visual = arena != nullptr ? arena->visual_speed() : _speed;
  _finish_delay = FINISH_HOLD + DuelArena::LEAD / std::max(0.01, visual);
  for (engine::Button* button : _speed_buttons) {
    if (button != nullptr) button->set_disabled(true);
  }
  if (_pause_button != nullptr) _pause_button->set_disabled(true);
}

void BattleScreen::_update_rune() {
  // The engine can finish several frames before `victory()` stops being negative, so the rune
  // waits for the arena. The `_rune` check makes it appear once.
  if (!engine->finished || _result_shown || _rune != nullptr || arena == nullptr || arena->victory() < 0) return;
  _refresh_engine_ui(true);
  arena->clear_feed();
  auto rune = std::make_unique<FinishRune>();
  rune->setup(engine->get_summary(), _last_damage ? &*_last_damage : nullptr, _network, AudioFX::reduced_effects(),
              arena->viewer_side());
  rune->set_z_index(5);
  _rune = add_child(std::move(rune));
}

// The online end builds no result panel, only a layer for the closing moments. Setting
// `_result_shown` makes it run once, and z-index 6 puts the layer above the rune at 5.
void BattleScreen::_update_online_end() {
  if (!engine->finished || _result_shown || arena == nullptr || arena->victory() < 0) return;
  _result_shown = true;
  auto layer = std::make_unique<Control>("FinishLayer");
  layer->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  layer->set_mouse_filter(MouseFilter::ignore);
  layer->set_z_index(6);
  _finish_layer = add_child(std::move(layer));
  _moments.finish(*_finish_layer, *session, *arena, engine->get_summary(), true);
}

void BattleScreen::_update_offline_end(double frame) {
  if (!engine->finished || _result_shown) return;
  // Normal speed returns once the arena reports a victor. The delay keeps the length it was given
  // for the slow rate.
  if (_slow_finish && arena != nullptr && arena->victory() >= 0) {
    _slow_finish = false;
    _plaque->slow_finish = false;
    arena->set_visual_speed(_speed);
    _plaque->request_redraw();
  }
  _finish_delay -= frame;
  if (_finish_delay <= 0.0) _show_result();
}

}  // namespace velkor
