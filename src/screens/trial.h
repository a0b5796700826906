#pragma once

#include "battle/battle_engine.h"

namespace velkor {

// The duel of a what-if comparison: the fought duel again with one change.
// Every step is the base simulation's, except that the side at
// `disabled_side` is built without a personal combination in force. Clearing
// the seat's recipe choice would not do: the simulation then falls back to
// the first combination the build qualifies for.
class Trial : public BattleEngine {
 public:
  int disabled_side = -1;  // none

 protected:
  void _build_side(BattleSide& side, const Participant& participant, int index) override;
};

}  // namespace velkor
