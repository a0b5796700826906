#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/participant.h"

namespace velkor {

// The engine with its inner operations opened to the tests, and helpers that
// set up the situations the tests look at.
class EngineProbe : public BattleEngine {
 public:
  using BattleEngine::_action_key;
  using BattleEngine::_action_name;
  using BattleEngine::_add_synergy_periodics;
  using BattleEngine::_add_unit;
  using BattleEngine::_apply_action;
  using BattleEngine::_banish;
  using BattleEngine::_cast_active;
  using BattleEngine::_cast_entry;
  using BattleEngine::_cast_hero_ult;
  using BattleEngine::_dawn_return;
  using BattleEngine::_do_chain_action;
  using BattleEngine::_execute_actions;
  using BattleEngine::_fire_synergy_periodic;
  using BattleEngine::_gain_ritual_charge;
  using BattleEngine::_hero_hit;
  using BattleEngine::_hunter_step;
  using BattleEngine::_next_summon_slot;
  using BattleEngine::_resolve_support_targets;
  using BattleEngine::_resolve_targets;
  using BattleEngine::_rewind;
  using BattleEngine::_summon_units;
  using BattleEngine::_summons_ready;
  using BattleEngine::_try_storm;
  using BattleEngine::_after_damage;
  using BattleEngine::_apply_dot_action;
  using BattleEngine::_buff_total;
  using BattleEngine::_check_end;
  using BattleEngine::_commit_damage;
  using BattleEngine::_consume_shield;
  using BattleEngine::_deal_damage;
  using BattleEngine::_deal_hit;
  using BattleEngine::_duel_turn;
  using BattleEngine::_expire_shields;
  using BattleEngine::_finish_by_timeout;
  using BattleEngine::_handle_lethal;
  using BattleEngine::_highlights;
  using BattleEngine::_living_guard;
  using BattleEngine::_moment;
  using BattleEngine::_journal;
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
  // Events of one type recorded so far.
  std::vector<BattleEvent> events_of(EventType type) const {
    std::vector<BattleEvent> found;
    for (const auto& event : events) {
      if (event.t == type) found.push_back(event);
    }
    return found;
  }
  // Summons of `side` that live, in order of creation.
  std::vector<BattleUnit*> living_summons(int side) const {
    std::vector<BattleUnit*> found;
    for (BattleUnit* unit : units) {
      if (!unit->is_hero && unit->alive && unit->side == side) found.push_back(unit);
    }
    return found;
  }
  // Kills a unit outright, as a lethal hit would.
  void kill(BattleUnit& unit) {
    unit.hp = 0.0;
    _handle_lethal(unit);
  }
  // Keeps both heroes from swinging for the rest of the duel.
  void hold_attacks() {
    for (BattleUnit* unit : units) unit->attack_timer = 1.0e9;
  }
};

// A runtime card of a side, looked up by id; fails the test when absent.
inline const BattleCard& card_of(const BattleSide& side, const std::string& id) {
  for (const auto& card : side.actives) {
    if (card.id == id) return card;
  }
  for (const auto& card : side.triggers) {
    if (card.id == id) return card;
  }
  static const BattleCard none;
  ADD_FAILURE() << "no card " << id;
  return none;
}

// An active card of the given id and name, credited under both, with no
// actions yet; `name` is a lasting text (a literal), as a card's tally name is.
inline BattleCard active_card(const std::string& id, std::string_view name, const std::string& color = "#ff0000") {
  BattleCard card;
  card.id = card.source_key = id;
  card.name = name;
  card.source_name = name;
  card.type = "active";
  card.color = color;
  return card;
}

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
