#pragma once

#include <cstdint>
#include <string>

#include "run/refusal_reason.h"

namespace velkor {

// Whether a shop offer can replace an owned card now.
struct ReplacementState : RefusalReason {
  bool available = false;
  int64_t cost = 0;  // the offer's cost; -1 when it has none, 0 for an empty or unknown slot
};

}  // namespace velkor
