#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace velkor {

struct SeasonCalendar;

// The shape of one rating book ({"week", "month", "total"} rows) and the
// changes made to it. Plain records, so they pass unchanged to the checkpoint.
class SeasonBooks {
 public:
  enum class Period { week, month, total };
  static constexpr std::string_view PERIODS[3] = {"week", "month", "total"};

  // What one counted game adds to a book.
  struct Game {
    int64_t delta = 0;
    bool win = false;
    bool top = false;
    int64_t crowns = 0;
  };

  // A row of nothing played yet; `start` for the week and month, a month
  // row rating `rating`.
  static Value row(Period period, int64_t start, int64_t rating);
  // A whole book of the calendar's periods: the month's rating `rating`
  // (its score the difference from 1000) and all-time crowns `crowns`.
  static Value book(const SeasonCalendar& calendar, int64_t rating, int64_t crowns);
  static bool row_valid(const Value& row, Period period);
  static bool book_valid(const Value& book);

  static void apply(Value& book, const Game& game);
  static void add_crown(Value& book);
  static bool played(const Value& row) { return get_int(row, "games", 0) > 0 || get_int(row, "crowns", 0) > 0; }
};

}  // namespace velkor
