#pragma once

#include <functional>
#include <memory>

#include "battle/battle_engine.h"
#include "core/value.h"
#include "engine/control.h"
#include "run/game_session.h"
#include "screens/duel_arena.h"

namespace velkor {

// What the battle and results screens use of the team mode's client views:
// its battle view in replay mode, for the finish replay of a team round.
// (The heroes' aid to allies is the team simulation's own table, TeamSim.)
// The team mode hands it to the replay it opens.
class TeamModeLink {
 public:
  // A team battle view built in replay mode, not yet in the tree: it does no
  // per-frame work of its own; the replay drives `sim`, the arena shows it,
  // and `update_hud` refreshes its overlay by a frame time.
  struct ReplayView {
    std::unique_ptr<engine::Control> view;
    BattleEngine* sim = nullptr;
    DuelArena* arena = nullptr;
    std::function<void(double)> update_hud;
  };

  virtual ~TeamModeLink() = default;

  // The view set up with the model and `state` (`health` of the two teams
  // before the round, `elapsed` 0.0, `training` true).
  virtual ReplayView replay_view(const GameSession& model, const Value& state) = 0;
};

}  // namespace velkor
