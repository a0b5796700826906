/*
 * Gathers what a finished duel was built from and carries it to and from a dictionary value. `of`
 * looks up the seat of each engine side on the model and copies it; `to_value` writes the result
 * under seven keys and `from_value` reads those same keys, so a key renamed in one must be renamed
 * in the other. Either way a record comes out whole or not at all.
 */
#include "screens/finish_replay_record.h"

#include <algorithm>

#include "battle/battle_engine.h"
#include "run/game_session.h"

namespace velkor {

std::optional<FinishReplayRecord> FinishReplayRecord::of(const GameSession& model, const BattleEngine& engine,
                                                         int stage) {
  if (engine.sides.size() != 2) return std::nullopt;
  FinishReplayRecord record;
  for (const BattleSide& side : engine.sides) {
    const auto seat = std::find_if(model.participants.begin(), model.participants.end(),
                                   [&](const Participant& p) { return p.id == side.participant_id; });
    // One side without a seat gives up the whole record, even if the other side was already
    // copied.
    if (seat == model.participants.end()) return std::nullopt;
    // A copy, so that the two changes below do not reach the seat on the model.
    Participant copy = *seat;
    // What the side used, not what the seat asks for now: an invalid opening
    // was cleared, a ritual that never took effect is left out.
    copy.first_move = side.first_move;
    copy.first_ritual = side.first_ritual;
    record.players.push_back(std::move(copy));
  }
  record.round = model.round;
  record.seed = engine.rng.seed();
  record.end = engine.elapsed;
  record.limit = engine.time_limit;
  // Held to 0 to 7: a stage of 9 is stored as 7, and -1 as 0.
  record.stage = std::clamp(stage, 0, 7);
  record.schools = model.active_schools;
  return record;
}

Value FinishReplayRecord::to_value() const {
  Value out = make_dict();
  Value seats = make_array();
  for (const Participant& p : players) seats.push_back(p.to_value());
  out["players"] = std::move(seats);
  out["round"] = round;
  out["seed"] = seed;
  out["end"] = end;
  out["limit"] = limit;
  out["stage"] = stage;
  Value keys = make_array();
  for (const std::string& key : schools) keys.push_back(key);
  out["schools"] = std::move(keys);
  return out;
}

Error FinishReplayRecord::from_value(const Value& value, FinishReplayRecord& out) {
  if (!value.is_object()) return Error::invalid_data;
  const Value& seats = member(value, "players");
  const Value& keys = member(value, "schools");
  const std::optional<int64_t> round = to_int(member(value, "round"));
  const std::optional<int64_t> seed = to_int(member(value, "seed"));
  const std::optional<int64_t> stage = to_int(member(value, "stage"));
  const std::optional<double> end = to_real(member(value, "end"));
  const std::optional<double> limit = to_real(member(value, "limit"));
  // No field falls back to its default: one that does not convert rejects the whole value.
  if (!seats.is_array() || !keys.is_array() || !round || !seed || !stage || !end || !limit) {
    return Error::invalid_data;
  }
  FinishReplayRecord record;
  for (const Value& seat : seats) {
    Participant p;
    if (Participant::from_value(seat, p) != Error::ok) return Error::invalid_data;
    record.players.push_back(std::move(p));
  }
  for (const Value& key : keys) {
    if (!key.is_string()) return Error::invalid_data;
    record.schools.push_back(key.get<std::string>());
  }
  record.round = *round;
  record.seed = *seed;
  record.stage = std::clamp<int64_t>(*stage, 0, 7);
  record.end = *end;
  record.limit = *limit;
  // Nothing writes to `out` before this point, which is what keeps it untouched on the error
  // returns above.
  out = std::move(record);
  return Error::ok;
}

}  // namespace velkor
