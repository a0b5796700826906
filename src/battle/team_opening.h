#pragma once

#include <string>

#include "catalog/build_entry.h"

namespace velkor {

// What a team-mate's opening card tells the allies.
class TeamOpening {
 public:
  // The school of the entry's card (its fork on branch 1 or 2, with temper,
  // at three stars) when one of its actions is damage or chain damage aimed
  // at an enemy; "" otherwise and for an unknown card.
  static std::string hit_school(const BuildEntry& entry);
};

}  // namespace velkor
