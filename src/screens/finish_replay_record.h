#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/participant.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

class BattleEngine;
class GameSession;

// What a finished duel was built from, so that it can be fought again to the
// same end: the two seats in side order (deep copies, each with the opening
// move and ritual its engine side actually used), the seed the engine ran
// on, the round, the time limit, the schools in play, the stage it was shown
// on and the battle time of its finish. Kept on the tournament model as a
// named value, never in the run save.
struct FinishReplayRecord {
  std::vector<Participant> players;
  int64_t round = 1;
  int64_t seed = 0;
  double end = 0.0;
  double limit = 90.0;
  int64_t stage = 0;
  std::vector<std::string> schools;

  // The record of `engine`'s duel between two seats of `model`; none when a
  // side's seat is not on the model.
  static std::optional<FinishReplayRecord> of(const GameSession& model, const BattleEngine& engine, int stage);

  Value to_value() const;
  // Invalid_data, `out` untouched, for a value that is not such a record.
  static Error from_value(const Value& value, FinishReplayRecord& out);
};

}  // namespace velkor
