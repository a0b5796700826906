// Setting up the six sides, choosing targets across the floor, and the tick.
#include <limits>
#include <memory>

#include "battle/team_sim.h"
#include "battle/unit_pool.h"
#include "catalog/game_database.h"
#include "core/value_hash.h"

namespace velkor {

void TeamSim::configure_team(std::span<const Participant, SIDE_COUNT> seats, std::span<const int, SIDE_COUNT> support,
                             std::span<const std::string> active_schools, int64_t p_seed, int round_number) {
  _reset_battle(p_seed);
  winner_team = -1;
  _opening_guard = opening_protection(round_number);
  _team_turn = static_cast<int>(static_cast<uint64_t>(ValueHash::of({seed_used, "team_initiative"})) % SIDE_COUNT);

  // Every side gets the same bonus, from the stars of all six builds.
  int total_stars = 0;
  for (const Participant& seat : seats) {
    for (const BuildEntry& entry : seat.build) total_stars += entry.star;
  }
  const int bonus = team_health_bonus(total_stars);

  for (int i = 0; i < SIDE_COUNT; ++i) {
    _add_participant(seats[static_cast<std::size_t>(i)], active_schools, i);
    _support[static_cast<std::size_t>(i)] = support[static_cast<std::size_t>(i)];
  }
  for (BattleSide& side : sides) side.team_health_bonus = bonus;
  aid_given.fill(0.0);
  support_actions.fill(0);
  _link_hits = {};
  _link_ready.fill(0.0);
  _striking = false;
  falls.clear();
  _kills.fill(0);
  _assists.fill(0);
  _bond_restored.fill(0.0);
  for (auto& row : _last_struck) row.fill(-1000.0);
  for (auto& absorbed : _bond_absorbed) absorbed = std::make_shared<double>(0.0);
  for (int i = 0; i < SIDE_COUNT; ++i) {
    const TeamBond* row = bond(sides[static_cast<std::size_t>(i)].hero_id);
    _bond_next[static_cast<std::size_t>(i)] = row != nullptr ? row->first : 0.0;
  }
  for (int i = 0; i < SIDE_COUNT; ++i) {
    BattleUnit& hero = _create_hero_unit(sides[static_cast<std::size_t>(i)]);
    if (!seats[static_cast<std::size_t>(i)].eliminated) continue;
    // Out of the match: on the floor, never acting, never a target.
    hero.absent = true;
    hero.alive = false;
  }
  field.arrange(sides);

  for (BattleSide& side : sides) {
    if (side.hero_alive()) _apply_side_start(side);
  }
  for (int team = 0; team < 2; ++team) _space_team_volley(team);
  _resolve_opening_banishments();
  for (BattleSide& side : sides) {
    if (side.hero_alive()) _try_storm(side);
  }
  for (const BattleSide& side : sides) _emit_synergies(side);
  _synergy_events_started = true;
  _take_duel_room();
  _take_team_room();
}

void TeamSim::_take_team_room() {
  // Six sides summon more than a duel's two: the units of a long battle
  // and spares for every summon of it, so that no tick allocates; the same
  // for the falls.
  constexpr std::size_t USUAL_TEAM_UNITS = 96;
  constexpr std::size_t SPARE_TEAM_UNITS = 36;
  units.reserve(USUAL_TEAM_UNITS);
  _unit_store.reserve(USUAL_TEAM_UNITS);
  while (_unit_spares.size() < SPARE_TEAM_UNITS) _unit_spares.push_back(UnitPool::take());
  // Falls, revived heroes falling again included, with room for their texts.
  constexpr std::size_t USUAL_FALLS = 2 * SIDE_COUNT;
  constexpr std::size_t USUAL_TEXT = 64;
  falls.reserve(USUAL_FALLS);
  _fall_spares.resize(USUAL_FALLS);
  for (FallRecord& spare : _fall_spares) {
    spare.key.reserve(USUAL_TEXT);
    spare.source.reserve(USUAL_TEXT);
  }
}

bool TeamSim::_hostile(int a, int b) const { return team_of(a) != team_of(b); }

int TeamSim::_enemy_of(int owner) const {
  const BattleUnit* own = owner >= 0 && owner < static_cast<int>(sides.size()) ? get_side_hero(owner) : nullptr;
  const FieldPosition from = own != nullptr ? own->field_pos.value_or(FieldPosition{}) : FieldPosition{};
  const int first = team_of(owner) == 0 ? TEAM_SIZE : 0;
  int nearest = -1;
  double best = std::numeric_limits<double>::infinity();
  for (int side_index = first; side_index < first + TEAM_SIZE; ++side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    if (hero == nullptr || !hero->alive) continue;
    const FieldPosition at = hero->field_pos.value_or(FieldPosition{});
    const double dx = at.x - from.x;
    const double dy = at.y - from.y;
    const double distance = dx * dx + dy * dy;
    // Strictly nearer only: a tie stays with the lower side.
    if (distance < best) {
      best = distance;
      nearest = side_index;
    }
  }
  // With no living enemy the first enemy side answers, as in a decided duel.
  return nearest >= 0 ? nearest : first;
}

void TeamSim::_step(double dt) {
  if (finished || sides.size() < static_cast<std::size_t>(SIDE_COUNT)) return;
  elapsed += dt;
  const int first = _team_turn;
  _team_turn = (first + 1) % SIDE_COUNT;
  // Units made during this tick first act in the next one.
  const std::size_t count = units.size();
  for (int step = 0; step < SIDE_COUNT; ++step) {
    BattleUnit* hero = sides[static_cast<std::size_t>((first + step) % SIDE_COUNT)].hero_unit;
    if (hero != nullptr) _advance_duel_unit(*hero, dt);
    if (finished) return;
  }
  for (int step = 0; step < SIDE_COUNT; ++step) {
    const int side_index = (first + step) % SIDE_COUNT;
    for (std::size_t i = SIDE_COUNT; i < count; ++i) {
      BattleUnit& unit = *units[i];
      if (unit.side != side_index) continue;
      _advance_duel_unit(unit, dt);
      if (finished) return;
    }
  }
  for (int step = 0; step < SIDE_COUNT; ++step) {
    _update_side_actions(sides[static_cast<std::size_t>((first + step) % SIDE_COUNT)], dt);
    if (finished) return;
  }
  _cast_due_bonds();
  if (finished) return;
  _check_end();
  if (!finished && elapsed >= time_limit) _finish_by_timeout();
}

}  // namespace velkor
