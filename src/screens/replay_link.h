#pragma once

#include "engine/control.h"
#include "run/game_session.h"

namespace velkor {

// What the results pages use of the finish replay: whether the player's duel
// of this round can be replayed, and the replay opened over a screen. The
// screen factory hands it to the results screen; without one no duel can be
// replayed.
class ReplayLink {
 public:
  virtual ~ReplayLink() = default;

  // An offline duel of this round whose replay record is stored.
  virtual bool available(const GameSession& game) const = 0;
  // Opens the stored finish over `screen`.
  virtual void open_saved(engine::Control& screen, GameSession& game) = 0;
};

}  // namespace velkor
