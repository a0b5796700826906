// Card actions, their targets, summons, and the seals.
#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

// Card actions and summons are carried out for a side's cards, passives and
// ultimate, which the engine does not cast yet: an action does nothing, finds
// no target and makes no summon.
void BattleEngine::_apply_action(BattleSide& /*side*/, BattleUnit& /*caster*/, const ActionRecord& /*action*/,
                                 const BattleCard& /*entry*/, std::string_view /*source_key*/,
                                 std::string_view /*source_name*/, std::string_view /*source_color*/,
                                 double /*mult*/, bool /*is_skill*/, BattleUnit* /*context*/) {}

std::vector<BattleUnit*> BattleEngine::_resolve_targets(BattleSide& /*side*/, std::string_view /*target_type*/,
                                                        BattleUnit* /*context*/, bool /*prefer_hero*/) {
  return {};
}

std::vector<BattleUnit*> BattleEngine::_resolve_support_targets(BattleSide& /*side*/,
                                                                std::string_view /*target_type*/,
                                                                BattleUnit* /*context*/) {
  return {};
}

void BattleEngine::_summon_units(BattleSide& /*side*/, int /*count*/, double /*hp*/, double /*attack*/,
                                 std::string_view /*unit_name*/, std::string_view /*source_key*/,
                                 std::string_view /*source_name*/, double /*interval*/,
                                 std::string_view /*color_override*/, bool /*returning*/) {}

int BattleEngine::_next_summon_slot(BattleSide& side) {
  for (int slot = 1; slot <= 4; ++slot) {
    int& held = side.summon_slots[static_cast<std::size_t>(slot)];
    const BattleUnit* unit = held != 0 ? get_unit(held) : nullptr;
    if (held == 0 || unit == nullptr || !unit->alive) {
      held = 0;
      return slot;
    }
  }
  return 0;
}

// ---- Seals ----------------------------------------------------------------------

void BattleEngine::_use_seal(BattleSide& side, const BattleUnit* target, double amount) {
  if (amount <= 0.0) return;
  side.seal_triggered = true;
  side.seal_value += amount;
  const std::string_view name = seal_name(side.seal);
  const std::string key = "_seal_" + side.seal;
  BattleMoment& moment = _moment(side.index, MomentType::seal, key, name, amount);
  moment.detail = seal_detail(side.seal);
  if (!_recording()) return;
  BattleEvent event(EventType::seal);
  event.id = side.seal;
  event.name = name;
  event.side = side.index;
  event.uid = side.hero_unit != nullptr ? side.hero_unit->uid : 0;
  event.target_uid = target != nullptr ? target->uid : 0;
  event.amount = amount;
  event.total = side.seal_value;
  _emit(std::move(event));
}

bool BattleEngine::_seal_echo(BattleSide& side) {
  BattleUnit* hero = side.hero_unit;
  if (side.seal != "echo" || side.flags.echo_used) return false;
  if (hero == nullptr || !hero->alive || hero->hp <= 0.0) return false;
  side.flags.echo_used = true;
  const double before = hero->shield;
  const double amount = side.has_relic("moon_mirror") ? 100.0 : 60.0;
  _grant_shield(hero, amount, side, "_seal_echo", seal_name("echo"), hero->color);
  const double added = hero->shield - before;
  _use_seal(side, hero, added);
  return added > 0.0;
}

void BattleEngine::_resolve_opening_banishments() {
  // By index: a banishment can set off what adds units.
  for (std::size_t i = 0; i < units.size() && !finished; ++i) _banish(*units[i]);
  _summons_ready = true;
}

void BattleEngine::_banish(BattleUnit& unit) {
  if (unit.is_hero || !unit.alive || unit.source_key == "_familiar" || unit.banished) return;
  for (auto& side : sides) {
    if (side.seal != "banish" || side.seal_triggered || !_hostile(side.index, unit.side)) continue;
    const BattleUnit* hero = side.hero_unit;
    if (hero == nullptr || !hero->alive || hero->hp <= 0.0) continue;
    unit.banished = true;
    _seal_hit(side, unit, 100.0, true);
    return;
  }
}

void BattleEngine::_seal_hit(BattleSide& owner, BattleUnit& target, double amount, bool bypass) {
  if (finished || !target.alive || !_hostile(owner.index, target.side)) return;
  const double available = target.hp + (bypass ? 0.0 : target.shield);
  if (available <= 0.0) return;
  HitOptions opts;
  opts.seal_hit = true;
  opts.ignore_shield = bypass;
  const std::string key = "_seal_" + owner.seal;
  const std::string color = owner.hero_unit != nullptr ? owner.hero_unit->color : std::string();
  _commit_damage(nullptr, target, std::min(amount, available), owner, key, seal_name(owner.seal), color, opts, false);
}

}  // namespace velkor
