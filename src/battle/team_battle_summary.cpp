#include "battle/team_battle_summary.h"

namespace velkor {

Value TeamBattleSummary::to_value() const {
  Value value = battle.to_value();
  Value& sides = value["sides"];
  for (std::size_t i = 0; i < team_sides.size() && i < sides.size(); ++i) team_sides[i].write_into(sides[i]);
  value["winner_team"] = winner_team;
  value["winner_survivors"] = winner_survivors;
  Value list = Value::array();
  for (const FallRecord& fall : falls) list.push_back(fall.to_value());
  value["falls"] = std::move(list);
  return value;
}

}  // namespace velkor
