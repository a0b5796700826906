// Mana, cooldowns, the numbers of the moment, and the side's own actions.
#include <algorithm>

#include "battle/battle_engine.h"

namespace velkor {

CombatStats BattleEngine::combat_stats(const BattleUnit* unit) const {
  if (unit == nullptr) return {};
  CombatStats stats;
  stats.attack = unit->base_attack * (1.0 + _buff_total(unit, BuffStat::attack_pct));
  stats.speed = 1.0 / _attack_interval(*unit);
  stats.armor = _armor(unit);
  stats.crit = _crit_chance(unit);
  return stats;
}

double BattleEngine::_skill_cooldown(const BattleSide& side, double base) const {
  return std::max(1.0, base * (1.0 - std::clamp(side.mods.get(StatKey::cooldown_reduction), 0.0, 0.55)));
}

void BattleEngine::_gain_mana(BattleUnit* unit, double amount, const BattleSide& side) {
  if (unit == nullptr || !unit->alive) return;
  if (unit->mana_aid && (unit->mana < 100.0 || amount < 0.0)) unit->mana_aid.reset();
  unit->mana = std::clamp(unit->mana + amount * (1.0 + side.mods.get(StatKey::mana_regen)), 0.0, 100.0);
}

void BattleEngine::_gain_ritual_charge(BattleSide& side, double amount) {
  if (side.rituals.empty()) return;
  side.spell_charge = std::clamp(side.spell_charge + amount, 0.0, 100.0);
}

double BattleEngine::_attack_interval(const BattleUnit& unit) const {
  const double speed = 1.0 + _buff_total(&unit, BuffStat::attack_speed);
  const double slow = 1.0 + std::min(0.6, _buff_total(&unit, BuffStat::slow));
  return std::max(0.25, unit.base_interval / speed * slow);
}

double BattleEngine::_crit_chance(const BattleUnit* unit, double bonus) const {
  if (unit == nullptr) return std::clamp(bonus, 0.0, 0.75);
  return std::clamp(unit->base_crit + _buff_total(unit, BuffStat::crit) + bonus, 0.0, 0.75);
}

double BattleEngine::_armor(const BattleUnit* unit) const {
  if (unit == nullptr) return 0.0;
  return std::max(0.0, unit->base_armor + _buff_total(unit, BuffStat::armor));
}

// A side's own actions (timed cards, rituals, periodic passives and effects,
// the ultimate and the relics that act around casts) come from its cards,
// relics and hero; the engine fields heroes with their own numbers only so
// far, so a side's tick does nothing yet and nothing is cast.
void BattleEngine::_update_side_actions(BattleSide& /*side*/, double /*dt*/) {}
void BattleEngine::_cast_active(BattleSide& /*side*/, const BattleCard& /*entry*/) {}
void BattleEngine::_cast_entry(BattleSide& /*side*/, BattleUnit& /*caster*/, const BattleCard& /*entry*/,
                               bool /*is_ult*/, BattleUnit* /*context*/) {}
void BattleEngine::_execute_actions(BattleSide& /*side*/, BattleUnit& /*caster*/, const BattleCard& /*entry*/,
                                    BattleUnit* /*context*/, bool /*echo*/) {}
void BattleEngine::_cast_hero_ult(BattleSide& /*side*/) {}
void BattleEngine::_dawn_return(BattleSide& /*side*/, BattleUnit& /*target*/, double /*blocked*/) {}
void BattleEngine::_clover_heal(BattleSide& /*side*/) {}
void BattleEngine::_clover_cast(BattleSide& /*side*/, const BattleCard& /*entry*/) {}
void BattleEngine::_grimoire_cast(BattleSide& /*side*/, const BattleCard& /*entry*/) {}

}  // namespace velkor
