/*
 * Follows a chain of shop purchases by comparing snapshots. `begin` notes the match as it stands
 * and stores its counters one step ahead; `available` and `enqueue` then admit further slots while
 * the session still looks as it did, and `matches_receipt` holds the answer against the stored
 * values. Slots pile up in `used` over the chain until `clear`. Taking a card off `waiting` is
 * left to the caller, as a successful `begin` does not touch it.
 */
#include "shop/quick_buys.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

int64_t deals_of(const Participant& p) { return p.shop_deals.value_or(0); }

// Needs a known id and a price, two of the values `matches_receipt` later compares; a price of 0
// still qualifies.
bool buyable(const QueuedOffer& card) { return !card.empty() && card.id != "?" && !card.id.empty() && card.price >= 0; }

}  // namespace

QueuedOffer QuickBuys::offer(const GameSession& game, int slot) {
  const auto offers = game.get_player().shop_offers;
  if (slot < 0 || slot >= static_cast<int>(offers.size())) return {};
  const ShopOffer& shown = offers[static_cast<std::size_t>(slot)];
  if (shown.sold || (shown.skill_id.empty() && !shown.mystery)) return {};
  QueuedOffer card;
  card.slot = slot;
  card.id = shown.mystery ? "?" : shown.skill_id;
  card.price = shown.cost;
  card.school = shown.school;
  // A mystery keeps the offer's own rarity, so the card behind the "?" is not given away;
  // `has_skill` guards the catalog lookup.
  card.rarity = shown.mystery || !GameDatabase::has_skill(shown.skill_id)
                    ? shown.rarity
                    : static_cast<int>(GameDatabase::skill(shown.skill_id).rarity);
  card.ordered = shown.ordered.value_or(false);
  return card;
}

OfferStamp QuickBuys::stamp(const GameSession& game, int slot) {
  OfferStamp made;
  made.offer = offer(game, slot);
  made.deal = deals_of(game.get_player());
  made.round = game.round;
  made.seat = game.player_id;
  made.taken = true;
  return made;
}

void QuickBuys::clear() {
  flight = {};
  waiting.clear();
  used.clear();
}

void QuickBuys::begin(const GameSession& game, int slot, const Value& state) {
  const QueuedOffer card = offer(game, slot);
  if (!buyable(card) || !game.offer_state(slot).available) {
    clear();
    return;
  }
  used.push_back(slot);
  flight.card = card;
  flight.table = get_string(state, "id", "");
  flight.turn = get_int(state, "turn", 0);
  flight.seat = game.player_id;
  flight.round = game.round;
  // Counters are stored as the answer should show them: with n 4 and rev 9 in `state`, the flight
  // expects 5 and 10.
  flight.n = get_int(state, "n", 0) + 1;
  flight.rev = get_int(state, "rev", 0) + 1;
  flight.deal = deals_of(game.get_player()) + 1;
}

bool QuickBuys::available(const GameSession& game, int slot) const {
  if (flight.empty()) return false;
  if (std::find(used.begin(), used.end(), slot) != used.end() || position(slot) > 0) return false;
  if (game.player_id != flight.seat || game.round != flight.round) return false;
  // Holds until the purchase lands: with 2 deals at `begin` the flight expects 3, and 2 + 1
  // matches. Once the session counts 3, further slots are refused until the next `begin`.
  if (deals_of(game.get_player()) + 1 != flight.deal) return false;
  return buyable(offer(game, slot)) && game.offer_state(slot).available;
}

int QuickBuys::position(int slot) const {
  const auto found =
      std::find_if(waiting.begin(), waiting.end(), [slot](const QueuedOffer& card) { return card.slot == slot; });
  return found == waiting.end() ? 0 : static_cast<int>(found - waiting.begin()) + 1;
}

bool QuickBuys::enqueue(const GameSession& game, int slot) {
  if (!available(game, slot)) return false;
  waiting.push_back(offer(game, slot));
  return true;
}

bool QuickBuys::matches_receipt(const GameSession& game, const Value& state, const Value& reply) const {
  if (flight.empty() || !get_bool(reply, "ok", false)) return false;
  // A missing turn reads as -1 here but as 0 in `begin`, so a gap does not pass for a match.
  if (get_string(state, "id", "") != flight.table || get_int(state, "turn", -1) != flight.turn ||
      get_int(state, "player_id", -1) != flight.seat) {
    return false;
  }
  if (game.round != flight.round || get_int(state, "rev", -1) != flight.rev || get_int(state, "n", -1) != flight.n) {
    return false;
  }
  if (get_string(reply, "verb", "") != "buy" || get_int(reply, "slot", -1) != flight.card.slot) return false;
  const std::string receipt = flight.table + "/" + std::to_string(flight.seat) + "/" + std::to_string(flight.n);
  if (get_string(reply, "receipt", "") != receipt) return false;
  if (get_string(reply, "skill_id", "") != flight.card.id || get_int(reply, "cost", -1) != flight.card.price) {
    return false;
  }
  // The session must already mirror `state` at this point: the deal has to be counted and the
  // bought card present in the build.
  const TournamentSeat& player = game.get_player();
  return deals_of(player) == flight.deal && GameSession::find_build_entry(player, flight.card.id).has_value();
}

}  // namespace velkor
