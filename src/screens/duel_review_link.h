#pragma once

#include "engine/control.h"
#include "run/game_session.h"

namespace velkor {

class BattleEngine;

// What the battle screen's result overlay uses of the finish replay and the
// what-if comparison: both open full-screen over the screen that asks and
// return to it when closed. The screen factory hands it to the battle
// screen; without one the overlay leaves both ways out.
class DuelReviewLink {
 public:
  virtual ~DuelReviewLink() = default;

  // Stores the replay record of the finished duel shown on `stage`.
  virtual void remember(GameSession& game, const BattleEngine& engine, int stage) = 0;
  // Replays the end of the finished duel over `host`.
  virtual void open_replay(engine::Control& host, GameSession& game, const BattleEngine& engine, int stage) = 0;
  // The comparison can be offered for this duel.
  virtual bool compare_available(const GameSession& game, const BattleEngine& engine) const = 0;
  // Opens the comparison over `host`.
  virtual void open_compare(engine::Control& host, GameSession& game, const BattleEngine& engine) = 0;
};

}  // namespace velkor
