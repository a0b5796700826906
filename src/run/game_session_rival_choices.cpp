/*
 * Makes the rivals' individual choices: which offer to buy, which card to order, which seal to
 * take and which card to temper. _ai_synergy_targets finds the schools closest to completing a
 * recipe or formation, and both the offer scoring and the order use them for the synergy style.
 * Scoring draws from the run generator, while seals come from a hash and leave it alone.
 */
#include <algorithm>

#include "catalog/game_database.h"
#include "core/value_hash.h"
#include "run/game_session.h"

namespace velkor {

namespace {

// Weights of an offer's score.
constexpr double RARITY_WEIGHT = 4.2;
constexpr double LUCK_WEIGHT = 4.0;
constexpr double HELD_WEIGHT = 7.0;
constexpr double BASE_SCORE = 2.0;
constexpr double PREFERRED_BONUS = 7.0;
constexpr double HERO_SCHOOL_BONUS = 4.0;
constexpr double TIER_BONUS = 5.0;
constexpr double TARGET_BONUS = 18.0;
constexpr double COST_WEIGHT = 0.35;
constexpr double NO_SCORE = -999.0;
constexpr int64_t MISSING_COST = 2;
// A recipe needs four cards of its first school and two of its second.
constexpr int RECIPE_MAJOR = 4;
constexpr int RECIPE_MINOR = 2;

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

void add_once(std::vector<std::string>& list, const std::string& item) {
  if (!contains(list, item)) list.push_back(item);
}

}  // namespace

// Returns the best-scoring slot, or -1 when nothing qualifies. It buys nothing itself;
// _ai_purchases does that and calls again with the changed seat.
int GameSession::_ai_choose_offer(const TournamentSeat& p, const std::vector<ShopOffer>& offers,
                                  const AiProfile& profile, const std::vector<std::string>& preferred,
                                  std::string_view hero_school) {
  const SchoolCounts counts = school_counts(p);
  const SynergyTargets targets = profile.style == "synergy" ? _ai_synergy_targets(p, counts) : SynergyTargets{};
  // A greedy rival holds back its reserve once it owns two cards; until then it may spend
  // everything.
  const int64_t reserve = profile.style == "greed" && p.build.size() >= 2 ? profile.reserve : 0;
  const bool full = p.build.size() >= static_cast<std::size_t>(max_slots(p));
  double best = NO_SCORE;
  int chosen = -1;
  for (std::size_t slot = 0; slot < offers.size(); ++slot) {
    const ShopOffer& offer = offers[slot];
    if (!offer.live()) continue;
    if (offer.mystery && !_mystery_check(p, offer).ok) continue;
    if (!offer.mystery && _owns(p, offer.skill_id)) continue;
    if (full) continue;
    const int64_t cost = offer.cost;
    if (cost > p.gold - reserve) continue;

    const SkillRecord& card = GameDatabase::skill(offer.skill_id);
    // A mystery offer is judged by the rarity and school on the offer, not by those of the card
    // behind it.
    const int rarity = offer.mystery ? offer.rarity : card.rarity;
    const std::string& school = offer.mystery ? offer.school : card.school;
    const int held = counts.of(school);
    // Drawn before the target and stock checks below. Moving those checks above it would change
    // the number of draws and so all later results of the same seed.
    const double luck = rng.randf();
    // With rarity 2, luck 0.5, one card held and focus 1 this is 8.4 + 2 + 7 + 2 = 19.4. The card
    // would be the second of its school, adding 5, and a cost of 4 takes off 1.4, which leaves
    // 23.0.
    double score = RARITY_WEIGHT * rarity + LUCK_WEIGHT * luck + HELD_WEIGHT * profile.synergy_focus * held + BASE_SCORE;
    if (contains(preferred, school)) score += PREFERRED_BONUS;
    if (school == hero_school) score += HERO_SCHOOL_BONUS;
    if (held + 1 == 2 || held + 1 == 4 || held + 1 == 6) score += TIER_BONUS;
    if (contains(targets.schools, school)) {
      score += TARGET_BONUS;
    } else if (targets.must_keep_slots) {
      continue;
    }
    score -= COST_WEIGHT * static_cast<double>(cost);
    if (school_pool(school) <= 0) continue;
    // The strict comparison leaves a tie with the lower slot.
    if (score > best) {
      best = score;
      chosen = static_cast<int>(slot);
    }
  }
  return chosen;
}

// Returns the schools still needed for the nearest goal, or an empty result when a goal is already
// met or none is within reach.
SynergyTargets GameSession::_ai_synergy_targets(const Participant& p, const SchoolCounts& counts) const {
  const int free = GameDatabase::slots_for_level(GameDatabase::MAX_LEVEL) - static_cast<int>(p.build.size());
  // One more than can fit, so it means that no goal has been found yet.
  int best = free + 1;
  std::vector<std::string> list;
  for (const auto& recipe : GameDatabase::recipes()) {
    const auto& [first, second] = std::pair{recipe.schools[0], recipe.schools[1]};
    if (!_is_active(first) || !_is_active(second)) continue;
    // Both orders are tried, as either school may supply the four cards. Holding 3 of the first
    // and 1 of the second needs 1 + 1 = 2 cards; the reverse order needs 3 + 0 = 3.
    for (const auto& [a, b] : {std::pair{first, second}, std::pair{second, first}}) {
      const int x = std::max(0, RECIPE_MAJOR - counts.of(a));
      const int y = std::max(0, RECIPE_MINOR - counts.of(b));
      const int need = x + y;
      if (need == 0) return {};
      // A need equal to best passes, so recipes that are equally close pool their schools in the
      // list. A shortfall larger than the school's stock rules the recipe out.
      if (need > free || need > best || x > school_pool(a) || y > school_pool(b)) continue;
      if (need < best) {
        list.clear();
        best = need;
      }
      if (x > 0) add_once(list, a);
      if (y > 0) add_once(list, b);
    }
  }
  if (best > 1) {
    SchoolCounts pools;
    for (const auto& school : active_schools) pools.set(school, school_pool(school));
    for (const auto& formation : GameDatabase::formations()) {
      const FormationGoal goal = GameDatabase::formation_goal(formation.id, counts, active_schools, pools);
      if (goal.needed == 0) return {};
      // A formation must be strictly closer than the best recipe to take over; on a tie the
      // recipe's schools stay.
      if (goal.needed > 0 && goal.needed < best) {
        list = goal.useful;
        best = goal.needed;
      }
    }
  }
  if (list.empty()) return {};
  // The flag is set when the goal needs exactly as many cards as there are slots left at the
  // maximum level.
  return SynergyTargets{list, free == best};
}

void GameSession::_ai_order(Participant& p, std::string_view style) {
  if (style != "synergy" || p.build.size() >= static_cast<std::size_t>(max_slots(p))) return;
  const SynergyTargets targets = _ai_synergy_targets(p, school_counts(p));
  std::string pick;
  int pick_rarity = 0;
  for (const auto& school : targets.schools) {
    for (const auto& id : GameDatabase::skills_for_school(school)) {
      if (_owns(p, id) || order_level(id) > p.level) continue;
      const int rarity = GameDatabase::skill(id).rarity;
      // Picks the lowest rarity across the target schools; among equals, the first one met stays.
      if (pick.empty() || rarity < pick_rarity) {
        pick = id;
        pick_rarity = rarity;
      }
    }
  }
  if (!pick.empty()) _set_order_for(p, pick);
}

std::string GameSession::bot_seal(int64_t seed_value, int64_t seat) {
  // Hashing the seed and seat gives the same seal on each call and does not advance the run
  // generator.
  const int64_t hash = ValueHash::of({seed_value, "hero_seal", seat});
  return std::string(SEALS[static_cast<std::size_t>(hash % static_cast<int64_t>(SEALS.size()))].id);
}

std::string GameSession::bot_temper(const Participant& p, int64_t budget) const {
  if (budget < TEMPER_BASE_COST) return "";
  std::string choice;
  for (const auto& entry : p.build) {
    if (entry.star != 3) continue;
    const TemperState state = _temper_state_for(p, entry.id);
    if (!state.available || state.cost > budget) continue;
    choice = state.value;
    // Lowering the limit below the accepted cost makes later entries beat it, so the cheapest wins
    // and ties go to the earlier card. With budget 10 and costs 8, 8, 6, the first 8 is taken, the
    // second skipped and 6 chosen. The budget is a local copy, so the caller's is unchanged.
    budget = state.cost - 1;
    if (budget < TEMPER_BASE_COST) break;
  }
  return choice;
}

}  // namespace velkor
