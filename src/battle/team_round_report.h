#pragma once

#include <array>
#include <optional>
#include <string>

#include "battle/team_battle_summary.h"
#include "battle/team_side_row.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// The report of one round of a three-versus-three match, as the match's
// archive keeps it: the round, the winning team, the fight's length and six
// seat rows indexed by seat (seats 0 to 2 team 0, 3 to 5 team 1).
struct TeamRoundReport {
  static constexpr int SEATS = 6;
  static constexpr int TEAM_SIZE = 3;

  int round = 1;
  int round_winner = -1;  // the winning team, -1 while the round is open
  double duration = 0.0;  // seconds of the round's fight
  bool finished = false;  // true once the round is settled
  std::array<TeamSideRow, SEATS> sides{};
  std::optional<int> my_side;  // the receiving seat, on the copy it gets

  // The report of a round fought to `summary`.
  static TeamRoundReport of(const TeamBattleSummary& summary, int round);
  // The copy for one seat: the same report with `my_side` = that seat.
  TeamRoundReport for_seat(int seat) const;

  // `round`, `round_winner`, `duration`, `finished`, `sides`, and `my_side`
  // when set.
  Value to_value() const;
  // Invalid_data, `out` untouched, when a key is missing or mistyped, the
  // round is below 1, the winner is no team (or -1), there are not six rows,
  // a row's team is not its seat's, or `my_side` is no seat.
  static Error from_value(const Value& value, TeamRoundReport& out, std::string* why = nullptr);
};

}  // namespace velkor
