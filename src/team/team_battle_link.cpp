/*
 * Packs a replay-mode team battle into one view: `view` takes the battle over, while `sim`,
 * `arena` and the `update_hud` closure only borrow from it.
 */
#include "team/team_battle_link.h"

#include "team/team_battle.h"

namespace velkor {

TeamModeLink::ReplayView TeamBattleLink::replay_view(const GameSession& model, const Value& state) {
  auto battle = std::make_unique<TeamBattle>();
  battle->replay = true;
  if (!battle->setup(model, state)) return {};
  ReplayView made;
  // Taken while `battle` still owns it; the move below empties `battle`.
  TeamBattle* shown = battle.get();
  made.sim = battle->sim;
  made.arena = battle->arena;
  made.update_hud = [shown](double delta) { shown->update_hud(delta); };
  made.view = std::move(battle);
  return made;
}

}  // namespace velkor
