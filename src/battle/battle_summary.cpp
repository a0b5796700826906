#include "battle/battle_summary.h"

namespace velkor {

namespace {

Value moments_value(const std::vector<BattleMoment>& moments) {
  Value array = make_array();
  for (const auto& moment : moments) array.push_back(moment.to_value());
  return array;
}

}  // namespace

Value BattleSummary::to_value() const {
  Value record = make_dict();
  record["winner_side"] = winner_side;
  record["moments"] = moments_value(moments);
  record["reason"] = reason;
  record["journal"] = moments_value(journal);
  record["winner_survivors"] = winner_survivors;
  record["loser_survivors"] = loser_survivors;
  record["duration"] = duration;
  record["finished"] = finished;
  Value side_records = make_array();
  for (const auto& side : sides) side_records.push_back(side.to_value());
  record["sides"] = std::move(side_records);
  record["left"] = left;
  record["right"] = right;
  record["left_hero"] = left_hero;
  record["right_hero"] = right_hero;
  if (my_side) record["my_side"] = *my_side;
  return record;
}

}  // namespace velkor
