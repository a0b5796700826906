// The duel journal as the guide reads and writes it.
#include <cstdio>

#include "guide/guide.h"
#include "run/duel_journal.h"
#include "run/game_session.h"

namespace velkor {

// Passes a game to DuelJournal for writing and prints the resulting warnings to stderr; reading
// back keeps just the entries DuelJournal accepts as usable.
void Guide::record(const GameSession& game) {
  const DuelJournal::Outcome outcome = DuelJournal::record(game);
  for (const std::string& warning : outcome.warnings) std::fprintf(stderr, "velkor: %s\n", warning.c_str());
}

Value Guide::read_log() {
  Value usable = make_array();
  const std::optional<Value> entries = DuelJournal::read();
  // A read that yields nothing gives an empty array, not an error.
  if (!entries) return usable;
  for (const Value& entry : *entries) {
    if (DuelJournal::usable(entry)) usable.push_back(entry);
  }
  return usable;
}

}  // namespace velkor
