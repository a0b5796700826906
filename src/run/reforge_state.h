#pragma once

#include <cstdint>
#include <string>

#include "run/refusal_reason.h"

namespace velkor {

// Whether a three-star card can switch to a fork now.
struct ReforgeState : RefusalReason {
  bool available = false;
  int64_t cost = 2;
  int64_t branch = 0;  // the target fork
  std::string echo;    // the target fork's echo school, "" when none
};

}  // namespace velkor
