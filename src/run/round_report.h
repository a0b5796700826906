#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/error.h"
#include "core/value.h"
#include "run/match_entry.h"

namespace velkor {

// The result of one settled round. A report of round 0 is the empty record
// that stands before the first round is settled.
struct RoundReport {
  int round = 0;
  std::vector<MatchEntry> entries;  // one per pair, in pairing order
  int64_t bye_id = -1;
  std::vector<int64_t> eliminated;  // seats out this round, in seat order
  int alive_before = 0;
  int alive_after = 0;
  std::optional<MatchEntry> player_result;  // absent when the player had no duel

  bool empty() const { return round == 0; }

  // {} for the empty report; `player_result` {} when the player had no duel.
  Value to_value() const;
  static Error from_value(const Value& value, RoundReport& out, std::string* why = nullptr);
};

}  // namespace velkor
