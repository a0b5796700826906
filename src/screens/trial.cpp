#include "screens/trial.h"

namespace velkor {

BattleSide Trial::_build_side(const Participant& participant, int index) {
  BattleSide side = BattleEngine::_build_side(participant, index);
  if (index == disabled_side) side.recipe.clear();
  return side;
}

}  // namespace velkor
