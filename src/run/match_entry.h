#pragma once

#include <cstdint>
#include <string>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One settled duel of a round.
struct MatchEntry {
  int64_t winner_id = -1;
  int64_t loser_id = -1;
  std::string winner_name;
  std::string loser_name;
  std::string winner_hero;
  std::string loser_hero;
  int64_t damage = 0;     // lives the loss cost
  int64_t survivors = 1;  // the winner's surviving units
  double hp_before = 0.0;  // the loser's lives before and after the loss
  double hp_after = 0.0;
  bool is_player = false;
  int winner_side = -1;   // 0 when the pair's `a` won, 1 when `b` won
  double duration = 0.0;  // seconds of battle time

  Value to_value() const;
  static Error from_value(const Value& value, MatchEntry& out, std::string* why = nullptr);

  friend bool operator==(const MatchEntry&, const MatchEntry&) = default;
};

}  // namespace velkor
