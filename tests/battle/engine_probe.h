#pragma once

#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/participant.h"

namespace velkor {

// The engine with its inner operations opened to the tests, and helpers that
// set up the situations the tests look at.
class EngineProbe : public BattleEngine {
 public:
  using BattleEngine::_add_unit;
  using BattleEngine::_after_damage;
  using BattleEngine::_apply_dot_action;
  using BattleEngine::_buff_total;
  using BattleEngine::_check_end;
  using BattleEngine::_commit_damage;
  using BattleEngine::_consume_shield;
  using BattleEngine::_deal_damage;
  using BattleEngine::_duel_turn;
  using BattleEngine::_expire_shields;
  using BattleEngine::_finish_by_timeout;
  using BattleEngine::_handle_lethal;
  using BattleEngine::_highlights;
  using BattleEngine::_living_guard;
  using BattleEngine::_moment;
  using BattleEngine::_moments;
  using BattleEngine::_new_unit;
  using BattleEngine::_opening_guard;
  using BattleEngine::_perform_basic_attack;
  using BattleEngine::_prepare_first_move;
  using BattleEngine::_proc;
  using BattleEngine::_scheduled_poison_ticks;
  using BattleEngine::_seal_hit;
  using BattleEngine::_set_control;
  using BattleEngine::_space_opening_strikes;
  using BattleEngine::_step;
  using BattleEngine::_tick_dots;
  using BattleEngine::_trigger_event;
  using BattleEngine::_trigger_hero_on_hit;
  using BattleEngine::_use_seal;

  // A summon of `side` made by hand, as a summoning card would make it.
  BattleUnit& add_summon(int side, double hp, double attack, const std::string& key = "_synergy_necro") {
    BattleUnit& unit = _new_unit(side, "Дух", false, 1, hp, attack, 1.4, 0, 0, 0, 0, 0, 0, "#a0a0a0");
    unit.source_key = key;
    unit.source_name = "Дух";
    _add_unit(unit);
    return unit;
  }

  BattleUnit& hero(int side) { return *sides[static_cast<std::size_t>(side)].hero_unit; }

  // Heroes that take and deal plain numbers: no armour, dodge, critical hits,
  // reductions, lifesteal, thorns, side modifiers, passives or start shields,
  // and far too much HP to fall.
  void plain_heroes(double hp = 100000.0) {
    for (int side = 0; side < 2; ++side) {
      BattleSide& own = sides[static_cast<std::size_t>(side)];
      own.mods = StatMods();
      own.triggers.clear();
      own.shield_granted = 0.0;
      own.stats = SideStats();
      BattleUnit& unit = hero(side);
      unit.max_hp = hp;
      unit.hp = hp;
      unit.base_armor = 0.0;
      unit.base_dodge = 0.0;
      unit.base_crit = 0.0;
      unit.base_damage_reduction = 0.0;
      unit.base_lifesteal = 0.0;
      unit.base_thorns = 0.0;
      unit.shield = 0.0;
      unit.shield_layers.clear();
    }
  }
  // Keeps both heroes from swinging for the rest of the duel.
  void hold_attacks() {
    for (BattleUnit* unit : units) unit->attack_timer = 1.0e9;
  }
};

inline Participant seat(int64_t id, const std::string& hero_id, int64_t level = 1) {
  Participant participant;
  participant.id = id;
  participant.name = "Игрок " + std::to_string(id);
  participant.hero_id = hero_id;
  participant.level = level;
  return participant;
}

// Draws `count` uniform numbers from a copy of the generator and answers its
// state, to compare with the engine's after an operation.
inline int64_t state_after_draws(SeededRng copy, int count) {
  for (int i = 0; i < count; ++i) copy.randf();
  return copy.state();
}

}  // namespace velkor
