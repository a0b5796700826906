#pragma once

#include <cstdint>

#include "run/game_session.h"

namespace velkor {

// The leader by lives, and the player's personal rival mark: a seat the player has chosen to keep an
// eye on until it is out. It changes nothing in the rules.
//
// The mark is kept on the player's own seat record, under `duel_challenge`,
// as {owner: the player_id when it was set, id: the marked seat}. Kept there
// it belongs to that very player record: a new run (new seats) has no mark.
class DuelRival {
 public:
  DuelRival() = delete;

  static constexpr const char* KEY = "duel_challenge";

  // The marked seat, or -1. A stale mark (set for another player seat, or a
  // seat that can no longer be marked) is removed first.
  static int64_t challenge_id(GameSession& game);
  // -1 removes the mark (true); another seat is marked when it can be
  // (true); false otherwise, with nothing changed.
  static bool set_challenge(GameSession& game, int64_t pid);
  // A seat other than the player, the player without a team, both alive.
  static bool can_challenge(const GameSession& game, int64_t pid);
  // The crowned seat: from round 2, outside the team mode, the one alive
  // seat with strictly the most lives; -1 when the top is shared or empty.
  // The player's own seat may wear it. Never stored: asked again each time.
  static int64_t leader_id(const GameSession& game);

 private:
  static Participant* _player(GameSession& game);
  static bool _alive(const Participant& seat);
};

}  // namespace velkor
