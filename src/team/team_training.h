#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "core/value.h"
#include "run/practice_stats.h"
#include "server/team_table.h"

namespace velkor {

// The local 3 × 3 practice: a team table run inside the game, the player in
// seat 0 and five computer seats (two allies, three rivals). The table is
// the server's own, created with seat numbers as users and every seat
// connected; every command of every seat goes through its request gate,
// so each rule of the online match holds here unchanged. The computer seats
// pick their heroes on their draft turns and play their shops with `SeatAI`.
//
// Every snapshot this builds first stores the archived rounds not yet
// stored, in order, in the practice statistics; a failed write is logged
// and the same round is tried again at the next snapshot.
class TeamTraining {
 public:
  static constexpr int PLAYER = 0;
  static constexpr double CLOCK_EVERY = 0.25;    // seconds between two clock records of `poll`
  static constexpr double COMPUTER_PICK = 1.2;   // an animated computer seat's time on its draft turn
  static constexpr std::string_view ID_PREFIX = "training-";
  static constexpr std::string_view STORE_WARNING = "Не удалось сохранить статистику тренировки 3 × 3";
  static constexpr std::string_view CONTINUE = "continue";  // the player leaves the results of a round

  using Warn = std::function<void(std::string_view line)>;

  // `stats` is the practice statistics file; `warn` receives the warnings
  // (standard error when empty). The clock must outlive the practice.
  explicit TeamTraining(const Clock& clock = Clock::machine(), std::filesystem::path stats = PracticeStats::path(),
                        Warn warn = {});
  ~TeamTraining();
  TeamTraining(const TeamTraining&) = delete;
  TeamTraining& operator=(const TeamTraining&) = delete;

  // A new practice match (a random seed when `seed` is below 0; `animated`:
  // the computer seats pick their heroes one by one as time passes); the
  // first team snapshot.
  Value start(const std::string& nickname, int64_t seed = -1, bool animated = false);
  // Advances the match by `delta` seconds: {} when nothing changed or the
  // match is over, the full snapshot after a change of phase or turn, else
  // a clock record every 0.25 s. The results of a round stand still until
  // the player continues.
  Value poll(double delta);
  // Acts for the player: the new snapshot with the command's reply as
  // `answer`. The verb "continue" leaves the results of a round.
  Value submit(std::string_view verb, const Value& value);

  const TeamTable* table() const { return _table.get(); }
  // How many archived rounds are stored in the statistics.
  std::size_t stored() const { return _stored; }

 private:
  Value _snapshot();
  void _store_rounds();
  Value _act(int seat, std::string_view verb, const Value& value);
  // The computer seats' moves due now: draft picks on their turns, the
  // whole shop once per shop phase.
  void _play_computers();
  void _computer_pick();
  void _computer_shops();

  const Clock& _clock;
  std::filesystem::path _stats;
  Warn _warn;
  std::unique_ptr<TeamTable> _table;
  Value _online = make_dict();
  bool _animated = false;
  int64_t _seen_turn = 0;
  int64_t _shopped_turn = -1;
  double _since_clock = 0.0;
  std::size_t _stored = 0;
};

}  // namespace velkor
