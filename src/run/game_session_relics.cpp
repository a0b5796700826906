#include "run/game_session.h"

namespace velkor {

void GameSession::_grant_round_relics() {
  for (auto& seat : participants) {
    if (seat.eliminated) continue;
    if (seat.id == player_id) {
      // Offline the player is seat 0: its choices are dealt before any rival picks.
      _generate_player_relic_choices();
    } else {
      _grant_ai_relic(seat);
    }
  }
}

// Relic drafts are not dealt yet: no draft opens and nothing is drawn, so the
// round goes on as in any other round.
bool GameSession::_generate_player_relic_choices(bool refresh, int keep) {
  (void)refresh;
  (void)keep;
  return false;
}

// Rivals gain no relic yet; nothing is drawn.
void GameSession::_grant_ai_relic(Participant& p) { (void)p; }

}  // namespace velkor
