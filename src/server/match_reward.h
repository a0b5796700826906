#pragma once

#include <cstdint>
#include <optional>

#include "core/value.h"
#include "server/sky_milestone.h"

namespace velkor {

// What one seat earned in one match: experience and the month's progress.
// Empty (no reward due) for a technical loss or a table already settled.
struct MatchReward {
  bool due = false;
  int64_t xp = 0;
  bool withheld = false;  // an inactive seat: nothing earned
  bool inactive = false;
  bool mixed = false;     // a computer-filled table: half the experience
  bool cup = false;       // the cup table's bonus is included
  int64_t total_xp = 0;
  int64_t level = 1;
  bool level_up = false;
  int64_t month_xp = 0;
  std::optional<SkyMilestone> milestone;  // a sky goal reached by this match

  bool empty() const { return !due; }
  // {} when empty.
  Value to_value() const;
};

}  // namespace velkor
