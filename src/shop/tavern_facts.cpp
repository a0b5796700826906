/*
 * Turns game and duel data into short hint lines: what a purchase does to the savings bonus, what
 * stood out about the rival in a previous duel, and whether a skill answers it. An empty string or
 * an empty fact means there is nothing to say. rematch sets the kind that response later matches,
 * so those words must agree.
 */
#include "shop/tavern_facts.h"

#include <algorithm>

#include "core/text_format.h"
#include "run/game_session.h"
#include "shop/shop_text.h"

namespace velkor {

namespace {

constexpr double FACT_FLOOR = 30.0;
constexpr double HEALTH_SHARE = 0.1;
constexpr double BASIC_SHARE = 0.25;
constexpr double DEFAULT_MAX_HP = 1000.0;

double source_damage(const Value& source) {
  // hp_loss wins whenever the member exists, even if it is 0.
  if (has_member(source, "hp_loss")) return get_real(source, "hp_loss", 0.0);
  return get_real(source, "damage", 0.0);
}

bool is_auto_attack(const Value& source) {
  const std::string key = get_string(source, "key", "");
  return key == "_basic" || key == "_attack";
}

std::string whole(double value) { return ShopText::number(TextFormat::round_to_int(value)); }

}  // namespace

std::string TavernFacts::savings(const GameSession& game, int64_t cost) {
  const int64_t gold = game.get_player().gold;
  if (game.round >= GameSession::ROUND_LIMIT || cost <= 0 || cost > gold) return {};
  const int64_t before = GameSession::savings_bonus(gold);
  const int64_t after = GameSession::savings_bonus(gold - cost);
  if (before == after) return {};
  // A bonus that falls to zero is shown without a plus sign.
  std::string after_text = after != 0 ? "+" : "";
  after_text.append(GameSession::coins(after));
  return ShopText::fill("Бонус за запас +%s → %s", {GameSession::coins(before), after_text});
}

std::string TavernFacts::spending(const GameSession& game, int64_t cost) {
  const std::string line = savings(game, cost);
  if (line.empty()) return {};
  // A non-empty savings line already proves that cost is within the gold, so left cannot be
  // negative.
  const int64_t left = game.get_player().gold - cost;
  return ShopText::fill("\nОстанется %s монет   ·   %s", {GameSession::coins(left), line});
}

// Tests shields, then basic attacks, then healing, and reports the first that passes. Shields and
// healing share a floor of 30 or a tenth of the rival's health, whichever is larger: 120 for 1200
// HP, but 30 for 200.
RematchFact TavernFacts::rematch(const DuelRecord& prior) {
  const int mine = prior.my_side;
  if ((mine != 0 && mine != 1) || !prior.sides.is_array() || prior.sides.size() != 2) return {};
  const Value& rival = prior.sides[static_cast<std::size_t>(1 - mine)];
  if (!rival.is_object()) return {};
  const double shield = TextFormat::round_half_away(get_real(rival, "shield_absorbed", 0.0));
  const double hp = std::max(1.0, get_real(rival, "hero_max_hp", DEFAULT_MAX_HP));
  double total = 0.0;
  double basic = 0.0;
  const Value& sources = get_array(rival, "sources");
  for (const Value& source : sources) {
    if (!source.is_object()) continue;
    const double amount = source_damage(source);
    total += amount;
    if (is_auto_attack(source)) basic += amount;
  }
  const double floor = std::max(FACT_FLOOR, HEALTH_SHARE * hp);
  if (shield >= floor) return {"shield", ShopText::fill("Щиты врага поглотили %d урона", {whole(shield)})};
  // Basic attacks must also make up a quarter of all damage: 60 of 200 passes, 60 of 300 does not.
  if (basic >= FACT_FLOOR && basic >= BASIC_SHARE * total) {
    return {"basic", ShopText::fill("Автоатаки врага нанесли %d урона", {whole(basic)})};
  }
  const double healed = has_member(rival, "hero_healing") ? get_real(rival, "hero_healing", 0.0)
                                                          : get_real(rival, "healing", 0.0);
  if (healed >= floor) return {"heal", ShopText::fill("Враг восстановил %d HP", {whole(healed)})};
  return {};
}

// Only shield and basic facts can get an answer; a heal fact falls through to the empty line.
std::string TavernFacts::response(const RematchFact& fact, const SkillRecord& skill) {
  if (fact.kind == "shield") {
    const bool poisons = std::any_of(skill.actions.begin(), skill.actions.end(), [](const ActionRecord& action) {
      return action.type == "status" && action.status_or_default() == "poison";
    });
    if (poisons) return "В прошлой встрече у врага были щиты. Яд этого навыка проходит сквозь них.";
  }
  if (fact.kind == "basic" && skill.stats.get(StatKey::armor) > 0.0) {
    return "В прошлой встрече враг бил автоатаками. Броня этого навыка снизит их урон.";
  }
  return {};
}

}  // namespace velkor
