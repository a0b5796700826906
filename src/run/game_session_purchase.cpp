/*
 * Handles what a seat does in its shop: buying an offer, seeing whether it can be bought,
 * refreshing the row and freezing it. A purchase passes all its refusals first, then pays, adds
 * the card, advances stars, settles the recipe, marks the slot sold and deals a replacement. It
 * edits a local copy of the row and writes it back near the end. Refreshing rolls a whole new row,
 * free while free refreshes last. The public calls look up the player's seat and pass it to the
 * methods that hold the rules.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool is_tier_count(int count) { return count == 2 || count == 4 || count == 6; }

}  // namespace

CommandResult GameSession::buy_offer(int index) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::slot_empty);
  return _buy_offer_for(*player, index);
}

// No gold, pool count or build entry changes until the last refusal has passed.
CommandResult GameSession::_buy_offer_for(TournamentSeat& player, int index) {
  std::vector<ShopOffer> offers = player.shop_offers;
  if (index < 0 || static_cast<std::size_t>(index) >= offers.size())
    return CommandResult::refusal(Refusal::slot_empty);
  // A copy, because the slot is overwritten and may be refilled below, while the original mystery
  // flag and cost are still needed.
  const ShopOffer offer = offers[static_cast<std::size_t>(index)];
  if (!offer.live()) return CommandResult::refusal(Refusal::card_sold);

  std::string skill_id = offer.skill_id;
  if (offer.mystery) {
    const MysteryCheck check = _mystery_check(player, offer);
    if (!check.ok) return CommandResult::refusal(check.message_code);
    // The hidden card is settled only now, by a draw from the session's rng among the ids the
    // check allows. The tests below then treat it like an open card.
    skill_id = check.ids[static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(check.ids.size()) - 1))];
  }
  const SkillRecord& skill = GameDatabase::skill(skill_id);
  if (skill.empty()) return CommandResult::refusal(Refusal::unknown_skill);
  if (school_pool(skill.school) <= 0) return CommandResult::refusal(Refusal::school_pool_empty);
  if (_owns(player, skill_id)) return CommandResult::refusal(Refusal::skill_owned);
  if (player.build.size() >= static_cast<std::size_t>(max_slots(player))) {
    return CommandResult::refusal(Refusal::no_room);
  }
  const int64_t cost = offer.cost;
  if (player.gold < cost) return CommandResult::refusal(Refusal::not_enough_gold);

  player.gold -= cost;
  // Online purchases leave the shared pool as it is.
  if (!online) shared_pool.set(skill.school, std::max(0, shared_pool.of(skill.school) - 1));
  // Taken before the card joins the build, because the message compares the state before and
  // after. The list of recipes is needed only when one was already active.
  const std::string recipe_before = GameDatabase::active_recipe(player.build, player.recipe.value_or(""));
  const std::vector<std::string> available_before =
      recipe_before.empty() ? std::vector<std::string>{} : GameDatabase::available_recipes(player.build);

  const AddResult added = _add_skill_copy(player, skill_id);
  const std::string level_up = advance_stars(player);
  // An active recipe is kept even if the new card opens another; the buyer switches with
  // set_recipe. Without one, the enlarged build decides.
  player.recipe = !recipe_before.empty() ? recipe_before
                                         : GameDatabase::active_recipe(player.build, player.recipe.value_or(""));

  ShopOffer& slot = offers[static_cast<std::size_t>(index)];
  slot.skill_id = skill_id;
  slot.sold = true;
  slot.sold_for = cost;
  // Must come before the refill, whose generator is seeded with this count; otherwise two
  // purchases from one slot in a round would draw from the same seed.
  player.shop_deals = player.shop_deals.value_or(0) + 1;
  if (!offer.mystery) _refill(player, offers, index);
  // Written back before the restocking, which works on the seat's own row.
  player.shop_offers = offers;
  _restock_locked_mystery(player);

  CommandResult result =
      CommandResult::success(_purchase_message(player, skill_id, recipe_before, available_before, level_up));
  if (player.order.value_or("") == skill_id) player.order = "";
  result.skill_id = skill_id;
  result.add = added;
  result.cost = cost;
  result.level_up = level_up;
  return result;
}

// The most important news wins: a star advance, then a first recipe, then a further recipe that
// became available, and last the plain purchase with any tier reached.
std::string GameSession::_purchase_message(const Participant& p, const std::string& skill_id,
                                           const std::string& recipe_before,
                                           const std::vector<std::string>& available_before,
                                           const std::string& level_up) {
  const SkillRecord& skill = GameDatabase::skill(skill_id);
  if (!level_up.empty()) return skill.name + "   ·   " + level_up;
  const std::string recipe = p.recipe.value_or("");
  // A recipe active before the purchase is kept by it, so the two differ only when there was none
  // and the card brought the first.
  if (recipe != recipe_before) return "Открыто сочетание «" + GameDatabase::recipe_info(recipe).name + "»";
  std::string message = "Куплено: " + skill.name;
  const int count = GameDatabase::school_counts(p.build).of(skill.school);
  // Titles belong to counts of 2, 4 and 6, so a third card of a school adds nothing here.
  if (is_tier_count(count)) message += "  ·  " + GameDatabase::school(skill.school).tier(count).title;
  if (!recipe_before.empty()) {
    for (const auto& id : GameDatabase::available_recipes(p.build)) {
      if (contains(available_before, id)) continue;
      // Replaces the purchase text instead of adding to it, and names the first new recipe along
      // with the one still in use.
      message = "Открыто «" + GameDatabase::recipe_info(id).name + "» · в бою «" +
                GameDatabase::recipe_info(recipe_before).name + "»";
      break;
    }
  }
  return message;
}

// A card is held at most once, so a second copy or an unknown id is refused with the build
// unchanged.
AddResult GameSession::_add_skill_copy(Participant& p, std::string_view skill_id) {
  if (!GameDatabase::has_skill(skill_id) || _owns(p, skill_id)) return AddResult::refused();
  BuildEntry entry;
  entry.id = std::string(skill_id);
  entry.copies = 1;
  entry.star = 1;
  entry.branch = 0;
  entry.temper = 0;
  p.build.push_back(std::move(entry));
  return AddResult::added();
}

// Only rows of three are refilled; an older five-slot row keeps its sold slot.
void GameSession::_refill(Participant& p, std::vector<ShopOffer>& offers, int slot) {
  if (offers.size() != static_cast<std::size_t>(OFFER_COUNT)) return;
  ShopOffer fresh = _replacement_offer(p, offers, slot);
  // If no card is left to deal, the sold slot stays as it is.
  if (!fresh.is_empty()) offers[static_cast<std::size_t>(slot)] = std::move(fresh);
}

ShopOffer GameSession::_replacement_offer(const Participant& p, const std::vector<ShopOffer>& offers,
                                          int slot) const {
  // The deal sees every card of the row (and every card an unsold mystery
  // card may hide) as owned, so a refill neither repeats nor gives one away.
  Participant owner;
  owner.relics = p.relics;
  owner.build = p.build;
  const auto reserve = [&owner](const std::string& id) {
    if (!id.empty() && !_owns(owner, id)) owner.build.push_back(BuildEntry{id, 1, 1, 0, 0, ""});
  };
  for (const auto& offer : offers) {
    reserve(offer.skill_id);
    if (offer.mystery && !offer.sold) {
      for (const auto& id : _skills_of_school_and_rarity(offer.school, offer.rarity)) reserve(id);
    }
  }
  SeededRng draw = _offer_rng(p, slot);
  std::vector<ShopOffer> dealt = _draw_offers(static_cast<int>(p.level), 1, owner, draw);
  return dealt.empty() ? ShopOffer{} : dealt.front();
}

// Answers for the display without changing anything. An index outside the row or an empty slot
// returns the default state with no reason given.
OfferState GameSession::offer_state(int index) const {
  const TournamentSeat& player = get_player();
  const std::vector<ShopOffer>& offers = player.shop_offers;
  OfferState state;
  if (index < 0 || static_cast<std::size_t>(index) >= offers.size()) return state;
  const ShopOffer& offer = offers[static_cast<std::size_t>(index)];
  if (offer.is_empty()) return state;
  if (offer.sold) {
    state.refuse(Refusal::offer_sold);
    return state;
  }
  if (offer.mystery) {
    const MysteryCheck check = _mystery_check(player, offer);
    state.available = check.ok;
    if (!check.ok) state.refuse(check.code);
    return state;
  }
  const SkillRecord& skill = GameDatabase::skill(offer.skill_id);
  // The first failing test gives the reason shown, so too little gold hides a full build.
  if (school_pool(skill.school) <= 0) {
    state.refuse(Refusal::offer_pool_empty);
  } else if (_owns(player, offer.skill_id)) {
    state.refuse(Refusal::offer_owned);
  } else if (player.gold < offer.cost) {
    state.refuse(Refusal::offer_no_gold);
  } else if (player.build.size() >= static_cast<std::size_t>(max_slots(player))) {
    state.refuse(Refusal::offer_no_slot);
  } else {
    state.available = true;
  }
  return state;
}

// Without the coin there is one free refresh, and the flag alone decides. With it, the counter is
// taken from COIN_REFRESHES, so one used leaves COIN_REFRESHES - 1. A set flag without a counter
// leaves none.
int64_t GameSession::free_refreshes_left(const Participant& player) {
  if (!_has_relic(player, "gambler_coin")) return player.free_reroll_used ? 0 : 1;
  if (!player.free_reroll_used) return COIN_REFRESHES;
  if (!player.free_rerolls_used) return 0;
  return COIN_REFRESHES - std::clamp<int64_t>(*player.free_rerolls_used, 1, COIN_REFRESHES);
}

int64_t GameSession::refresh_price(const Participant& player) {
  return free_refreshes_left(player) > 0 ? 0 : REFRESH_COST;
}

CommandResult GameSession::refresh_shop() {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::refresh_price, coins(REFRESH_COST));
  return _refresh_for(*player);
}

CommandResult GameSession::_refresh_for(TournamentSeat& player) {
  // Read once, before the counters change: asking again after a free refresh could give another
  // price for the message and the result.
  const int64_t price = refresh_price(player);
  if (player.gold < price) return CommandResult::refusal(Refusal::refresh_price, coins(price));
  player.gold -= price;
  if (price == 0) {
    // Reads the old flag, so it must stand before the line that sets it. The first free refresh
    // stores 1 and the next one 2.
    player.free_rerolls_used = player.free_reroll_used ? 1 + player.free_rerolls_used.value_or(1) : 1;
    player.free_reroll_used = true;
    player.free_refreshes = player.free_refreshes.value_or(0) + 1;
  }
  player.shop_offers = _roll_offers(static_cast<int>(player.level), OFFER_COUNT, player);
  player.frozen = false;
  CommandResult result = CommandResult::success(price == 0 ? "Витрина обновлена — бесплатно"
                                                           : "Витрина обновлена за " + coins(price) + " монет");
  result.cost = price;
  return result;
}

void GameSession::toggle_freeze() {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return;
  player->frozen = !player->frozen;
  // A frozen row is carried over without the ordered card, so freezing gives the order up.
  // Unfreezing does not bring it back.
  if (player->frozen) player->order = "";
}

}  // namespace velkor
