#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/battle_moment.h"
#include "battle/moment_list.h"
#include "battle/side_summary.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// The result of a duel, built afresh by the engine whenever asked, also while
// the duel runs. A summary going away leaves its room to the thread's next
// summaries (`SummaryRoom`); copies and moves are those of its fields.
struct BattleSummary {
  int winner_side = -1;                // -1 while running
  MomentList moments;                  // the highlights, up to 3, in time order
  std::string reason = "death";        // "death", "timeout" or "tie"
  MomentList journal;                  // the last 120 moments once finished, else empty
  int winner_survivors = 0;
  int loser_survivors = 0;
  double duration = 0.0;
  bool finished = false;
  std::vector<SideSummary> sides;
  std::string left;
  std::string right;
  std::string left_hero;
  std::string right_hero;
  std::optional<int> my_side;  // the viewing player's side; callers set it on their copies

  BattleSummary() = default;
  BattleSummary(const BattleSummary&) = default;
  BattleSummary(BattleSummary&&) noexcept = default;
  BattleSummary& operator=(const BattleSummary&) = default;
  BattleSummary& operator=(BattleSummary&&) noexcept = default;
  ~BattleSummary();

  Value to_value() const;
  // Reads a summary back (its moments keep their written texts):
  // invalid_data, `out` untouched, when a key `to_value` always writes is
  // missing or mistyped or a moment or side is out of shape.
  static Error from_value(const Value& value, BattleSummary& out, std::string* why = nullptr);
};

}  // namespace velkor
