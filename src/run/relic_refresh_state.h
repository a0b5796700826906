#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/refusal_reason.h"

namespace velkor {

// The relic draft's refresh as the sheet shows it. The tickets are made from
// this state: a refresh sent with a ticket of an earlier state is refused.
struct RelicRefreshState : RefusalReason {
  bool available = false;
  int64_t left = 0;   // refreshes left, 0 to 2
  int64_t cost = -1;  // price of the next refresh, -1 when none is left
  std::string ticket;             // "<used>:<first relic>", "" without a draft
  std::vector<std::string> keep;  // "<ticket>:<slot>:<relic>", only for a paid refresh of a full draft
};

}  // namespace velkor
