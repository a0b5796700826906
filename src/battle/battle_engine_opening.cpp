// What happens before the first tick and in the first seconds of a duel.
#include <algorithm>

#include "battle/battle_engine.h"
#include "catalog/build_rules.h"
#include "catalog/game_database.h"

namespace velkor {

// Sets up a side's opening: shields, summons, start times of its timed cards and its chosen first
// move. _apply_side_start drives three steps that share side.active_timers, which runs parallel to
// side.actives, so the timers must be drawn beforehand. Start effects may delay the timers, strike
// spacing then reads and raises them, and the first move finally swaps two of them. The small
// predicates decide which cards count as strikes and which may go first.
double BattleEngine::opening_protection(int round_number) {
  // Zero before GUARD_ROUND, then 0.05 more each round up to the cap: two rounds after GUARD_ROUND
  // gives 0.15 if the cap allows it.
  return std::clamp((round_number - GUARD_ROUND + 1) * 0.05, 0.0, GUARD_REDUCTION);
}

bool BattleEngine::is_opening_strike(std::span<const ActionRecord> actions) {
  bool strikes = false;
  for (const auto& action : actions) {
    const std::string& type = action.type;
    // One supporting action disqualifies the whole card, even after a damage action, so a found
    // strike cannot end the loop early.
    if (type == "heal" || type == "shield" || type == "buff" || type == "summon") return false;
    if (type == "damage" || type == "chain" || type == "execute") strikes = true;
  }
  return strikes;
}

bool BattleEngine::can_prepare_first(const SkillRecord& skill) {
  return skill.type == "active" && skill.trigger != "mana" && skill.cooldown.value_or(0.0) > 0.0;
}

std::vector<std::string> BattleEngine::_opening_attacks(const BattleSide& side) {
  std::vector<std::string> attacks;
  for (const auto& card : side.actives) {
    if (!card.mana_trigger && is_opening_strike(card.actions)) attacks.push_back(card.id);
  }
  return attacks;
}

bool BattleEngine::_burst_opening(const BattleSide& side, int direct) {
  const auto timed = std::count_if(side.actives.begin(), side.actives.end(),
                                   [](const BattleCard& card) { return !card.mana_trigger; });
  // Strikes must be a strict majority of the timed cards: 3 of 5 pass (6 > 5), 3 of 6 do not.
  return direct >= 3 && 2 * direct > timed;
}

void BattleEngine::_apply_side_start(BattleSide& side) {
  _add_start_effects(side);
  _space_opening_strikes(side);
  _prepare_first_move(side);
}

void BattleEngine::_add_start_effects(BattleSide& side) {
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr) return;
  if (side.has_relic(RelicId::moon_mantle)) _event_shield(side, RelicId::moon_mantle, 0.08);
  if (side.counts.size() >= 4 && _event_relic(side, RelicId::kaleidoscope)) _event_shield(side, RelicId::kaleidoscope, 0.12);
  const double start_shield = side.mods.get(StatKey::start_shield_pct);
  if (start_shield > 0.0) {
    _grant_shield(hero, hero->max_hp * start_shield, side, "_start", "Стартовый щит", hero->color);
  }
  if (_event_relic(side, RelicId::lead_pendulum)) {
    _event_shield(side, RelicId::lead_pendulum, 0.30, 6.0);
    // Mana cards are skipped because they have no drawn start time.
    for (std::size_t i = 0; i < side.actives.size(); ++i) {
      if (!side.actives[i].mana_trigger) side.active_timers[i] += 1.0;
    }
  }

