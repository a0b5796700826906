/*
 * Turns a bracket match into a Value and back, leaving the caller's match untouched when the saved
 * record is refused.
 */
#include "server/team_cup_match.h"

namespace velkor {

Value TeamCupMatch::to_value() const {
  return Value{{"a", a},         {"b", b},        {"winner", winner}, {"stage", stage},
               {"rounds", Value{rounds[0], rounds[1]}}, {"bye", bye}};
}

bool TeamCupMatch::from_value(const Value& saved, TeamCupMatch& out) {
  const std::optional<int64_t> a = to_int(member(saved, "a"));
  const std::optional<int64_t> b = to_int(member(saved, "b"));
  const std::optional<int64_t> winner = to_int(member(saved, "winner"));
  const std::optional<int64_t> stage = to_int(member(saved, "stage"));
  const Value& rounds = member(saved, "rounds");
  // The numbers are checked for type but not for range, so a winner of -1, a match still playing,
  // is accepted. `bye` may be missing and then reads as false.
  if (!a || !b || !winner || !stage || !rounds.is_array() || rounds.size() != 2) return false;
  const std::optional<int64_t> won_a = to_int(rounds[0]);
  const std::optional<int64_t> won_b = to_int(rounds[1]);
  if (!won_a || !won_b) return false;
  out = TeamCupMatch{*a, *b, *winner, *stage, {*won_a, *won_b}, get_bool(saved, "bye", false)};
  return true;
}

}  // namespace velkor
