#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// Whether a three-star card can switch to a fork now.
struct ReforgeState {
  bool available = false;
  std::string reason;
  int64_t cost = 2;
  int64_t branch = 0;  // the target fork
  std::string echo;    // the target fork's echo school, "" when none
};

}  // namespace velkor
