#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "catalog/school_counts.h"
#include "core/seeded_rng.h"
#include "core/value.h"
#include "run/game_session.h"
#include "server/table_seeds.h"

namespace velkor {

// The shop play of a computer seat at an online table: stateless functions
// that read the table's model afresh after every command and act only through
// the command function they are given, with the verbs and values a player's
// client sends, so every rule of the shop applies unchanged. Every draw comes
// from the generator handed in (or, on a 3 × 3 seat, from the one derived for
// its hero and round).
class SeatAI {
 public:
  SeatAI() = delete;

  // (seat, verb, value) -> the command's result record ({ok, message, …}).
  using Command = std::function<Value(int, std::string_view, const Value&)>;

  // Plays seat i's whole shop phase; `options` is its open relic draft.
  static void shop(const GameSession& game, const TableSeeds& seeds, int64_t table_seed, int i,
                   const std::vector<std::string>& options, SeededRng& rng, const Command& command);
  // The relic to claim; "" when every option is already owned.
  static std::string relic(const Participant& p, const std::vector<std::string>& options, int round, SeededRng& rng);
  static std::string seal(const GameSession& game, const TournamentSeat& p, int64_t table_seed);
  // The value of one more card of a school.
  static double _score(std::string_view school, const SchoolCounts& counts, const std::vector<std::string>& preferred,
                       const std::vector<std::string>& targets);
  // The shop slot to buy, -1 for none.
  static int _pick(const GameSession& game, const TournamentSeat& p, SeededRng& rng);
  // The improve value "<card>:<branch>", "" for none.
  static std::string _upgrade(const GameSession& game, const Participant& p, SeededRng& rng);

  // The hero's own schools: its presentation's, else its catalog school.
  static std::vector<std::string> own_schools(const Participant& p);
};

}  // namespace velkor
