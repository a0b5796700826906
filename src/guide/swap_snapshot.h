#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// What the replace page quoted: the seat and the offer as they stood when the
// page was built, so that a press can tell whether anything changed since.
struct SwapSnapshot {
  std::string key;   // the offered card
  int slot = -1;     // its shop slot
  Value seat;        // the seat's build and gold at the quote
};

}  // namespace velkor
