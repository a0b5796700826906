#include "run/game_session.h"

namespace velkor {

void GameSession::_play_rival_turns() {
  for (auto& seat : participants) {
    if (seat.id != player_id && !seat.eliminated) _ai_prepare(seat);
  }
}

// A rival passes its turn: it keeps its gold, buys nothing and draws nothing.
void GameSession::_ai_prepare(Participant& p) { (void)p; }

}  // namespace velkor
