/*
 * Lays the team facts over the duel summary's own value instead of nesting it, so one record
 * serves both. Writing starts from the duel's value and adds to its sides; reading lets the duel
 * summary and the team facts each pick their keys from the same value.
 */
#include "battle/team_battle_summary.h"

#include "battle/field_reader.h"

namespace velkor {

Value TeamBattleSummary::to_value() const {
  Value value = battle.to_value();
  Value& sides = value["sides"];
  // Bounded by both lists, because a summary whose battle holds fewer than six sides has no record
  // for the remaining facts.
  for (std::size_t i = 0; i < team_sides.size() && i < sides.size(); ++i) team_sides[i].write_into(sides[i]);
  value["winner_team"] = winner_team;
  value["winner_survivors"] = winner_survivors;
  Value list = Value::array();
  for (const FallRecord& fall : falls) list.push_back(fall.to_value());
  value["falls"] = std::move(list);
  return value;
}

Error TeamBattleSummary::from_value(const Value& value, TeamBattleSummary& out, std::string* why) {
  TeamBattleSummary summary;
  if (const Error error = BattleSummary::from_value(value, summary.battle, why); error != Error::ok) return error;
  // Must come before the loop, which indexes the value's sides by the six team facts.
  if (summary.battle.sides.size() != summary.team_sides.size()) return refuse_read(why, "team summary: not six sides");
  for (std::size_t i = 0; i < summary.team_sides.size(); ++i) {
    if (const Error error = TeamSideFacts::from_value(value["sides"][i], summary.team_sides[i], why);
        error != Error::ok) {
      return error;
    }
  }
  FieldReader reader(value, "team summary");
  reader.read("winner_team", summary.winner_team).read("winner_survivors", summary.winner_survivors);
  // -1 stands for no winning team, so -1, 0 and 1 pass.
  if (reader.ok() && (summary.winner_team < -1 || summary.winner_team > 1)) reader.fail("winner_team out of range");
  if (!reader.ok()) return reader.result(why);
  // An empty list passes and gives a summary without falls.
  if (!value.contains("falls") || !value["falls"].is_array()) return refuse_read(why, "team summary: falls missing");
  for (const Value& item : value["falls"]) {
    FallRecord fall;
    if (const Error error = FallRecord::from_value(item, fall, why); error != Error::ok) return error;
    summary.falls.push_back(std::move(fall));
  }
  out = std::move(summary);
  return Error::ok;
}

}  // namespace velkor
