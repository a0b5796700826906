/*
 * Lets the base build a side in full, then empties the recipe of the disabled one.
 */
#include "screens/trial.h"

namespace velkor {

void Trial::_build_side(BattleSide& side, const Participant& participant, int index) {
  BattleEngine::_build_side(side, participant, index);
  if (index == disabled_side) side.recipe.clear();
}

}  // namespace velkor
