#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "server/account_book.h"
#include "server/grand_cup_state.h"

namespace velkor {

// The rules of a 64-player 1 × 1 cup series: eight pools seeded by rating
// play a qualification, semifinals and a final, every stage a few table
// games with points for places and a pause with check-in between games.
// Pure bookkeeping over `d`: the server starts the pool tables and feeds
// their results back; nothing here reads a clock or sends a message.
class Championship {
 public:
  static constexpr std::array<std::string_view, 3> STAGES = {"Квалификация", "Полуфинал", "Финал"};
  static constexpr std::array<int64_t, 3> GAMES = {2, 2, 3};
  static constexpr std::array<int64_t, 3> ADVANCE = {2, 4, 1};
  static constexpr double PAUSE = 300.0;
  static constexpr double RETURN = 60.0;
  static constexpr int64_t BYE = 0;
  static constexpr int64_t ABSENT = -1;
  static constexpr int64_t FORFEIT = -2;
  static constexpr std::size_t POOLS = 8;
  static constexpr std::size_t PLAYERS = 64;

  GrandCupState d;

  // Builds the series from 64 keys, snake-seeded into eight pools by 1 × 1
  // rating, everyone checked in so that the first game starts at once.
  void open(const std::string& id, const std::vector<std::string>& users, const AccountBook& accounts);
  // Begins the next game of the current stage.
  void start();
  // Checks a player of the current stage in; false (nothing changes) while a
  // game is playing, after the end or for anyone else.
  bool ready(const std::string& key);
  // Counts the pause down; true when the next game is to start now.
  // `online` is a dictionary of the connected account keys.
  bool tick(double seconds, const Value& online);
  // Books a pool whose game did not take place: `present` (may be empty)
  // gets a bye, everyone else an absence. False when already booked.
  bool uncontested(std::size_t index, const std::string& present);
  // Books a pool's finished table from its seat records in pool order
  // (`placement`, `technical`, `no_show`). False when already booked.
  bool record(std::size_t index, const Value& players);
  // After a pool booking: once the game is over the pause, once the stage is
  // over the advancement. Answers the keys released from the series.
  std::vector<std::string> intermission(const AccountBook& accounts);
  // The pool's current table, better first (seeded order before its first booking).
  Value standings(std::size_t index, const AccountBook& accounts) const;
  // The player's `grand` message; null when the key is in no pool.
  Value packet(const std::string& key, const AccountBook& accounts) const;
  // The shown text of a place mark.
  static std::string mark(int64_t place);

  bool over() const { return d.stage >= static_cast<int64_t>(STAGES.size()); }
  bool game_over() const { return d.finished.size() >= d.pools.size(); }
  bool booked(std::size_t index) const;
  // Every player of the current stage, pool by pool.
  std::vector<std::string> players() const;
  // The index of the pool holding `key`, or -1.
  int pool_of(const std::string& key) const;

  // True when the score of `a` ranks ahead of that of `b`.
  static bool _better(const GrandScoreRow& a, const GrandScoreRow& b);

 private:
  std::vector<std::string> _order(std::size_t index) const;
  bool _eligible(const GrandScoreRow& row) const;
  void _advance(const AccountBook& accounts, std::vector<std::string>& released);
};

}  // namespace velkor
