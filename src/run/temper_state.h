#pragma once

#include <cstdint>
#include <string>

#include "run/refusal_reason.h"

namespace velkor {

// Whether a three-star card can be tempered now. `value` is the ticket
// ("<card id>:<rank>") the temper command must be given back, so a command
// sent from a sheet that shows an older rank is refused.
struct TemperState : RefusalReason {
  bool available = false;
  int64_t cost = 0;
  int64_t rank = 0;  // the card's current temper rank
  std::string value;
};

}  // namespace velkor
