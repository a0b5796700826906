/*
 * Places a hidden card in a shop row, checks whether it can be bought and swaps it out once the
 * build can hold no more cards. Dealing and buying use the same candidate list, but the check
 * recounts it against the current build and row, so an offer that was valid when dealt can be
 * refused later.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

// A mystery card needs at least this many cards it could turn out to be.
constexpr std::size_t MYSTERY_CHOICES = 2;
constexpr std::size_t FULL_ROW = 3;
constexpr std::size_t LEGACY_ROW = 5;

// The build holds as many cards as the top level allows.
bool build_at_top(const Participant& p) {
  return p.build.size() >= static_cast<std::size_t>(GameDatabase::slots_for_level(GameDatabase::MAX_LEVEL));
}

}  // namespace

std::vector<std::string> GameSession::mystery_candidates(const Participant& owner, std::string_view school,
                                                         int rarity, const std::vector<ShopOffer>& visible) const {
  std::vector<std::string> ids;
  for (const auto& id : _skills_of_school_and_rarity(school, rarity)) {
    // Owned cards and cards still openly on sale are left out. A sold or empty offer does not
    // block its card.
    if (_owns(owner, id)) continue;
    const bool shown = std::any_of(visible.begin(), visible.end(), [&id](const ShopOffer& offer) {
      return !offer.sold && !offer.is_empty() && offer.skill_id == id;
    });
    if (!shown) ids.push_back(id);
  }
  return ids;
}

MysteryCheck GameSession::_mystery_check(const TournamentSeat& owner, const ShopOffer& offer) const {
  MysteryCheck check;
  const auto refuse = [&check](Refusal mark, Refusal why) {
    check.refuse(mark, why);
    return check;
  };
  if (!_is_active(offer.school) || school_pool(offer.school) <= 0) {
    return refuse(Refusal::offer_pool_empty, Refusal::school_pool_empty);
  }
  // Uses the slots of the current level, whereas dealing looks at the top level, so a hidden card
  // can appear before there is room to take it.
  if (owner.build.size() >= static_cast<std::size_t>(max_slots(owner))) {
    return refuse(Refusal::offer_no_slot, Refusal::mystery_needs_room);
  }
  std::vector<std::string> ids = mystery_candidates(owner, offer.school, offer.rarity, owner.shop_offers);
  // The stored cost must still match the rarity's price less the discount, otherwise the offer is
  // turned down even with enough candidates.
  if (ids.size() < MYSTERY_CHOICES || offer.cost != GameDatabase::rarity_price(offer.rarity) - MYSTERY_DISCOUNT) {
    return refuse(Refusal::offer_no_choice, Refusal::mystery_too_few_cards);
  }
  if (owner.gold < offer.cost) return refuse(Refusal::offer_no_gold, Refusal::not_enough_gold);
  check.ok = true;
  check.ids = std::move(ids);
  return check;
}

void GameSession::_deal_mystery(Participant& owner, std::vector<ShopOffer>& offers, bool carry) {
  const bool mystery_round = std::find(MYSTERY_ROUNDS.begin(), MYSTERY_ROUNDS.end(), round) != MYSTERY_ROUNDS.end();
  if (!mystery_round || owner.mystery_round == round || (offers.size() != FULL_ROW && offers.size() != LEGACY_ROW) ||
      build_at_top(owner)) {
    return;
  }

  std::vector<int64_t> slots;
  for (std::size_t index = 0; index < offers.size(); ++index) {
    const ShopOffer& offer = offers[index];
    // With carry on, live offers keep their places and only the remaining slots are open to the
    // hidden card.
    if (carry && offer.live()) {
      if (offer.mystery) return;  // the kept row already hides a card
      continue;
    }
    const bool last = index + 1 == offers.size();
    // The last slot is open only in a carried row and only if it is not an order. A fresh row of 3
    // therefore offers slots 0 and 1.
    if (last && (!carry || offer.is_ordered())) continue;
    if (offer.mystery && offer.sold) {
      // A sold hidden card gives its place to the next one, overriding the slots collected so far.
      slots = {static_cast<int64_t>(index)};
      break;
    }
    slots.push_back(static_cast<int64_t>(index));
  }
  if (slots.empty()) return;

  const std::array<double, 4> odds = shop_odds(static_cast<int>(owner.level), owner);
  std::vector<int> rarities;
  std::vector<double> weights;
  std::vector<std::vector<std::string>> eligible;
  for (int rarity = 1; rarity <= 4; ++rarity) {
    std::vector<std::string> schools;
    for (const auto& school : active_schools) {
      if (school_pool(school) > 0 && mystery_candidates(owner, school, rarity, offers).size() >= MYSTERY_CHOICES) {
        schools.push_back(school);
      }
    }
    const double weight = odds[static_cast<std::size_t>(rarity - 1)];
    // Rarities with no usable school or no positive odds are dropped, and the draw uses the
    // weights that remain. The three lists grow together, so one index fits all: with only
    // rarities 2 and 4 left, index 1 means rarity 4.
    if (schools.empty() || !(weight > 0.0)) continue;
    rarities.push_back(rarity);
    weights.push_back(weight);
    eligible.push_back(std::move(schools));
  }
  if (rarities.empty()) return;

  // A negative result from the draw falls back to the first remaining rarity.
  const auto picked = static_cast<std::size_t>(std::max<int64_t>(0, rng.rand_weighted(weights)));
  const std::string school = _weighted_available_school(eligible[picked]);
  const auto slot = slots[static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(slots.size()) - 1))];
  const int rarity = rarities[picked];
  offers[static_cast<std::size_t>(slot)] =
      ShopOffer::hidden(school, rarity, GameDatabase::rarity_price(rarity) - MYSTERY_DISCOUNT);
  // Marked only after a card is placed, so an attempt that returned early does not use up the
  // round.
  owner.mystery_round = round;
}

void GameSession::_restock_locked_mystery(TournamentSeat& p) {
  if (!build_at_top(p)) return;
  std::vector<ShopOffer> offers = p.shop_offers;
  for (std::size_t slot = 0; slot < offers.size(); ++slot) {
    if (!offers[slot].mystery || offers[slot].sold) continue;
    // The slot is emptied before the replacement is chosen, so the row passed along no longer
    // contains the hidden card. Only the first unsold one is replaced.
    offers[slot] = ShopOffer{};
    offers[slot] = _replacement_offer(p, offers, static_cast<int>(slot));
    p.shop_offers = offers;
    return;
  }
}

}  // namespace velkor
