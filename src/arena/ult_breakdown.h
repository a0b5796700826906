#pragma once

#include <vector>

#include "arena/short_text.h"

namespace velkor {

// What an ultimate did, in numbers, for the spell ribbons: who it struck,
// the HP they lost, what shields soaked, and the text parts after the damage.
struct UltBreakdown {
  std::vector<int> heroes;  // side (seat) index of each hero struck
  int pets = 0;             // non-hero targets, living guards included
  double hero_loss = 0.0;
  double pet_loss = 0.0;    // summons' loss, guards' shares included
  double absorbed = 0.0;    // soaked by shields, the guards' included
  int hits = 0;
  int heal = 0;
  int shield = 0;
  std::vector<ShortText<64>> extra;  // text parts after the damage part, kept inline
};

}  // namespace velkor
