#pragma once

#include "battle/hit_source.h"
#include "catalog/action_record.h"

namespace velkor {

struct BattleCard;
struct BattleSide;
struct BattleUnit;

// One carrying out of a card's actions, built once when it starts: who casts
// what, at which multiplier, and the source its hits, heals and effects are
// credited with, its texts already kept by the duel's text table. Every step
// of the cast reads it instead of being handed the same ten values again.
struct CastContext {
  BattleSide& side;
  BattleUnit& caster;
  const BattleCard& entry;
  HitSource source;
  double mult = 1.0;              // the card's star multiplier, as its caller scales it
  bool is_skill = true;           // false for passive cards, which set off no card reactions
  BattleUnit* context = nullptr;  // the unit whose deed set the card off, if any
  // The codes of `coded`, the action being carried out, as the card keeps
  // them; an action handed in without them is read off its words.
  const ActionRecord* coded = nullptr;
  ActionCodes codes{};

  ActionCodes codes_of(const ActionRecord& action) const {
    return coded == &action ? codes : ActionCodes::of(action);
  }
};

}  // namespace velkor
