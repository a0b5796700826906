/*
 * Compares the kit's texts for whole numbers, decimals, percentages and times with the expected
 * strings, one row a case.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/ui_kit.h"

namespace velkor {
namespace {

struct Case {
  std::string got;
  std::string want;
};

TEST(UiKitFormat, NumbersAndTimesReadAsTheInterfaceShowsThem) {
  // The smallest 64-bit number has no positive counterpart, so its digits cannot come from simply
  // negating it. fmt_int groups thousands, fmt_float does not. Trailing zeros are dropped, and a
  // value that rounds to zero loses its minus. Times are cut, not rounded: 59.9 gives 00:59 and
  // 125.7 gives 02:05. Minutes run past 59, and negative times read as zero.
  const Case cases[] = {
      {UiKit::fmt_int(0), "0"},
      {UiKit::fmt_int(999), "999"},
      {UiKit::fmt_int(1000), "1 000"},
      {UiKit::fmt_int(1234567), "1 234 567"},
      {UiKit::fmt_int(-45000), "\u221245 000"},
      {UiKit::fmt_int(-9223372036854775807LL - 1), "\u22129 223 372 036 854 775 808"},
      {UiKit::fmt_float(2.46), "2,5"},
      {UiKit::fmt_float(2.0), "2"},
      {UiKit::fmt_float(3.04), "3"},
      {UiKit::fmt_float(12345.67), "12345,7"},
      {UiKit::fmt_float(99.96), "100"},
      {UiKit::fmt_float(-2.25), "-2,2"},
      {UiKit::fmt_float(-0.04), "0"},
      {UiKit::fmt_float(2.5, 0), "3"},
      {UiKit::fmt_float(-2.5, 0), "-3"},
      {UiKit::fmt_float(-0.4, 0), "0"},
      {UiKit::fmt_float(3.14159, 2), "3,14"},
      {UiKit::fmt_float(2.5, 2), "2,5"},
      {UiKit::fmt_float(2.3, 3), "2,3"},
      {UiKit::fmt_float(-0.15, 1), "-0,1"},
      {UiKit::pct(0.256), "26%"},
      {UiKit::pct(0.256, 1), "25,6%"},
      {UiKit::pct(0.5, 1), "50%"},
      {UiKit::pct(-0.05), "-5%"},
      {UiKit::fmt_time(0), "00:00"},
      {UiKit::fmt_time(59.9), "00:59"},
      {UiKit::fmt_time(61), "01:01"},
      {UiKit::fmt_time(125.7), "02:05"},
      {UiKit::fmt_time(3600), "60:00"},
      {UiKit::fmt_time(6000), "100:00"},
      {UiKit::fmt_time(-5), "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace velkor
