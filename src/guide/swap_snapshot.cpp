/*
 * Takes a comparable copy of the session and seat values a quote rests on; `take` reads the offer
 * through `current_offer`, which also stands alone as a check of one slot.
 */
#include "guide/swap_snapshot.h"

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

std::optional<ShopOffer> SwapSnapshot::current_offer(const GameSession* game, int slot, std::string_view key) {
  if (game == nullptr || slot < 0) return std::nullopt;
  const std::vector<ShopOffer> offers = game->get_player().shop_offers;
  if (static_cast<std::size_t>(slot) >= offers.size()) return std::nullopt;
  const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
  // A mystery card that is already sold passes this test; an unsold one is treated like a wrong
  // key, so its identity does not leak out.
  if ((offer.mystery && !offer.sold) || offer.skill_id != key) return std::nullopt;
  return offer;
}

SwapSnapshot SwapSnapshot::take(const GameSession& game, int slot, std::string_view key) {
  const TournamentSeat& seat = game.get_player();
  SwapSnapshot shot;
  shot.held = true;
  shot.gold = seat.gold;
  shot.build = seat.build;
  shot.round = game.round;
  shot.level = seat.level;
  // An unset deal and a deal of 0 compare as equal.
  shot.deal = seat.shop_deals.value_or(0);
  shot.owner = game.player_id;
  shot.slot = slot;
  shot.schools = game.active_schools;
  shot.finished = game.round_finished;
  // Holds the database's answer for this build, so a build change can show up here as well.
  shot.recipe = GameDatabase::active_recipe(seat.build, seat.recipe.value_or(""));
  shot.first_move = seat.first_move;
  shot.first_ritual = seat.first_ritual;
  shot.relics = seat.relics;
  shot.path = seat.path;
  shot.offer = current_offer(&game, slot, key);
  return shot;
}

}  // namespace velkor
