#pragma once

#include <array>
#include <vector>

#include "battle/battle_summary.h"
#include "battle/fall_record.h"
#include "battle/team_side_facts.h"
#include "core/value.h"

namespace velkor {

// The summary of a team battle: the duel's summary of all six sides, each
// side's team facts, the winning team and every fall in order.
struct TeamBattleSummary {
  BattleSummary battle;
  std::array<TeamSideFacts, 6> team_sides{};
  int winner_team = -1;
  int winner_survivors = 0;  // the winning team's living heroes
  std::vector<FallRecord> falls;

  // The duel summary's keys, each side with its team keys, and
  // `winner_team`, `winner_survivors` and `falls`.
  Value to_value() const;
  // Reads it back: invalid_data, `out` untouched, when the duel summary's
  // part is out of shape, there are not six sides each with its team keys,
  // or `winner_team`, `winner_survivors` or a fall is missing or mistyped.
  static Error from_value(const Value& value, TeamBattleSummary& out, std::string* why = nullptr);
};

}  // namespace velkor
