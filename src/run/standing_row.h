#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

// One account's row on a season board.
struct StandingRow {
  int64_t rank = 0;  // 0: not on the board
  std::string nick;
  int64_t rating = 0;       // month boards only
  std::string_view league;  // month boards only: the league of `rating`
  int64_t score = 0;        // the period's summed rating changes
  int64_t games = 0;
  int64_t wins = 0;
  int64_t top = 0;
  int64_t crowns = 0;

  Value to_value() const;
};

}  // namespace velkor
