#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "run/season_board.h"
#include "run/season_calendar.h"

namespace velkor {

// A player's view of one period: the board's leaders and the player's own row.
struct PeriodStanding {
  static constexpr std::size_t LEADERS = 10;

  std::shared_ptr<const SeasonPeriod> period;  // a period of the shared calendar; none before the first sync
  std::shared_ptr<const SeasonBoard> board;  // shared with every other summary of the revision
  StandingRow own;                           // rank 0 when the player is not on the board

  // {"label", "players", "leaders": [the first ten rows], "own": row}
  Value to_value() const;
};

// The week, month and all-time standings of one book (overall, 1 × 1 or 3 × 3).
struct BookStanding {
  PeriodStanding week;
  PeriodStanding month;
  PeriodStanding total;

  Value to_value() const;
};

// What the lobby and the season page show of the season: the overall
// standings, the frame card and the revision the data belong to; with modes
// also the solo and team standings.
struct SeasonSummary {
  int64_t revision = 0;
  BookStanding overall;
  bool with_modes = false;
  BookStanding solo;
  BookStanding team;
  std::string_view frame = "base";  // the equipped frame, one of the known ids
  uint16_t frames = 0;               // the earned frames: bit i for entry i of the known ids

  // {"revision", "week", "month", "total", "frame": {"frame", "frames"}, and
  // with modes "modes": {"solo": {...}, "team": {...}}}
  Value to_value() const;
};

}  // namespace velkor
