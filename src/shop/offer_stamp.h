#pragma once

#include <cstdint>

#include "shop/queued_offer.h"

namespace velkor {

// What an offer card showed when it was drawn: the offer, the seat's deal
// count, the round and the seat. A buy from a card whose stamp no longer
// matches the slot is refused. An empty stamp is "no stamp passed".
struct OfferStamp {
  QueuedOffer offer;
  int64_t deal = 0;
  int round = 0;
  int64_t seat = -1;
  bool taken = false;  // made by QuickBuys::stamp

  bool empty() const { return !taken; }
  friend bool operator==(const OfferStamp&, const OfferStamp&) = default;
};

}  // namespace velkor
