/*
 * Turns one team snapshot into a fresh session, filled step by step. A wrong row count or an
 * unreadable seat or pair row drops the half-built model and returns null, so a caller gets a
 * complete session or none.
 */
#include "team/team_battle_mirror.h"

#include "battle/team_sim.h"

namespace velkor {

std::unique_ptr<GameSession> TeamBattleMirror::session(const Value& snapshot, std::string* why) {
  const Value& rows = get_array(snapshot, "participants");
  if (rows.size() != static_cast<std::size_t>(TeamSim::SIDE_COUNT)) {
    if (why) *why = "a team snapshot has six seat rows";
    return nullptr;
  }
  // The lists are cleared before filling, so they hold only what the snapshot names, whatever a
  // new session starts with.
  auto model = std::make_unique<GameSession>();
  model->online = true;
  model->participants.clear();
  for (const Value& row : rows) {
    TournamentSeat seat;
    if (TournamentSeat::from_value(row, seat, why) != Error::ok) return nullptr;
    // Copied only when the row carries it: a seat without a choice gets no `support` entry from
    // here, rather than a -1.
    if (has_member(row, "support")) seat.extra["support"] = get_int(row, "support", -1);
    model->participants.push_back(std::move(seat));
  }
  model->player_id = get_int(snapshot, "player_id", 0);
  model->round = static_cast<int>(get_int(snapshot, "round", 1));
  model->active_schools.clear();
  for (const Value& school : get_array(snapshot, "active_schools")) model->active_schools.push_back(as_string(school, ""));
  model->blocked_schools.clear();
  for (const Value& school : get_array(snapshot, "blocked_schools")) model->blocked_schools.push_back(as_string(school, ""));
  model->current_pairs.clear();
  for (const Value& row : get_array(snapshot, "current_pairs")) {
    PairEntry pair;
    if (PairEntry::from_value(row, pair, why) != Error::ok) return nullptr;
    model->current_pairs.push_back(pair);
  }
  return model;
}

}  // namespace velkor
