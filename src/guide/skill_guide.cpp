/*
 * Looks up the fixed lines for cards and school bonuses, and judges the offers in the player's
 * shop. The lookups depend on their arguments alone, while tip and recommended read the live
 * tournament. Both first put a slot through _new_skill, which answers with a card id only if that
 * card can be bought now as a new one, then ask _tier whether the purchase would complete a school
 * tier. recommended adds combo unlocks, the hero's schools and the route to that, and keeps the
 * best score.
 */
#include "guide/skill_guide.h"

#include <algorithm>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "guide/skill_notes.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

bool owns(const Participant& seat, std::string_view id) {
  return std::any_of(seat.build.begin(), seat.build.end(), [id](const BuildEntry& entry) { return entry.id == id; });
}

bool is_empty_seat(const Participant& seat) { return seat.id == Participant::NO_ID && seat.hero_id.empty(); }

// The combos the build enables that it did not before the card.
bool unlocks_combo(std::span<const BuildEntry> build, std::string_view id) {
  const std::vector<std::string> now = GameDatabase::available_recipes(build);
  // The purchase is tried on a copy, so the seat's build stays as it was. Recipes are compared by
  // id: a combo already available before the card does not count.
  std::vector<BuildEntry> future(build.begin(), build.end());
  future.push_back(SkillNotes::bare_entry(id));
  for (const std::string& combo : GameDatabase::available_recipes(future)) {
    if (std::find(now.begin(), now.end(), combo) == now.end()) return true;
  }
  return false;
}

}  // namespace

SkillSummary SkillGuide::summary(std::string_view id) {
  for (const CardRow& row : CARDS) {
    if (row.id == id) return {std::string(row.role), std::string(row.effect)};
  }
  return {};
}

std::string SkillGuide::bonus(std::string_view school, int tier) {
  if (tier != 2 && tier != 4 && tier != 6) return "";
  for (const BonusRow& row : BONUSES) {
    if (row.school != school) continue;
    // The check above leaves only 2, 4 and 6, which map to indexes 0, 1 and 2.
    std::string line(row.lines[static_cast<std::size_t>(tier / 2 - 1)]);
    // The line is never used as a format string, so the four characters "%d%%" are swapped by
    // hand; lines with a plain "%" pass through unchanged.
    if (const auto at = line.find("%d%%"); at != std::string::npos) {
      line.replace(at, 4, TextFormat::integer(GameDatabase::LIVING_GUARD_PERCENT) + "%");
    }
    return line;
  }
  return "";
}

std::string SkillGuide::detail(std::string_view id, int star, int branch) {
  if (!GameDatabase::has_skill(id)) return "";
  // The multiplier is 1.0 because the record from ForkPaths already belongs to that star and path.
  return SkillNotes::_effect(ForkPaths::skill(id, star, branch, 0), 1.0);
}

std::string SkillGuide::_new_skill(const GameSession& game, const TournamentSeat& seat, int slot) {
  if (is_empty_seat(seat) || seat.eliminated || game.round_finished || game.needs_relic_draft()) return "";
  const std::vector<ShopOffer> offers = seat.shop_offers;
  if (slot < 0 || slot >= static_cast<int>(offers.size())) return "";
  const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
  if (offer.mystery || offer.sold) return "";
  const SkillRecord& card = GameDatabase::skill(offer.skill_id);
  if (card.empty() ||
      std::find(game.active_schools.begin(), game.active_schools.end(), card.school) == game.active_schools.end()) {
    return "";
  }
  if (owns(seat, card.id) || seat.gold < offer.cost || !game.offer_state(slot).available) return "";
  return card.id;
}

int SkillGuide::_tier(std::span<const BuildEntry> build, std::string_view school) {
  // The card is counted as if bought: 3 points give 4 and return 4, while 4 points give 5 and
  // return 0.
  const int n = GameDatabase::school_counts(build).of(school) + 1;
  return n == 2 || n == 4 || n == 6 ? n : 0;
}

std::string SkillGuide::tip(const GameSession* game, int slot) {
  if (game == nullptr) return "";
  const TournamentSeat& seat = game->get_player();
  const std::string id = _new_skill(*game, seat, slot);
  if (id.empty()) return "";
  const std::string& school = GameDatabase::skill(id).school;
  const int tier = _tier(seat.build, school);
  if (tier == 0) return "";
  const std::string level = TextFormat::integer(tier);
  return GameDatabase::school_name(school) + " " + level + "/" + level + " · " + bonus(school, tier);
}

int SkillGuide::recommended(const GameSession* game, const ComboRoute& route) {
  if (game == nullptr) return -1;
  const TournamentSeat& seat = game->get_player();
  if (is_empty_seat(seat)) return -1;
  const std::vector<std::string>& preferred = GameDatabase::hero_presentation(seat.hero_id).schools;
  const bool first_purchase = seat.build.empty();
  const std::vector<ShopOffer> offers = seat.shop_offers;

  int best = -1;
  int best_score = -1;
  for (int slot = 0; slot < static_cast<int>(offers.size()); ++slot) {
    const std::string id = _new_skill(*game, seat, slot);
    if (id.empty()) continue;
    const SkillRecord& card = GameDatabase::skill(id);
    const int tier = _tier(seat.build, card.school);
    const bool unlock = unlocks_combo(seat.build, id);
    // Once the build has a card, an offer must unlock a combo or complete a tier to compete; being
    // in the route is not enough, so the result can be -1.
    if (!first_purchase && !unlock && tier == 0) continue;
    if (first_purchase && (id == "velkor_echo" || (id == "necro_corpse_burst" && seat.level < 2))) continue;

    // For example, a later card completing tier 4 in a preferred school and on a pinned route
    // scores 40 + 3 + 40 = 83, below the 100 of a bare combo unlock.
    int score = (unlock ? 100 : 0) + 10 * tier;
    if (std::find(preferred.begin(), preferred.end(), card.school) != preferred.end()) {
      score += first_purchase ? 18 : 3;
    }
    if (std::find(route.picks.begin(), route.picks.end(), slot) != route.picks.end()) {
      score += route.pinned ? 40 : 5;
    }
    if (const auto opening = std::find(OPENING.begin(), OPENING.end(), id); opening != OPENING.end()) {
      // The first id in OPENING earns 14 and the last earns 1.
      score += 14 - static_cast<int>(opening - OPENING.begin());
    } else if (card.is_active() && !card.is_ritual()) {
      score += 1;
    }
    if (score > best_score) {  // a tie keeps the earlier slot
      best_score = score;
      best = slot;
    }
  }
  return best;
}

}  // namespace velkor
