#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/value.h"
#include "server/team_cup_match.h"
#include "server/team_cup_squad.h"

namespace velkor {

// The knockout bracket of a 3 × 3 team cup: 3 to 8 trios play
// quarterfinals, semifinals and a final, with byes where the number of
// trios is no power of two and a short pause between stages. Bookkeeping
// only: the server creates the team tables of the matches `open_stage`
// answers and books each one's result through `book`.
class TeamCupSeries {
 public:
  static constexpr std::size_t MIN_TEAMS = 3;
  static constexpr std::size_t MAX_TEAMS = 8;
  static constexpr double STAGE_PAUSE = 10.0;  // seconds between a stage's last match and the next stage
  // Where the j-th pair of the quarterfinals sits among the byes.
  static constexpr std::array<std::size_t, 4> QUARTER_BYES = {0, 2, 1, 3};

  std::string id;
  std::vector<std::vector<std::string>> teams;  // account keys, three per team; a team's number is its index
  std::vector<TeamCupSquad> squads;
  std::vector<int64_t> active;  // teams still in for the current stage, in bracket order
  std::vector<TeamCupMatch> matches;
  std::set<std::string> continuing;
  int64_t stage = 0;  // 0 quarterfinals, 1 semifinals, 2 final
  Value friend_rooms = make_dict();
  double next = -1.0;  // server time the next stage opens; -1 while one plays
  int64_t waiting = 0;  // real matches of the stage not yet booked

  // 9 to 24 players in threes.
  static bool accepts(std::size_t players);
  // A new cup of the consecutive threes of `users` (which `accepts`); all
  // teams active, starting at the semifinals with three or four teams.
  static TeamCupSeries create(const std::string& id, const std::vector<std::string>& users,
                              std::vector<TeamCupSquad> squads, Value friend_rooms);

  // Adds the current stage's matches; answers the indices of the real ones,
  // whose tables the server then creates.
  std::vector<std::size_t> open_stage();

  struct Booking {
    bool booked = false;
    std::vector<int64_t> released;  // teams leaving the cup: the loser, and after the final both
    bool over = false;              // the final was booked
  };
  // Books match `index`; `a_won` tells whose side won. A bye, an unknown
  // match or one booked already changes nothing. When the stage's last real
  // match is booked, the winners go on and the next stage is due at
  // `now` + 10 s.
  Booking book(std::size_t index, bool a_won, std::array<int64_t, 2> rounds, double now);
  // The pause before the next stage has run out at `now`.
  bool due(double now) const { return next >= 0.0 && now >= next; }
  // Moves on to the stage that is due and opens it.
  std::vector<std::size_t> open_next_stage();

  // The team number of `key`, or -1.
  int64_t team_of(const std::string& key) const;
  // Whole seconds until the next stage, never below 0; -1 while none is pending.
  int64_t seconds_left(double now) const;
  // Players of the active teams.
  std::vector<std::string> members() const;

  Value to_value() const;
  // Rebuilds a saved cup saved under `key`; false with `why` when a check
  // fails. A pending pause restarts at `now` + 10 s and teams that already
  // lost a match of the current stage are left out of `active`.
  static bool from_value(const std::string& key, const Value& saved, double now, TeamCupSeries& out,
                         std::string& why);
  bool operator==(const TeamCupSeries&) const = default;

 private:
  std::size_t _pairs() const;
  bool _lost_in_stage(int64_t team) const;
};

}  // namespace velkor
