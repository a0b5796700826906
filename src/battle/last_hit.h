#pragma once

#include <string>

namespace velkor {

// The last killing hit on a side's hero.
struct LastHit {
  int owner = 0;  // index of the side that dealt it
  std::string key;
  std::string name;
  double hp_loss = 0.0;
  double amount = 0.0;  // the hit less the living guard's share
};

}  // namespace velkor
