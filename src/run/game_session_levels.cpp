/*
 * Turns build stars into levels and computes the small prices and limits tied to level, savings
 * and rarity. Only advance_stars changes a participant; the other functions just calculate or
 * format a result.
 */
#include <algorithm>

#include "catalog/build_rules.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "run/game_session.h"

namespace velkor {

namespace {

constexpr int64_t INTEREST_STEP = 10;  // gold per gold of interest
// Reached at 50 gold; savings above that earn nothing more.
constexpr int64_t INTEREST_CAP = 5;

// Levels needed to order a card, by its rarity 1 to 4.
constexpr std::array<int, 5> ORDER_LEVELS = {1, 1, 2, 3, 5};

}  // namespace

int GameSession::build_stars(const Participant& p) { return BuildRules::build_stars(p.build); }

// A result of 0 means the level has no target, not that it is free to reach. Level 1 and levels
// above the maximum fall here.
int GameSession::level_target(int level) {
  if (level < 2 || level > GameDatabase::MAX_LEVEL) return 0;
  return STAR_LEVELS[static_cast<std::size_t>(level)];
}

std::string GameSession::advance_stars(Participant& p) {
  const int old_level = static_cast<int>(p.level);
  const int stars = build_stars(p);
  // One call can climb several levels. The maximum is tested first, because the target past it is
  // 0 and would be met by any star count.
  while (p.level < GameDatabase::MAX_LEVEL && stars >= level_target(static_cast<int>(p.level) + 1)) {
    ++p.level;
    p.study = 0;
  }
  const int new_level = static_cast<int>(p.level);
  if (new_level == old_level) return "";
  const int health = GameDatabase::level_health_bonus(new_level) - GameDatabase::level_health_bonus(old_level);
  // Slots and health cover the whole climb, but the reward names only the final level: going from
  // 2 to 4 omits the reward of level 3.
  return "Ур. " + TextFormat::integer(new_level) + "  ·  мест " +
         TextFormat::integer(GameDatabase::slots_for_level(old_level)) + " → " +
         TextFormat::integer(GameDatabase::slots_for_level(new_level)) + "  ·  +" + TextFormat::integer(health) +
         " здоровья  ·  " + level_reward(p, new_level);
}

std::string GameSession::level_reward(const Participant& p, int level) {
  switch (level) {
    case 2:
      return "Спутник «" + GameDatabase::familiar(p.hero_id).name + "»";
    case 3:
      return "Талант и выбор ветки";
    case 4:
      return "Усиление спутника";
    case 5:
      return "Эволюция ульты и бонус ветки";
    case 6:
      return "Усиление главного умения";
    default:
      return "";
  }
}

int64_t GameSession::promotion_price(const Participant& p) {
  const int cost = GameDatabase::level_up_cost(static_cast<int>(p.level));
  if (cost < 0) return -1;
  // Study lowers the price but not below 1: cost 8 with study 3 gives 5, and with study 10 gives
  // 1.
  return std::max<int64_t>(1, cost - p.study);
}

int64_t GameSession::savings_bonus(int64_t gold) {
  if (gold <= 0) return 0;
  // Whole steps only: 37 gold earns 3, 80 gold earns 5.
  return std::min(gold / INTEREST_STEP, INTEREST_CAP);
}

std::string GameSession::coins(int64_t units) { return TextFormat::coins(units); }

int GameSession::order_level(std::string_view skill_id) {
  const int rarity = GameDatabase::skill(skill_id).rarity;
  // A rarity outside 1 to 4 gets the level of rarity 1, which also keeps the table index in range.
  if (rarity < 1 || rarity > 4) return ORDER_LEVELS[1];
  return ORDER_LEVELS[static_cast<std::size_t>(rarity)];
}

}  // namespace velkor
