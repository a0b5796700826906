#pragma once

#include <string_view>

namespace velkor {

// The last killing hit on a side's hero.
struct LastHit {
  int owner = 0;  // index of the side that dealt it
  // Views of texts the duel's text table keeps.
  std::string_view key;
  std::string_view name;
  double hp_loss = 0.0;
  double amount = 0.0;  // the hit less the living guard's share
};

}  // namespace velkor
