/*
 * Writes a reward as a dictionary whose keys depend on the case: a withheld one stops after `xp`,
 * `withheld` and `inactive`, and `milestone` appears only when set.
 */
#include "server/match_reward.h"

namespace velkor {

Value MatchReward::to_value() const {
  Value out = make_dict();
  if (!due) return out;
  out["xp"] = xp;
  if (withheld) {
    out["withheld"] = true;
    out["inactive"] = inactive;
    return out;
  }
  out["total_xp"] = total_xp;
  out["level"] = level;
  out["level_up"] = level_up;
  out["month_xp"] = month_xp;
  out["mixed"] = mixed;
  out["cup"] = cup;
  if (milestone) out["milestone"] = milestone->to_value();
  return out;
}

}  // namespace velkor
