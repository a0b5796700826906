#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "run/game_session.h"

namespace velkor {

// The client's copy of a 3 × 3 match as a team snapshot shows it: the six
// public seat rows as participants (their `support` choice kept in `extra`),
// the schools, the round and the pair with the battle's seed. It is what the
// team battle is rebuilt from, and, taken at the start of a round, what the
// finish replay of that round fights again.
class TeamBattleMirror {
 public:
  TeamBattleMirror() = delete;

  // Null, with the reason in `why`, when the snapshot lacks six readable
  // seat rows.
  static std::unique_ptr<GameSession> session(const Value& snapshot, std::string* why = nullptr);
};

}  // namespace velkor
