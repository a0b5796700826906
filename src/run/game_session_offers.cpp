/*
 * Deals the rows of cards a seat sees in its shop. A draw picks a school by what is left in its
 * pool, then a rarity by the seat's level odds, then a card at random, without repeating a card
 * within the row. Round preparation either keeps a frozen row or rolls a new one, and may then put
 * in an opening card and the ordered card before the mystery card is dealt. Whole rows use the
 * session's rng, while single-card draws use generators derived from its seed, so they do not
 * shift the main sequence.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "core/det_math.h"
#include "core/value_hash.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

constexpr double ORACLE_COMMON_DROP = 0.08;
constexpr double ORACLE_HIGH_RISE = 0.04;
// The cheapest cards are not all good openers.
constexpr std::array<std::string_view, 2> NOT_OPENING = {"velkor_echo", "necro_corpse_burst"};
constexpr int64_t OPENING_COST_LIMIT = 3;

// The cards a seat may still be dealt, by school and then rarity, each in
// the order its first card stands in the catalogue.
struct RarityGroup {
  int rarity = 0;
  std::vector<std::string> cards;
};
struct SchoolGroup {
  std::string school;
  std::vector<RarityGroup> rarities;
};

// Appends a group when the rarity is new. The reference holds only until the next append to the
// same list, so callers use it at once.
RarityGroup& group_of(std::vector<RarityGroup>& groups, int rarity) {
  for (auto& group : groups) {
    if (group.rarity == rarity) return group;
  }
  groups.push_back({rarity, {}});
  return groups.back();
}

}  // namespace

std::array<double, 4> GameSession::shop_odds(int level, const Participant& owner) {
  std::array<double, 4> weights = GameDatabase::odds_for_level(level);
  if (_has_relic(owner, "oracle_eye")) {
    // The 0.08 taken here equals the two rises of 0.04, so the sum of the weights stays the same
    // unless the floor at zero cuts in: 0.05 becomes 0 and the sum grows by 0.03.
    weights[0] = std::max(0.0, weights[0] - ORACLE_COMMON_DROP);
    weights[2] += ORACLE_HIGH_RISE;
    weights[3] += ORACLE_HIGH_RISE;
  }
  return weights;
}

std::string GameSession::_weighted_available_school(const std::vector<std::string>& eligible, SeededRng* source) {
  // With no eligible schools the active ones stand in, and with no source the draw advances the
  // session's own rng.
  return _weighted_school_from(eligible.empty() ? active_schools : eligible, source != nullptr ? *source : rng);
}

// Walks the weights with one random number. With weights 2, 0 and 3 and a draw of 0.5, the
// remainder starts at 2.5, drops to 0.5 after the first school, skips the second and goes below
// zero at the third, which is returned.
std::string GameSession::_weighted_school_from(const std::vector<std::string>& schools, SeededRng& source) const {
  std::vector<double> weights;
  double total = 0.0;
  for (const auto& school : schools) {
    const int pool = school_pool(school);
    weights.push_back(pool > 0 ? DetMath::pow(static_cast<double>(pool), POOL_WEIGHT_EXPONENT) : 0.0);
    total += weights.back();
  }
  // An empty list or one with nothing left in the pools ends here, before a number is taken from
  // the source.
  if (!(total > 0.0)) return "";
  double remainder = source.randf() * total;
  std::string last;
  for (std::size_t index = 0; index < schools.size(); ++index) {
    // Skipping a school of zero weight also keeps it out of last, so the fallback below cannot
    // name a drained school.
    if (weights[index] <= 0.0) continue;
    last = schools[index];
    remainder -= weights[index];
    if (remainder <= 0.0) return last;
  }
  // Rounding left a sliver: the last school with cards left.
  return last;
}

std::vector<std::string> GameSession::_skills_of_school_and_rarity(std::string_view school, int rarity) {
  std::vector<std::string> ids;
  for (const auto& skill : GameDatabase::skills()) {
    if (skill.school == school && skill.rarity == rarity) ids.push_back(skill.id);
  }
  return ids;
}

// Returns exactly count offers for a count of zero or more. The candidates are gathered once and
// shrink as cards are dealt, and the given generator is the one advanced.
std::vector<ShopOffer> GameSession::_draw_offers(int level, int count, const Participant& owner,
                                                 SeededRng& draw) const {
  const std::array<double, 4> weights = shop_odds(level, owner);
  std::vector<SchoolGroup> available;
  for (const auto& skill : GameDatabase::skills()) {
    if (_owns(owner, skill.id) || !_is_active(skill.school) || school_pool(skill.school) <= 0) continue;
    auto school = std::find_if(available.begin(), available.end(),
                               [&skill](const SchoolGroup& group) { return group.school == skill.school; });
    if (school == available.end()) {
      available.push_back({skill.school, {}});
      // The append may move the vector's storage, so the iterator is taken again.
      school = available.end() - 1;
    }
    group_of(school->rarities, skill.rarity).cards.push_back(skill.id);
  }

  std::vector<ShopOffer> offers;
  for (int slot = 0; slot < count; ++slot) {
    if (available.empty()) {
      // Once the cards run out, the remaining slots are filled with empty offers to keep the row's
      // length.
      offers.emplace_back();
      continue;
    }
    std::vector<std::string> schools;
    for (const auto& group : available) schools.push_back(group.school);
    const std::string school_id = _weighted_school_from(schools, draw);
    auto school = std::find_if(available.begin(), available.end(),
                               [&school_id](const SchoolGroup& group) { return group.school == school_id; });
    // An empty id from the school draw matches no group, and the iterator must point at a real one
    // below.
    if (school == available.end()) school = available.begin();

    std::vector<double> rarity_weights;
    for (const auto& group : school->rarities) {
      rarity_weights.push_back(group.rarity >= 1 && group.rarity <= 4
                                   ? weights[static_cast<std::size_t>(group.rarity - 1)]
                                   : 0.0);
    }
    // Every level weighs every rarity above 0; should a table not, the
    // school's first rarity stands in.
    const int64_t picked = draw.rand_weighted(rarity_weights);
    auto rarity = school->rarities.begin() + std::max<int64_t>(0, picked);
    const auto card_index = draw.randi_range(0, static_cast<int64_t>(rarity->cards.size()) - 1);
    const auto card = rarity->cards.begin() + card_index;
    offers.push_back(ShopOffer::card(*card));

    // Emptied groups are removed from the inside out: erasing the school first would leave the
    // rarity iterator dangling, and a rarity left without cards would give the next card draw the
    // range 0 to -1.
    rarity->cards.erase(card);
    if (rarity->cards.empty()) school->rarities.erase(rarity);
    if (school->rarities.empty()) available.erase(school);
  }
  return offers;
}

std::vector<ShopOffer> GameSession::_roll_offers(int level, int count, Participant& owner, bool deal_hidden) {
  std::vector<ShopOffer> offers = _draw_offers(level, count, owner, rng);
  if (deal_hidden) _deal_mystery(owner, offers, false);
  return offers;
}

// The same seed, round, slot, deal count and seat give the same generator again. Buying raises
// shop_deals, which is what lets one slot draw a different card later in the round. Online, the
// seat is entered as 0.
SeededRng GameSession::_offer_rng(const Participant& p, int slot) const {
  const int64_t seat = online ? 0 : p.id;
  return SeededRng(ValueHash::of({rng.seed(), round, "offer", slot, p.shop_deals.value_or(0), seat}));
}

bool GameSession::_all_offers_empty(const std::vector<ShopOffer>& offers) {
  return std::none_of(offers.begin(), offers.end(), [](const ShopOffer& offer) { return offer.live(); });
}

void GameSession::prepare_player_shop_for_round() {
  if (TournamentSeat* player = _player_seat()) _prepare_shop_for(*player);
}

// A frozen row survives only if it still has a live offer; otherwise it is rolled anew. The freeze
// and the order are both spent here, whichever branch is taken.
void GameSession::_prepare_shop_for(TournamentSeat& player) {
  player.swap_savings.reset();
  std::vector<ShopOffer> offers = player.shop_offers;
  if (player.frozen && !offers.empty() && !_all_offers_empty(offers)) {
    _restock_locked_mystery(player);
    // The restocking works on the seat's own row, so the local copy must be read again or its
    // result would be overwritten at the end.
    offers = player.shop_offers;
    _deal_mystery(player, offers, true);
  } else {
    // Mystery dealing is held back until the opening and ordered cards are in place, as both of
    // those steps write into the row.
    offers = _roll_offers(static_cast<int>(player.level), OFFER_COUNT, player, false);
    if (round == 1 && player.build.empty()) _opening_offer(player, offers);
    _place_ordered_card(player, offers);
    _deal_mystery(player, offers, false);
  }
  player.frozen = false;
  player.order = "";
  player.shop_offers = offers;
}

// Leaves the row alone if it already shows a card of one of the hero's available schools for at
// most 3. Otherwise slot 0 is replaced by a rarity 1 card from those schools.
void GameSession::_opening_offer(const Participant& p, std::vector<ShopOffer>& offers) const {
  if (offers.empty()) return;
  std::vector<std::string> allowed;
  for (const auto& school : GameDatabase::hero_presentation(p.hero_id).schools) {
    if (_is_active(school) && school_pool(school) > 0) allowed.push_back(school);
  }
  if (allowed.empty()) return;
  const auto is_allowed = [&allowed](std::string_view school) {
    return std::find(allowed.begin(), allowed.end(), school) != allowed.end();
  };
  const bool has_cheap = std::any_of(offers.begin(), offers.end(), [&](const ShopOffer& offer) {
    return !offer.is_empty() && !offer.mystery && is_allowed(offer.school) && offer.cost <= OPENING_COST_LIMIT;
  });
  if (has_cheap) return;
  std::vector<std::string> choices;
  for (const auto& skill : GameDatabase::skills()) {
    if (skill.rarity != 1 || !is_allowed(skill.school)) continue;
    if (std::find(NOT_OPENING.begin(), NOT_OPENING.end(), skill.id) != NOT_OPENING.end()) continue;
    choices.push_back(skill.id);
  }
  if (choices.empty()) return;
  // Slot -1 keeps this draw apart from the refills of real slots, which are numbered from 0.
  SeededRng draw = _offer_rng(p, -1);
  const auto pick = draw.randi_range(0, static_cast<int64_t>(choices.size()) - 1);
  offers[0] = ShopOffer::card(choices[static_cast<std::size_t>(pick)]);
}

// An order that can no longer be met, such as one for a card bought since or a school run dry,
// leaves the row as it was.
void GameSession::_place_ordered_card(const Participant& p, std::vector<ShopOffer>& offers) const {
  const std::string order = p.order.value_or("");
  const SkillRecord& skill = GameDatabase::skill(order);
  if (skill.empty() || offers.empty() || _owns(p, order) || school_pool(skill.school) <= 0 ||
      order_level(order) > p.level) {
    return;
  }
  const std::size_t last = offers.size() - 1;
  // If the ordered card was dealt by chance, the last card takes its place so the row does not
  // show it twice: A, B, C with B ordered becomes A, C, B.
  for (std::size_t slot = 0; slot < std::min<std::size_t>(2, last); ++slot) {
    if (!offers[slot].mystery && offers[slot].skill_id == order) {
      offers[slot] = offers[last];
      break;
    }
  }
  offers[last] = ShopOffer::card(order);
  offers[last].ordered = true;
}

}  // namespace velkor
