#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// Whether a seat may set a seal now, and at what price.
struct SealState {
  bool available = false;
  std::string reason;  // the refusal text, "" when available
  int64_t cost = 0;
};

}  // namespace velkor
