#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/team_sim.h"

namespace velkor {

// The team battle with the inner operations its tests look at opened.
class TeamProbe : public TeamSim {
 public:
  using TeamSim::_deal_damage;
  using TeamSim::_enemy_of;
  using TeamSim::_finish_by_timeout;
  using TeamSim::_hostile;
  using TeamSim::_opening_guard;
  using TeamSim::_space_team_volley;
  using TeamSim::_support;

  static inline const std::vector<std::string> NO_SCHOOLS;
  static constexpr std::array<int, SIDE_COUNT> AUTO = {-1, -1, -1, -1, -1, -1};
};

}  // namespace velkor
