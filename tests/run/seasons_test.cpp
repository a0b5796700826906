/*
 * Feeds Unix times into Seasons::bounds and checks the labels and limits of the month, week and
 * all-time periods it returns. Days are cut at Moscow midnight, a period's end is the first second
 * after it, and weeks are counted from day 1 of the month, not from a weekday. A table covers the
 * edges of months, years and a leap February, and a separate test takes a time below zero.
 */
#include "run/seasons.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

struct SeasonCase {
  const char* what;
  int64_t unix;
  const char* month_label;
  int64_t month_start;
  int64_t month_end;
  const char* week_label;
  int64_t week_start;
  int64_t week_end;
};

constexpr int64_t DAY = 86400;
// 00:00 Moscow time (UTC+3) of a few days.
constexpr int64_t FEB_1_2026 = 1769893200;
constexpr int64_t MAR_1_2026 = 1772312400;
constexpr int64_t JAN_1_2026 = 1767214800;
constexpr int64_t DEC_1_2026 = 1796072400;
constexpr int64_t JAN_1_2027 = 1798750800;
constexpr int64_t FEB_29_2024 = 1709154000;
constexpr int64_t MAR_1_2024 = 1709240400;

TEST(SeasonsTest, BoundsFollowMoscowCalendar) {
  const SeasonCase cases[] = {
      {"first second of a month", FEB_1_2026, "Февраль 2026", FEB_1_2026, MAR_1_2026, "1–7 февраля 2026",
       FEB_1_2026, FEB_1_2026 + 7 * DAY},
      {"last second before it, still January", FEB_1_2026 - 1, "Январь 2026", JAN_1_2026, FEB_1_2026,
       "29–31 января 2026", JAN_1_2026 + 28 * DAY, FEB_1_2026},
      {"a 28-day February has four weeks", MAR_1_2026 - 1, "Февраль 2026", FEB_1_2026, MAR_1_2026,
       "22–28 февраля 2026", FEB_1_2026 + 21 * DAY, MAR_1_2026},
      {"day 8 opens the second week", FEB_1_2026 + 7 * DAY, "Февраль 2026", FEB_1_2026, MAR_1_2026,
       "8–14 февраля 2026", FEB_1_2026 + 7 * DAY, FEB_1_2026 + 14 * DAY},
      {"December ends at the next year's January", DEC_1_2026 + 28 * DAY + 5, "Декабрь 2026", DEC_1_2026,
       JAN_1_2027, "29–31 декабря 2026", DEC_1_2026 + 28 * DAY, JAN_1_2027},
      {"new year in Moscow while UTC is still in December", JAN_1_2027, "Январь 2027", JAN_1_2027,
       JAN_1_2027 + 31 * DAY, "1–7 января 2027", JAN_1_2027, JAN_1_2027 + 7 * DAY},
      {"leap day is a one-day week", FEB_29_2024 + 3600, "Февраль 2024", FEB_29_2024 - 28 * DAY, MAR_1_2024,
       "29 февраля 2024", FEB_29_2024, MAR_1_2024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SeasonCalendar calendar = Seasons::bounds(c.unix);
    EXPECT_EQ(calendar.month.label, c.month_label);
    EXPECT_EQ(calendar.month.start, c.month_start);
    EXPECT_EQ(calendar.month.end, c.month_end);
    EXPECT_EQ(calendar.week.label, c.week_label);
    // Weeks start 0, 7, 14, 21 or 28 days after the month does, and the last is cut at the month's
    // end: the last second of January 2026 falls in days 29–31, from JAN_1_2026 + 28 * DAY up to
    // FEB_1_2026.
    EXPECT_EQ(calendar.week.start, c.week_start);
    EXPECT_EQ(calendar.week.end, c.week_end);
    EXPECT_EQ(calendar.total.label, "Всё время");
    // Zero in both fields stands for a period without limits, whatever moment was asked.
    EXPECT_EQ(calendar.total.start, 0);
    EXPECT_EQ(calendar.total.end, 0);
  }
}

TEST(SeasonsTest, BeforeNineteenSeventyStillNamesTheRightMonth) {
  // Three hours added to -1 give second 10799 of 1 January, hence a month start of -10800: a
  // negative start is a valid value.
  const SeasonCalendar calendar = Seasons::bounds(-1);  // 1970-01-01 02:59:59 Moscow
  EXPECT_EQ(calendar.month.label, "Январь 1970");
  EXPECT_EQ(calendar.month.start, -3 * 3600);
}

}  // namespace
}  // namespace velkor
