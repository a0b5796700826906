#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// Match rewards as the players read them: the caption under a result, and
// the reward of a whole team cup gathered from the account's history.
class Constellation {
 public:
  static constexpr const char* NOTHING_EARNED = "Без действий   ·   0 опыта";

  // A copy of the reward of the cup's first rewarded record, with the `xp` of
  // its other rewarded records added; a withheld reward that sums above 0
  // becomes a `partial_cup` one. {} when no record of the cup has a reward.
  static Value cup_reward(const Value& history, const std::string& series_id);
  // "+%d опыта" and its notes, or "Без действий   ·   0 опыта" for a
  // withheld reward; "" for no reward.
  static std::string caption(const Value& reward);
};

}  // namespace velkor
