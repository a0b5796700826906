#pragma once

#include <string>
#include <vector>

namespace velkor {

// What a computer seat aims at: the schools whose cards bring the nearest
// recipe or formation closer. Empty when there is nothing to aim at.
struct SynergyTargets {
  std::vector<std::string> schools;
  // The free slots at the top level are exactly the cards still needed.
  bool must_keep_slots = false;

  bool empty() const { return schools.empty(); }
};

}  // namespace velkor
