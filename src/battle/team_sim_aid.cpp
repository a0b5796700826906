// The bonds: each hero's aid to one team-mate, cast at fixed times.
#include "battle/team_sim.h"

#include <memory>

#include "catalog/game_database.h"

namespace velkor {

namespace {

// Gives living heroes a timed aid for one team-mate. On a tick, the due check compares a hero's
// next cast time with the clock, asks for a target and applies the bond by its kind. The effects
// change the target directly or through the engine's shield, heal, mana and buff calls, and the
// totals kept per giver feed the team summary.
constexpr std::string_view BOND_KEY = "_bond";

}  // namespace

// The giver's chosen team-mate comes first while alive; otherwise the one with the lowest share of
// health, or -1 when no other hero of the team can take aid.
int TeamSim::aid_target(int giver) const {
  const int team = team_of(giver);
  const int chosen = _support[static_cast<std::size_t>(giver)];
  if (chosen != giver && chosen >= 0 && chosen < SIDE_COUNT && team_of(chosen) == team) {
    const BattleUnit* hero = get_side_hero(chosen);
    if (hero != nullptr && hero->alive) return chosen;
  }
  int weakest = -1;
  // Starts above a full share of 1.0, so an unhurt team-mate can still be picked.
  double lowest = 2.0;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    if (side_index == giver || hero == nullptr || !hero->alive || hero->max_hp <= 0.0) continue;
    const double share = hero->hp / hero->max_hp;
    // Near-equal shares keep the lower side: with side 0 giving and sides 1 and 2 both at half
    // health, side 1 gets the aid.
    if (share < lowest - NEAR_EPSILON) {
      lowest = share;
      weakest = side_index;
    }
  }
  return weakest;
}

void TeamSim::_cast_due_bonds() {
  for (int giver = 0; giver < SIDE_COUNT && !finished; ++giver) {
    BattleSide& side = sides[static_cast<std::size_t>(giver)];
    if (!side.hero_alive()) continue;
    const TeamBond* bond = TeamSim::bond(side.hero_id);
    double& next = _bond_next[static_cast<std::size_t>(giver)];
    if (bond == nullptr || elapsed + TIME_EPSILON < next) continue;
    // Moves on before the target is known, so a cast without a target is spent. Adding to the
    // planned time, not to the clock, keeps the rhythm exact: first 5 and period 10 give 5, 15,
    // 25.
    next += bond->period;
    const int target = aid_target(giver);
    if (target < 0) continue;
    _cast_bond(giver, *bond, *get_side_hero(target));
  }
}

void TeamSim::_cast_bond(int giver, const TeamBond& bond, BattleUnit& target) {
  BattleSide& side = sides[static_cast<std::size_t>(giver)];
  BattleSide& target_side = sides[static_cast<std::size_t>(target.side)];
  const std::string_view color = GameDatabase::school_color(side.hero.school);
  const std::string_view kind = bond.kind;
  double given = bond.amount;
  if (kind == "shield") {
    const double before = target.shield;
    _grant_shield(&target, bond.amount, side, BOND_KEY, bond.name, color, bond.duration);
    given = target.shield - before;
    // The new layer counts what it absorbs for the giver.
    for (ShieldLayer& layer : target.shield_layers) {
      // The layer borrows a pointer to the giver's counter, which _bond_absorbed owns. Layers that
      // already have a counter are left alone.
      if (layer.owner == giver && layer.key == BOND_KEY && !layer.aid_absorbed) {
        layer.aid_absorbed = _bond_absorbed[static_cast<std::size_t>(giver)].get();
      }
    }
  } else if (kind == "heal") {
    const double before = target.hp;
    _heal_unit(&target, bond.amount, side, BOND_KEY, bond.name, color);
    given = target.hp - before;
    _bond_restored[static_cast<std::size_t>(giver)] += given;
  } else if (kind == "mana") {
    const double before = target.mana;
    _gain_mana(&target, bond.amount, target_side);
    given = target.mana - before;
    target.mana_aid = ManaAid{giver, {}, 0.0};
  } else if (kind == "haste") {
    _add_buff(&target, "attack_speed", bond.amount, bond.duration, BOND_KEY);
  } else if (kind == "power") {
    _add_buff(&target, "damage_amp", bond.amount, bond.duration, BOND_KEY);
  } else if (kind == "ward") {
    _add_buff(&target, "damage_reduction", bond.amount, bond.duration, BOND_KEY);
  } else if (kind == "cleanse") {
    given = static_cast<double>(target.dots.size());
    if (!target.dots.empty()) {
      target.dots.clear();
      ++target.dots_generation;
    }
  }
  // The sum mixes units: health, shield or mana really gained, the plain fraction of a buff
  // (0.12), or the number of effects cleansed.
  aid_given[static_cast<std::size_t>(giver)] += given;
  support_actions[static_cast<std::size_t>(giver)] += 1;
  if (!_recording()) return;
  BattleEvent event(EventType::aid);
  event.side = giver;
  event.uid = side.hero_unit->uid;
  event.target_uid = target.uid;
  event.amount = given;
  event.source = bond.name;
  event.color = color;
  event.data = Value::object();
  event.data["kind"] = "bond";
  event.data["bond"] = std::string(kind);
  event.data["target_side"] = target.side;
  _emit(std::move(event));
}

}  // namespace velkor