  // At level 5 the path scales the level 4 values: path 2 gives 184 HP, path 1 gives 22.4 attack.
  if (side.level >= 2) {
    double hp = side.level >= 4 ? 115.0 : 78.0;
    double attack = side.level >= 4 ? 16.0 : 11.0;
    if (side.level >= 5 && side.path == 2) hp *= 1.6;
    if (side.level >= 5 && side.path == 1) attack *= 1.4;
    const std::string& name = GameDatabase::familiar(side.hero_id).name;
    _summon_units(side, 1, hp, attack, name, "_familiar", name, 1.5, hero->color);
  }
  if (side.hero_id == "morwen" && side.level >= 3) {
    _summon_units(side, 1, 80.0, 14.0, "", "_hero_passive", side.hero.passive.name, 1.35);
  }
  // Tested first because the elite tier also sets necro_start_summon; the other order would never
  // reach this branch.
  if (side.flags.necro_elite_start) {
    _summon_units(side, 2, 160.0, 22.0, "", "_synergy_necro", "Синергия: Живая стража", 1.4);
  } else if (side.flags.necro_start_summon) {
    _summon_units(side, 1, 80.0, 12.0, "", "_synergy_necro", "Синергия: Некромантия", 1.4);
  }
  if (side.flags.twin_soul) {
    _summon_units(side, 1, 0.18 * hero->max_hp, 0.35 * hero->base_attack, "", "_twin_soul",
                  "Реликвия: Двойная душа", 1.2);
  }
  _add_synergy_periodics(side);
}

void BattleEngine::_space_opening_strikes(BattleSide& side) {
  if (_opening_guard < GUARD_REDUCTION) return;
  const std::vector<std::string> attacks = _opening_attacks(side);
  if (attacks.size() <= 2) return;

  const int enemy = _enemy_of(side.index);
  if (enemy < 0 || static_cast<std::size_t>(enemy) >= sides.size()) return;
  const BattleSide& other = sides[static_cast<std::size_t>(enemy)];
  // The lower star total counts, so one strong build alone adds no pressure: 19 stars give 0, 23
  // give 0.5, 27 or more give 1.
  const int stars = std::min(BuildRules::build_stars(side.build), BuildRules::build_stars(other.build));
  double pressure = std::clamp((stars - 19) / 8.0, 0.0, 1.0);
  const int own_direct = static_cast<int>(attacks.size());
  const int other_direct = static_cast<int>(_opening_attacks(other).size());
  if (pressure > 0.0 && !(_burst_opening(side, own_direct) && _burst_opening(other, other_direct))) pressure = 0.0;
  if (pressure == 0.0 && attacks.size() <= static_cast<std::size_t>(FREE_OPENING_STRIKES)) return;

  std::vector<std::size_t> strikes;
  for (const auto& id : attacks) strikes.push_back(static_cast<std::size_t>(side.active_index(id)));
  std::stable_sort(strikes.begin(), strikes.end(), [&side](std::size_t left, std::size_t right) {
    return side.active_timers[left] < side.active_timers[right];
  });
  // The two earliest strikes keep their times. At pressure 0.5 the third must follow the second by
  // 0.525, so timers 1.0, 1.2, 1.3 become 1.0, 1.2, 1.725.
  for (std::size_t i = 2; i < strikes.size(); ++i) {
    const double start = i >= 4 ? OPENING_STRIKE_GAP : 0.0;
    const double gap = start + (1.05 - start) * pressure;
    CardTimers::Ref timer = side.active_timers[strikes[i]];
    // Timers are only ever raised, and the previous one is already adjusted, so a delay carries on
    // down the list.
    timer = std::max(static_cast<double>(timer), side.active_timers[strikes[i - 1]] + gap);
  }
}

void BattleEngine::_prepare_first_move(BattleSide& side) {
  side.opening_priority.clear();
  if (side.first_move.empty()) return;
  const int chosen = side.active_index(side.first_move);
  if (chosen < 0 || !can_prepare_first(GameDatabase::skill(side.first_move))) {
    side.first_move.clear();
    return;
  }
  // Set before the search, so the priority holds even when the card is already earliest and no
  // swap follows.
  side.opening_priority = side.first_move;
  // The earliest timed card; on equal timers the chosen card, then the earlier one.
  std::size_t earliest = static_cast<std::size_t>(chosen);
  for (std::size_t i = 0; i < side.actives.size(); ++i) {
    if (side.actives[i].mana_trigger) continue;
    if (side.active_timers[i] < side.active_timers[earliest]) earliest = i;
  }
  if (earliest == static_cast<std::size_t>(chosen)) return;
  // Swapping keeps the set of start times: a chosen card at 2.4 takes 1.1, and the card that had
  // 1.1 waits until 2.4.
  side.active_timers.swap(earliest, static_cast<std::size_t>(chosen));
  side.first_swap = side.actives[earliest].id;
}

}  // namespace velkor
