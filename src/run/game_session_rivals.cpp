/*
 * Plays the shop turn of the rivals still in the tournament, one seat after another. _ai_prepare
 * runs the turn: seal, shop, level, purchases, perhaps a second level attempt, then upgrades,
 * awakening and an order. The seats share the run generator and the school stock, so their order
 * affects what later seats get. Gold passes from step to step, and a budget for upgrades is worked
 * out once the buying is over.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "core/value_hash.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

// The cheapest card (rarity 1) less the mystery discount: below this a
// rival cannot buy anything.
constexpr int64_t CHEAPEST_CARD = 2;
constexpr int64_t PAID_REFRESHES_PER_TURN = 2;
// Gold a refresh must leave for at least the cheapest card.
constexpr int64_t REFRESH_MARGIN = 2;
// The base income of the next round, which the upgrade budget counts on.
constexpr int64_t NEXT_INCOME = 5;
constexpr int EARLY_ROUNDS = 3;  // rounds in which most styles upgrade once

bool build_full(const Participant& p) { return p.build.size() >= static_cast<std::size_t>(GameSession::max_slots(p)); }

}  // namespace

void GameSession::_play_rival_turns() {
  for (auto& seat : participants) {
    if (seat.id != player_id && !seat.eliminated) _ai_prepare(seat);
  }
}

void GameSession::_ai_prepare(TournamentSeat& p) {
  if (round >= SEAL_ROUND && p.seal.empty()) _set_seal_for(p, bot_seal(rng.seed(), p.id));
  // A copy, to which style refers for the rest of the turn.
  const AiProfile profile = p.profile;
  const std::string& style = profile.style;

  _prepare_shop_for(p);
  _maybe_ai_level(p, profile, style);
  _ai_purchases(p, profile, style);
  // A second attempt once purchases have filled the build, with looser conditions through the
  // forced flag.
  if (build_full(p) && p.level < GameDatabase::MAX_LEVEL) _maybe_ai_level(p, profile, style, true);

  if (style == "synergy") {
    const std::vector<std::string> available = GameDatabase::available_recipes(p.build);
    if (!available.empty() && GameDatabase::has_recipe(available.front())) p.recipe = available.front();
  }

  int64_t budget = p.gold;
  if (build_full(p) && p.level < GameDatabase::MAX_LEVEL) {
    // Holds back what the next promotion costs beyond the coming income. With 20 gold and a price
    // of 12, 7 is held and 13 may go on upgrades; a price of 5 or less holds back nothing.
    budget -= std::max<int64_t>(0, promotion_price(p) - NEXT_INCOME);
  }
  _ai_upgrades(p, budget, style);

  // The low bit of the hash gives awakening 1 or 2, with no draw from the generator.
  if (may_awaken(p)) p.awakening = 1 + (ValueHash::of({rng.seed(), p.id, "awakening"}) & 1);
  // Comes after the purchases and levelling, because the order depends on the free slots, the
  // cards owned and the level reached.
  _ai_order(p, style);
  p.shop_offers = {};
}

int64_t GameSession::_ai_planned_buys(const Participant& p, const AiProfile& profile) const {
  int64_t planned = profile.buys + (round >= 5 ? 1 : 0);
  // Applied before the tempo bonus and after the one for round 5. A tempo rival with buys 2 plans
  // 4 purchases from round 5 on, while a greedy one short of its reserve plans at most 1.
  if (profile.style == "greed" && p.gold < profile.reserve) planned = std::min<int64_t>(planned, 1);
  if (profile.style == "tempo") planned += 1;
  return planned;
}

void GameSession::_ai_purchases(TournamentSeat& p, const AiProfile& profile, std::string_view style) {
  (void)style;
  const std::string hero_school = hero_of(p).school;
  int64_t planned = _ai_planned_buys(p, profile);
  int64_t paid_refreshes = 0;
  while (planned > 0 && p.gold >= CHEAPEST_CARD - MYSTERY_DISCOUNT) {
    const int slot = _ai_choose_offer(p, p.shop_offers, profile, profile.preferred, hero_school);
    if (slot >= 0) {
      // A failed purchase ends the buying, which keeps the loop from trying the same offer again
      // and again.
      if (!_buy_offer_for(p, slot).ok) break;
      --planned;
      continue;
    }
    if (build_full(p)) break;
    const int64_t price = refresh_price(p);
    const bool cards_left =
        std::any_of(active_schools.begin(), active_schools.end(), [this](const std::string& s) { return school_pool(s) > 0; });
    if (p.gold < price + REFRESH_MARGIN || !cards_left) break;
    if (price > 0) {
      // A paid refresh must also leave the reserve untouched: at price 1 and reserve 5 it takes at
      // least 8 gold.
      if (paid_refreshes >= PAID_REFRESHES_PER_TURN || p.gold < price + REFRESH_MARGIN + profile.reserve) break;
      // Drawn only for a paid refresh that passed the limits above; free refreshes use no draw.
      if (!(rng.randf() < profile.reroll)) break;
      ++paid_refreshes;
    }
    if (!_refresh_for(p).ok) break;
  }
}

void GameSession::_ai_upgrades(Participant& p, int64_t budget, std::string_view style) {
  const auto n = static_cast<int64_t>(p.build.size());
  for (int64_t k = 0; k < n; ++k) {
    // The starting card shifts with round and seat. In round 2, seat 3 with four cards begins at 5
    // % 4 = 1 and goes on to 2, 3 and 0. An empty build never reaches the modulo. The entry is
    // copied because _improve_for works on the same build.
    const BuildEntry entry = p.build[static_cast<std::size_t>((round + p.id + k) % n)];
    const int64_t price = skill_price(p, entry.id);
    if (price < 1 || price > budget) continue;
    // A one-star card takes choice 0; higher stars take 1 when the sum is even and 2 when it is
    // odd.
    const int64_t choice = entry.star == 1 ? 0 : 1 + ((k + p.id + round) % 2);
    if (!_improve_for(p, entry.id + ":" + std::to_string(choice)).ok) continue;
    budget -= price;
    // Counts successful upgrades alone, since cards that are too dear or refused have already
    // moved on to the next one.
    if (round <= EARLY_ROUNDS && style != "tempo") break;
  }
  // What is left goes on tempering, cheapest first, until bot_temper finds nothing within the
  // budget.
  while (budget >= TEMPER_BASE_COST) {
    const std::string ticket = bot_temper(p, budget);
    if (ticket.empty()) break;
    const CommandResult tempered = _temper_for(p, ticket);
    if (!tempered.ok) break;
    budget -= tempered.cost.value_or(0);
  }
}

bool GameSession::_maybe_ai_level(Participant& p, const AiProfile& profile, std::string_view style, bool forced) {
  if (p.level >= GameDatabase::MAX_LEVEL) return false;
  const int64_t price = promotion_price(p);
  const int64_t gold = p.gold;
  if (price < 0 || gold < price) return false;
  const int64_t level = p.level;
  const auto owned = static_cast<int64_t>(p.build.size());
  const int64_t slots = max_slots(p);
  const int64_t reserve = profile.reserve;

  bool wants = false;
  if (style == "tempo") {
    // Each style asks for some gold beyond the price. At price 8, tempo needs 10 and is done at
    // level 4, necro needs 12 and up to three cards, and greed with reserve 5 needs 21 unless
    // forced.
    wants = level < 4 && gold >= price + 2;
  } else if (style == "greed") {
    wants = gold >= price + reserve + 8 || (forced && gold >= price);
  } else if (style == "synergy") {
    wants = owned >= slots - 1 && gold >= price + 1;
  } else if (style == "necro") {
    wants = owned >= std::min<int64_t>(3, slots) && gold >= price + 4;
  } else if (style == "hunter") {
    wants = level <= 2 || (owned >= slots && gold >= price + 2);
  } else {
    wants = owned >= slots && gold >= price + 2;
  }
  // When forced, a full build at level 4 or below is enough reason to promote; above that the
  // style's own condition still decides.
  if (forced) wants = gold >= price && (wants || level <= 4);
  if (!wants || !_upgrade_for(p).ok) return false;
  // The path is picked once, when level 3 is reached: 1 for an even seat id, 2 for an odd one.
  if (p.level >= 3 && p.path == 0) choose_path(p, 1 + (p.id % 2));
  return true;
}

}  // namespace velkor
