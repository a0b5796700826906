// The common machinery of relic, recipe and school-tier effects.
#include <string>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

bool BattleEngine::_event_relic(BattleSide& side, std::string_view relic_id, bool once) {
  if (finished || !side.has_relic(relic_id)) return false;
  if (side.hero_unit == nullptr || !side.hero_unit->alive || side.hero_unit->hp <= 0.0) return false;
  if (once && side.flags.fired(relic_id)) return false;
  side.flags.mark_fired(relic_id);
  _effect(side, EventType::relic, relic_id, GameDatabase::relic(relic_id).name);
  return true;
}

void BattleEngine::_event_shield(BattleSide& side, std::string_view relic_id, double fraction, double duration) {
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr) return;
  const RelicRecord& relic = GameDatabase::relic(relic_id);
  _grant_shield(hero, fraction * hero->max_hp, side, relic_id, relic.name, relic.color, duration, true);
}

bool BattleEngine::_activate(BattleSide& side, std::string_view relic_id) {
  if (relic_id.empty() || side.tactical_relic != relic_id || side.relic_triggered) return false;
  if (side.hero_unit == nullptr || !side.hero_unit->alive || side.hero_unit->hp <= 0.0) return false;
  side.relic_triggered = true;
  _effect(side, EventType::relic, relic_id, GameDatabase::relic(relic_id).name);
  return true;
}

void BattleEngine::_relic_shield(BattleSide& side, double amount, double duration) {
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr) return;
  const std::string relic_id = side.tactical_relic;
  _grant_shield(hero, amount, side, relic_id, GameDatabase::relic(relic_id).name, hero->color, duration, false);
}

void BattleEngine::_effect(BattleSide& side, EventType kind, std::string_view id, std::string_view label) {
  if (_recording()) {
    BattleEvent event(kind);
    event.uid = side.hero_unit != nullptr ? side.hero_unit->uid : 0;
    const BattleUnit* enemy = _enemy_hero(side.index);
    event.target_uid = enemy != nullptr ? enemy->uid : 0;
    event.side = side.index;
    event.id = id;
    if (GameDatabase::has_formation(id)) {
      event.color = GameDatabase::formation(id).color;
    } else if (side.hero_unit != nullptr) {
      event.color = side.hero_unit->color;
    }
    event.name = label;
    _emit(std::move(event));
  }
  const MomentType type = kind == EventType::recipe ? MomentType::recipe : MomentType::relic;
  BattleMoment& moment = _moment(side.index, type, id, label, 0.0);
  moment.subject = side.display_name;
}

void BattleEngine::_extend_last_moment(std::string_view text) {
  if (!_moments.empty()) _moments.back().suffix += text;
}

std::vector<std::string> BattleEngine::_rewind(BattleSide& side, int count, bool finish_now) {
  std::vector<std::size_t> cooling;
  for (std::size_t i = 0; i < side.actives.size(); ++i) {
    if (!side.actives[i].mana_trigger && side.active_timers[i] > 0.0) cooling.push_back(i);
  }
  std::vector<std::string> names;
  const std::size_t picks = std::min(cooling.size(), static_cast<std::size_t>(std::max(0, count)));
  for (std::size_t pick = 0; pick < picks; ++pick) {
    std::size_t longest = 0;
    for (std::size_t k = 1; k < cooling.size(); ++k) {
      if (side.active_timers[cooling[k]] > side.active_timers[cooling[longest]]) longest = k;
    }
    const std::size_t card = cooling[longest];
    cooling.erase(cooling.begin() + static_cast<std::ptrdiff_t>(longest));
    double& timer = side.active_timers[card];
    if (finish_now) {
      timer = 0.0;
      names.push_back(GameDatabase::skill(side.actives[card].id).name);
    } else {
      timer = std::max(0.0, timer - 2.0);
    }
  }
  return names;
}

void BattleEngine::_damage_all_enemies(BattleSide& side, double amount, std::string_view key, std::string_view name,
                                       std::string_view color, const HitOptions& opts) {
  // By index: a hit can add units (a returning spirit), which are struck too.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (finished) return;
    BattleUnit* unit = units[i];
    if (!unit->alive || !_hostile(side.index, unit->side)) continue;
    HitOptions hit = opts;
    _deal_damage(nullptr, unit, amount, side.index, key, name, color, hit);
  }
}

void BattleEngine::_emit_synergies(const BattleSide& side) {
  if (!_recording()) return;
  for (const auto& [school, tier] : side.synergy_tiers.entries) {
    BattleEvent event(EventType::synergy);
    event.side = side.index;
    event.school = school;
    event.tier = tier;
    event.name = GameDatabase::school_name(school) + " " + std::to_string(tier);
    event.color = GameDatabase::school_color(school);
    _emit(std::move(event));
  }
}

// The periodic school-tier and relic effects and the hero passives struck by
// basic attacks come from a side's tiers, relics and hero passive, which the
// engine does not field yet.
void BattleEngine::_add_synergy_periodics(BattleSide& /*side*/) {}
void BattleEngine::_fire_synergy_periodic(BattleSide& /*side*/, const PeriodicEffect& /*periodic*/) {}
void BattleEngine::_hero_hit(BattleSide& /*side*/, BattleUnit& /*target*/) {}

}  // namespace velkor
