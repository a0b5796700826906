#pragma once

#include <string>
#include <vector>

#include "battle/participant.h"

namespace velkor::test {

// Eight schools in play, for the hero numbers of seats built by hand.
inline const std::vector<std::string> HERO_SCHOOLS{"fire",  "ice",       "poison", "shadow",
                                                   "light", "lightning", "necro",  "blood"};

// A bare seat: the hero at a level, nothing owned.
inline Participant seat(std::string hero, int64_t level = 1) {
  Participant p;
  p.hero_id = std::move(hero);
  p.level = level;
  return p;
}

}  // namespace velkor::test
