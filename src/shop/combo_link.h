#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// A team-mate's card whose hit school forms a joint strike with a card of the
// player.
struct ComboLink {
  int64_t pid = -1;    // the team-mate's seat
  std::string school;  // the hit school of the team-mate's card
  std::string hero;    // the team-mate's hero id
  std::string name;    // the joint strike's name
  std::string skill;   // the team-mate's card id
  std::string hint;    // the tooltip: name and the strike's window

  bool empty() const { return skill.empty(); }
};

}  // namespace velkor
