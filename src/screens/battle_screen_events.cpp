// The battle screen's hand-over of events to the arena, the queue of delayed
// reports and the damage panel's refresh.
#include "battle/battle_engine.h"
#include "battle/battle_unit.h"
#include "battle/summary_room.h"
#include "run/game_session.h"
#include "screens/arena_clock.h"
#include "screens/battle_screen.h"
#include "screens/dps_panel.h"
#include "screens/duel_arena.h"
#include "screens/duel_meter.h"

namespace velkor {

// Drains the engine's new events, hands them to the arena, then moves the delayed reports on:
// those due by the arena's clock become visible, and a new one may be queued.
void BattleScreen::_present_events() {
  engine->drain_events(_batch);
  const std::vector<BattleEvent>& batch = _batch;
  // The search takes the loser as 1 - winner, which works only for winners 0 and 1.
  if (engine->finished && (engine->winner_side == 0 || engine->winner_side == 1)) _find_last_damage(batch);
  if (arena == nullptr) return;
  // An arena at 9.3 s with the engine at 10.0 s is 0.7 s behind, over the 0.6 s limit, so the
  // meters are sampled even without new events.
  const bool catching_up = engine->elapsed - arena->_clock() > CATCH_UP;
  arena->consume_events(batch);
  const bool moved = !batch.empty() || catching_up;
  if (moved) {
    for (DuelMeter* meter : _meters) {
      if (meter != nullptr) meter->sample();
    }
  }
  // Several reports may fall due at once; the newest of them stays. The small margin absorbs
  // rounding in the sums of times.
  while (!_reports.empty() && _reports.front().at <= arena->_clock() + 0.0001) {
    // The report shown before gives its room to the engine's next one.
    SummaryRoom::give(_visible_report);
    _visible_report = std::move(_reports.front().report);
    _reports.pop_front();
  }
  if (engine->finished || !moved) return;
  const double at = engine->elapsed + DuelArena::LEAD;
  // With the last report due at 4.00, the next waits for 4.25, unless the damage panel is open.
  if (_dps_open || _reports.empty() || at >= _reports.back().at + REPORT_SPACING) {
    _reports.push_back({at, engine->get_summary()});
  }
}

void BattleScreen::_find_last_damage(const std::vector<BattleEvent>& batch) {
  const int winner = engine->winner_side;
  const int loser = 1 - winner;
  const BattleUnit* hero = engine->get_side_hero(loser);
  if (hero == nullptr) return;
  const int loser_hero = hero->uid;
  // Searched from the newest event back for the winner's hit that left the losing hero at 0 or
  // less. A hit without hp_after counts as 1.0 and is passed over.
  for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
    if (it->t != EventType::damage || it->uid != loser_hero || it->side != winner) continue;
    if (it->hp_after.value_or(1.0) > 0.0) continue;
    _last_damage = *it;
    return;
  }
}

void BattleScreen::_refresh_engine_ui(bool full) {
  if (!engine || dps_panel == nullptr) return;
  if (!full && !_dps_open) return;
  // The panel never tells the result before the arena has shown it.
  if (engine->finished && !_result_shown && (arena == nullptr || arena->victory() < 0)) return;
  dps_panel->is_live = !engine->finished;
  BattleSummary shown = engine->finished ? engine->get_summary() : _visible_report;
  const bool right = engine->sides.size() > 1 && engine->sides[1].participant_id == session->player_id;
  // Set on a copy, so the stored report stays without it. A watched duel gets 0.
  shown.my_side = right ? 1 : 0;
  dps_panel->set_summary(shown.to_value());
  if (_plaque != nullptr) _plaque->set_time(engine->elapsed, engine->time_limit);
}

}  // namespace velkor
