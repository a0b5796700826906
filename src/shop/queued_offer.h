#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// The offer of one shop slot as the buy queue sees it; empty (slot -1) when
// the slot is out of range, empty or sold.
struct QueuedOffer {
  int slot = -1;
  std::string id;      // the skill id, "?" for a mystery offer
  int64_t price = -1;  // the offer's cost, -1 when it has none
  std::string school;
  int rarity = 0;
  bool ordered = false;

  bool empty() const { return slot < 0; }
  friend bool operator==(const QueuedOffer&, const QueuedOffer&) = default;
};

}  // namespace velkor
