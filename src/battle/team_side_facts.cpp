#include "battle/team_side_facts.h"

namespace velkor {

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

}  // namespace velkor
