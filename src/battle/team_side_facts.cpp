/*
 * Adds a side's team facts to its summary record and reads them back from there, the keys lying
 * flat beside the side's own. Reading checks every type before it takes a value out, so the
 * conversions at the end meet only values of the right kind.
 */
#include "battle/team_side_facts.h"

namespace velkor {

// Sets only its own keys and leaves the rest of the record alone; a key already there under one of
// these names is replaced.
void TeamSideFacts::write_into(Value& side) const {
  side["team"] = team;
  side["kills"] = kills;
  side["assists"] = assists;
  side["aid"] = aid;
  side["support_actions"] = support_actions;
  side["hero_absorbed"] = hero_absorbed;
  side["hero_restored"] = hero_restored;
  side["absent"] = absent;
}

Error TeamSideFacts::from_value(const Value& side, TeamSideFacts& out, std::string* why) {
  // The lookups by name below need an object, so this comes first.
  if (!side.is_object()) return refuse_read(why, "team side: not an object");
  const auto integer = [&side](const char* name) { return side.contains(name) && side[name].is_number_integer(); };
  // Looser than the test for integers: an amount may be written whole or with a fraction, so 3 and
  // 3.5 both pass.
  const auto number = [&side](const char* name) { return side.contains(name) && side[name].is_number(); };
  if (!integer("team") || !integer("kills") || !integer("assists") || !integer("support_actions")) {
    return refuse_read(why, "team side: team, kills, assists and support_actions must be integers");
  }
  if (!number("aid") || !number("hero_absorbed") || !number("hero_restored")) {
    return refuse_read(why, "team side: aid, hero_absorbed and hero_restored must be numbers");
  }
  if (!side.contains("absent") || !side["absent"].is_boolean()) return refuse_read(why, "team side: absent must be a flag");
  const int team = side["team"].get<int>();
  // Other code divides the seats into two teams by this number, so a value such as 2 is refused
  // here.
  if (team != 0 && team != 1) return refuse_read(why, "team side: team must be 0 or 1");
  TeamSideFacts facts;
  facts.team = team;
  facts.kills = side["kills"].get<int>();
  facts.assists = side["assists"].get<int>();
  facts.aid = side["aid"].get<double>();
  facts.support_actions = side["support_actions"].get<int>();
  facts.hero_absorbed = side["hero_absorbed"].get<double>();
  facts.hero_restored = side["hero_restored"].get<double>();
  facts.absent = side["absent"].get<bool>();
  out = facts;
  return Error::ok;
}

}  // namespace velkor
