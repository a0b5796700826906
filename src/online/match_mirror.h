#pragma once

#include <array>
#include <string_view>

#include "core/value.h"

namespace velkor {

class GameSession;
struct Participant;

// The online client's copy of a match: the last snapshot the link holds is
// the one source, and the local `GameSession` that the offline screens read
// is refreshed from it after every snapshot, merged clock and team signal.
// The session never runs a command of its own.
//   MatchMirror::refresh(*session, client.match_state);
class MatchMirror {
 public:
  MatchMirror() = delete;

  // The snapshot keys copied into the session, in the order they are taken.
  static constexpr std::array<std::string_view, 14> FIELDS = {
      "filled",         "round",         "player_id",         "active_schools",     "blocked_schools",
      "participants",   "current_pairs", "bye_id",            "current_opponent_id", "pending_relics",
      "last_round_report", "last_player_summary", "history", "team_history"};

  // Copies every field the snapshot carries (a missing or malformed one keeps
  // the session's value), then sets what the mirror derives: online, friendly,
  // filled, run_started, round_finished, total_rounds, the player's nickname
  // and last income.
  static void refresh(GameSession& game, const Value& snapshot);

  // The row of `participants` whose `id` is `seat`; null when none.
  static const Value* row(const Value& snapshot, int64_t seat);
  static Value* row(Value& snapshot, int64_t seat);
  // The session's seat with id `seat`; null when none.
  static const Participant* seat(const GameSession& game, int64_t seat);

 private:
  static void _field(GameSession& game, std::string_view key, const Value& value);
};

}  // namespace velkor
