#include "shop/quick_buys.h"

namespace velkor {

OfferStamp QuickBuys::stamp(const GameSession& /*game*/, int /*slot*/) { return {}; }

bool QuickBuys::enqueue(const GameSession& /*game*/, int /*slot*/) { return false; }

int QuickBuys::position(int /*slot*/) const { return 0; }

}  // namespace velkor
