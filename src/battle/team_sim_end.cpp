// The end of a team battle: a team falls, or the time limit decides.
#include <cmath>

#include "battle/team_sim.h"
#include "core/value_hash.h"

namespace velkor {

// Decides when a team battle is over, who won, and what the summaries say. A tick first checks for
// a fallen team and only then the time limit; both ways lead through _finish_team, which turns a
// team into the single winning side the engine expects. Meanwhile deaths add to the falls, kills
// and assists that the team summary later copies out.
int TeamSim::living_heroes(int team) const {
  int living = 0;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    if (hero != nullptr && hero->alive) ++living;
  }
  return living;
}

// Sums the shares of living heroes, so it runs from 0 to 3 if none is above full health: one
// unhurt hero (1.0) is behind two at 60% (1.2).
double TeamSim::health_share(int team) const {
  double share = 0.0;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    if (hero != nullptr && hero->alive && hero->max_hp > 0.0) share += std::max(0.0, hero->hp) / hero->max_hp;
  }
  return share;
}

bool TeamSim::_team_fallen(int team) const { return living_heroes(team) == 0; }

// More living heroes win; with equal numbers one bit of a hash of the seed decides, so a replay
// with the same seed picks the same team.
int TeamSim::_tie_team() const {
  const int living_0 = living_heroes(0);
  const int living_1 = living_heroes(1);
  if (living_0 != living_1) return living_0 > living_1 ? 0 : 1;
  return static_cast<int>(ValueHash::of({seed_used, "team_tie"}) & 1);
}

void TeamSim::_check_end() {
  if (finished || sides.size() < static_cast<std::size_t>(SIDE_COUNT)) return;
  const bool fallen_0 = _team_fallen(0);
  const bool fallen_1 = _team_fallen(1);
  if (!fallen_0 && !fallen_1) return;
  int team = fallen_0 ? 1 : 0;
  if (fallen_0 && fallen_1) {
    _reason = "tie";
    team = _tie_team();
  }
  _finish_team(team);
}

void TeamSim::_finish_by_timeout() {
  if (finished) return;
  const double share_0 = health_share(0);
  const double share_1 = health_share(1);
  _reason = "timeout";
  int team = share_0 > share_1 ? 0 : 1;
  // Replaces the plain comparison above, which would hand an exact draw to team 1. One hero at
  // full health against two at half is such a draw, and the two then win by number.
  if (std::abs(share_0 - share_1) < NEAR_EPSILON) {
    _reason = "tie";
    team = _tie_team();
  }
  _finish_team(team);
}

void TeamSim::_finish_team(int team) {
  winner_team = team;
  // The winning side is the team's first living hero (its first side when none lives).
  int winning_side = team * TEAM_SIZE;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    if (hero != nullptr && hero->alive) {
      winning_side = side_index;
      break;
    }
  }
  _finish(winning_side);
}

void TeamSim::_handle_lethal(BattleUnit& unit) {
  // Must be read before the base call, which may clear alive; afterwards a first death could not
  // be told from a unit that was already down.
  const bool hero_was_alive = unit.is_hero && unit.alive;
  BattleEngine::_handle_lethal(unit);
  if (!hero_was_alive || unit.alive) return;  // a summon, or revived
  const BattleSide& side = sides[static_cast<std::size_t>(unit.side)];
  if (_fall_spares.empty()) {
    falls.emplace_back();
  } else {
    // Spares come with text room reserved, so recording a fall need not allocate while they last.
    falls.push_back(std::move(_fall_spares.back()));
    _fall_spares.pop_back();
  }
  FallRecord& fall = falls.back();
  fall.victim = unit.side;
  fall.time = elapsed;
  if (side.last_hit) {
    fall.killer = side.last_hit->owner;
    fall.key = side.last_hit->key;
    fall.source = side.last_hit->name;
    fall.hp_loss = std::ceil(side.last_hit->hp_loss);
  }
  // A hero brought down by its own side's costs gives nobody a kill.
  if (fall.killer >= 0 && _hostile(fall.killer, unit.side)) ++_kills[static_cast<std::size_t>(fall.killer)];
  const auto& struck = _last_struck[static_cast<std::size_t>(unit.side)];
  for (int hitter = 0; hitter < SIDE_COUNT; ++hitter) {
    if (hitter == fall.killer || !_hostile(hitter, unit.side)) continue;
    // Sides that never struck hold -1000 from the setup, far outside the window. The killer is
    // skipped above, so one side never gets both a kill and an assist for the same fall.
    if (elapsed - struck[static_cast<std::size_t>(hitter)] <= ASSIST_WINDOW + TIME_EPSILON) {
      ++_assists[static_cast<std::size_t>(hitter)];
    }
  }
}

BattleSummary TeamSim::get_summary() const {
  BattleSummary summary = BattleEngine::get_summary();
  // winner_team stays -1 until the battle is decided; after that, 1 - winner_team is the losing
  // team.
  if (winner_team >= 0) {
    summary.winner_survivors = living_heroes(winner_team);
    summary.loser_survivors = living_heroes(1 - winner_team);
  }
  // The right-hand name and hero come from the first side of team 1, index 3, since index 1 is a
  // team-mate of side 0.
  if (sides.size() > static_cast<std::size_t>(TEAM_SIZE)) {
    summary.right = sides[TEAM_SIZE].name;
    summary.right_hero = sides[TEAM_SIZE].hero.name;
  }
  return summary;
}

TeamBattleSummary TeamSim::get_team_summary() const {
  TeamBattleSummary summary;
  summary.battle = get_summary();
  summary.winner_team = winner_team;
  summary.winner_survivors = summary.battle.winner_survivors;
  summary.falls = falls;
  for (int i = 0; i < SIDE_COUNT && static_cast<std::size_t>(i) < sides.size(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    TeamSideFacts& facts = summary.team_sides[at];
    facts.team = team_of(i);
    facts.kills = _kills[at];
    facts.assists = _assists[at];
    facts.aid = aid_given[at];
    facts.support_actions = support_actions[at];
    facts.hero_absorbed = _bond_absorbed[at] ? *_bond_absorbed[at] : 0.0;
    facts.hero_restored = _bond_restored[at];
    const BattleUnit* hero = get_side_hero(i);
    facts.absent = hero != nullptr && hero->absent;
  }
  return summary;
}

}  // namespace velkor
