#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace velkor {

// A player's standing in one mode this month.
struct ModeRank {
  int64_t rating = 1000;    // the mode's month rating
  std::string_view league;  // the league of that rating
  int64_t rank = 0;         // place on the mode's month board; 0 unranked

  Value to_value() const;
};

// The month standing per mode, shown on the lobby's badges.
struct MatchRanks {
  ModeRank solo;
  ModeRank team;

  Value to_value() const;  // {"solo": {...}, "team": {...}}
};

}  // namespace velkor
