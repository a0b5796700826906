#pragma once

#include <vector>

#include "core/value.h"
#include "shop/offer_stamp.h"
#include "shop/purchase_flight.h"
#include "shop/queued_offer.h"

namespace velkor {

class GameSession;

// The queue of purchases clicked while an online answer is pending: the one
// in flight, those waiting in click order, and the slots already sent in
// this chain. Pure logic over the session and the wire records: the next
// offer leaves only when the answer to the previous one matched it exactly,
// and dropping the queue never undoes what the server already did.
class QuickBuys {
 public:
  PurchaseFlight flight;
  std::vector<QueuedOffer> waiting;
  std::vector<int> used;

  static QueuedOffer offer(const GameSession& game, int slot);
  static OfferStamp stamp(const GameSession& game, int slot);
  void clear();
  // Starts the flight of a purchase that just left, with the match snapshot
  // of that moment; a mystery or unavailable offer clears the whole queue.
  void begin(const GameSession& game, int slot, const Value& state);
  bool available(const GameSession& game, int slot) const;
  // The slot's place among the waiting offers from 1; 0 when not waiting.
  int position(int slot) const;
  bool enqueue(const GameSession& game, int slot);
  // Whether `reply` (a card verdict) answers exactly the flight, judged on
  // the snapshot that brought it and the session mirrored from it.
  bool matches_receipt(const GameSession& game, const Value& state, const Value& reply) const;
};

}  // namespace velkor
