/*
 * Names a trio for the bracket and converts it to and from its saved form. What `to_value` writes,
 * `from_value` reads back, so the two must agree on the keys and types.
 */
#include "server/team_cup_squad.h"

namespace velkor {

TeamCupSquad TeamCupSquad::named(int number, const std::vector<std::string>& clans, std::vector<std::string> members) {
  TeamCupSquad squad;
  squad.members = std::move(members);
  // Checking the size first makes the three indexed reads valid. An empty clan never counts as
  // shared, so three clanless players get the numbered name.
  const bool shared = clans.size() == 3 && !clans[0].empty() && clans[0] == clans[1] && clans[0] == clans[2];
  squad.name = shared ? clans[0] : "Тройка " + std::to_string(number);
  return squad;
}

Value TeamCupSquad::to_value() const {
  Value names = make_array();
  for (const std::string& member : members) names.push_back(member);
  return Value{{"name", name}, {"members", std::move(names)}};
}

bool TeamCupSquad::from_value(const Value& saved, TeamCupSquad& out) {
  if (!member(saved, "name").is_string() || !member(saved, "members").is_array()) return false;
  // Filled in a local so that a bad member leaves `out` untouched.
  TeamCupSquad squad;
  squad.name = get_string(saved, "name", "");
  for (const Value& name : get_array(saved, "members")) {
    if (!name.is_string()) return false;
    squad.members.push_back(name.get<std::string>());
  }
  out = std::move(squad);
  return true;
}

}  // namespace velkor
