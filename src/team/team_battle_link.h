#pragma once

#include "screens/team_mode_link.h"

namespace velkor {

// The team mode's answer to the battle and results screens: a team battle
// built in replay mode for the finish replay of a round.
class TeamBattleLink : public TeamModeLink {
 public:
  // Null parts (the replay then refuses) when the model cannot make a battle.
  ReplayView replay_view(const GameSession& model, const Value& state) override;
};

}  // namespace velkor
