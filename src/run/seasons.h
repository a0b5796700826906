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

// The season calendar in Moscow time, a fixed UTC+3 without daylight saving:
// calendar months, and weeks aligned to the month (days 1–7, 8–14, 15–21,
// 22–28 and 29 to the month's end).
class Seasons {
 public:
  Seasons() = delete;

  static constexpr int64_t MOSCOW_OFFSET = 3 * 3600;

  static SeasonCalendar bounds(int64_t unix_seconds);
};

}  // namespace velkor
