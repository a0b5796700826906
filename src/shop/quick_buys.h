#pragma once

#include <vector>

#include "core/value.h"
#include "shop/offer_stamp.h"
#include "shop/queued_offer.h"

namespace velkor {

class GameSession;

// The queue of purchases clicked while an online answer is pending: the one
// in flight, those waiting in click order, and the slots already sent in
// this chain.
class QuickBuys {
 public:
  Value flight = make_dict();
  std::vector<QueuedOffer> waiting;
  std::vector<int> used;

  static QueuedOffer offer(const GameSession& game, int slot);
  static OfferStamp stamp(const GameSession& game, int slot);
  void clear();
  void begin(const GameSession& game, int slot, const Value& state);
  bool available(const GameSession& game, int slot) const;
  int position(int slot) const;
  bool enqueue(const GameSession& game, int slot);
  bool matches_receipt(const GameSession& game, const Value& state, const Value& reply) const;
};

}  // namespace velkor
