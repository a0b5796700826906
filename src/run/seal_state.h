#pragma once

#include <cstdint>
#include <string>

#include "run/refusal_reason.h"

namespace velkor {

// Whether a seat may set a seal now, and at what price.
struct SealState : RefusalReason {
  bool available = false;
  int64_t cost = 0;
};

}  // namespace velkor
