/*
 * Merges the rewards of one cup's records into a single reward and turns a reward into its
 * caption. The caption tests `withheld` before anything else, so cup_reward has to clear that mark
 * for a summed amount to be shown.
 */
#include "net/constellation.h"

namespace velkor {

namespace {

bool rewarded(const Value& record) {
  const Value& reward = member(record, "reward");
  return reward.is_object() && !reward.empty();
}

}  // namespace

Value Constellation::cup_reward(const Value& history, const std::string& series_id) {
  Value out = make_dict();
  if (!history.is_array()) return out;
  bool found = false;
  int64_t xp = 0;
  for (const Value& record : history) {
    if (get_string(record, "team_series", "") != series_id || !rewarded(record)) continue;
    if (!found) {
      // The first reward supplies the level and milestone notes; later records add only their xp.
      // Rewards of 0 (withheld), 30 and 20 give xp 50 marked `partial_cup`.
      out = member(record, "reward");
      found = true;
    }
    xp += get_int(member(record, "reward"), "xp", 0);
  }
  if (!found) return out;
  out["xp"] = xp;
  if (get_bool(out, "withheld", false) && xp > 0) {
    out.erase("withheld");
    out.erase("inactive");
    out["partial_cup"] = true;
  }
  return out;
}

std::string Constellation::caption(const Value& reward) {
  if (!reward.is_object() || reward.empty()) return "";
  if (get_bool(reward, "withheld", false)) return NOTHING_EARNED;
  std::string text = std::string("+").append(std::to_string(get_int(reward, "xp", 0))).append(" опыта");
  if (get_bool(reward, "level_up", false)) text += "   ·   Уровень " + std::to_string(get_int(reward, "level", 1));
  const Value& milestone = member(reward, "milestone");
  // The index counts from 0, so index 0 reads as star 1 of 3.
  if (milestone.is_object()) text += "   ·   Звезда " + std::to_string(get_int(milestone, "index", 0) + 1) + " из 3";
  if (get_bool(reward, "partial_cup", false)) text += "   ·   Часть кубка";
  return text;
}

}  // namespace velkor
