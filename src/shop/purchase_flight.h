#pragma once

#include <cstdint>
#include <string>

#include "shop/queued_offer.h"

namespace velkor {

// The purchase that left for the server and whose answer is awaited: the
// card bought and what the table, the seat's revision, the action number and
// the deal count must read once exactly this purchase went through.
struct PurchaseFlight {
  QueuedOffer card;
  std::string table;
  int64_t turn = 0;
  int64_t seat = -1;
  int round = 0;
  int64_t n = 0;
  int64_t rev = 0;
  int64_t deal = 0;

  bool empty() const { return card.empty(); }
};

}  // namespace velkor
