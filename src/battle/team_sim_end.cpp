// The end of a team battle: a team falls, or the time limit decides.
#include <cmath>

#include "battle/team_sim.h"
#include "core/value_hash.h"

namespace velkor {

int TeamSim::living_heroes(int team) const {
  int living = 0;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    if (hero != nullptr && hero->alive) ++living;
  }
  return living;
}

double TeamSim::health_share(int team) const {
  double share = 0.0;
  for (int side_index = team * TEAM_SIZE; side_index < (team + 1) * TEAM_SIZE; ++side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    if (hero != nullptr && hero->alive && hero->max_hp > 0.0) share += std::max(0.0, hero->hp) / hero->max_hp;
  }
  return share;
}

bool TeamSim::_team_fallen(int team) const { return living_heroes(team) == 0; }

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

}  // namespace velkor
