#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// One period of the season calendar: its shown name and its bounds in unix
// seconds, `end` exclusive (both 0 for the whole time).
struct SeasonPeriod {
  std::string label;
  int64_t start = 0;
  int64_t end = 0;
};

// The periods a moment falls in.
struct SeasonCalendar {
  SeasonPeriod week;
  SeasonPeriod month;
  SeasonPeriod total;
};

}  // namespace velkor
