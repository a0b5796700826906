/*
 * Turns numbers into display text through TextFormat and compares the result with tables of exact
 * strings, one loop per table. The expected strings fix the conventions: a no-break space between
 * groups of three digits, a multi-byte minus sign, a comma before the decimals. Rounding is
 * checked by itself as well as through the text, since the decimal, trimmed and percent forms
 * depend on it. The rows gather at the edges, where formatters tend to differ: both ends of int64,
 * exact halves, values that round to zero, NaN and the infinities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text_format.h"

namespace velkor {
namespace {

// Spelled out in the expectations so that a wrong separator or sign shows.
const std::string NBSP = "\xC2\xA0";
// Three bytes long, not the ASCII hyphen, so output with a plain '-' fails the negative rows.
const std::string MINUS = "\xE2\x88\x92";

constexpr int64_t INT64_MAX_VALUE = std::numeric_limits<int64_t>::max();
constexpr int64_t INT64_MIN_VALUE = std::numeric_limits<int64_t>::min();

// Worked row: 123457 gold × 50 = 6172850 coins, cut from the right into 6, 172 and 850.
TEST(TextFormat, CoinsAreFiftyPerGoldGroupedInThrees) {
  struct Case {
    int64_t gold;
    std::string expected;
  };
  // The separator is joined with + because a hex escape takes in every hex digit that follows it:
  // "\xC2\xA0" and "000" inside one literal would not read as a space and three zeros.
  const Case cases[] = {
      {0, "0"},
      {1, "50"},
      {2, "100"},
      {19, "950"},
      {20, "1" + NBSP + "000"},
      {21, "1" + NBSP + "050"},
      {-3, MINUS + "150"},
      {-20, MINUS + "1" + NBSP + "000"},
      {20000, "1" + NBSP + "000" + NBSP + "000"},
      {123457, "6" + NBSP + "172" + NBSP + "850"},
      // × 50 overflows int64 here; the digits are still exact.
      {INT64_MAX_VALUE, "461" + NBSP + "168" + NBSP + "601" + NBSP + "842" + NBSP + "738" + NBSP + "790" + NBSP + "350"},
      {INT64_MIN_VALUE,
       MINUS + "461" + NBSP + "168" + NBSP + "601" + NBSP + "842" + NBSP + "738" + NBSP + "790" + NBSP + "400"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextFormat::coins(c.gold), c.expected) << "gold " << c.gold;
}

TEST(TextFormat, GroupedAndPlainIntegers) {
  struct Case {
    int64_t number;
    std::string grouped;
    std::string plain;
  };
  // 999 and 1000 stand on either side of the first separator, and the minus sign does not count as
  // a digit. INT64_MIN has the magnitude 9223372036854775808, one more than int64 can hold, so
  // negating the number in int64 cannot produce its digits.
  const Case cases[] = {
      {0, "0", "0"},
      {7, "7", "7"},
      {999, "999", "999"},
      {1000, "1" + NBSP + "000", "1000"},
      {-999, MINUS + "999", MINUS + "999"},
      {-1000, MINUS + "1" + NBSP + "000", MINUS + "1000"},
      {1234567, "1" + NBSP + "234" + NBSP + "567", "1234567"},
      {100000, "100" + NBSP + "000", "100000"},
      {INT64_MAX_VALUE, "9" + NBSP + "223" + NBSP + "372" + NBSP + "036" + NBSP + "854" + NBSP + "775" + NBSP + "807",
       "9223372036854775807"},
      {INT64_MIN_VALUE,
       MINUS + "9" + NBSP + "223" + NBSP + "372" + NBSP + "036" + NBSP + "854" + NBSP + "775" + NBSP + "808",
       MINUS + "9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFormat::grouped(c.number), c.grouped) << c.number;
    EXPECT_EQ(TextFormat::integer(c.number), c.plain) << c.number;
  }
}

TEST(TextFormat, RoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    double expected;
  };
  // 1.4999999999999998 is the largest double below 1.5 and must still go down. At 1e15 a double
  // can still hold a half, so the last row is a true tie and moves away from zero.
  const Case cases[] = {
      {0.0, 0.0},
      {2.5, 3.0},
      {-2.5, -3.0},
      {0.5, 1.0},
      {-0.5, -1.0},
      {1.4999999999999998, 1.0},
      {0.49999999999999994, 0.0},  // floor(x + 0.5) gives 1 here
      {-0.49999999999999994, -0.0},
      {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1: x + 0.5 would round to even
      {-7.2, -7.0},
      {-1e15 - 0.5, -1e15 - 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFormat::round_half_away(c.value), c.expected) << c.value;
    // The cast back to double is exact, because the expected values here all lie within 2^53. Zero
    // and negative zero compare equal, so the sign of a zero result is not checked.
    EXPECT_EQ(static_cast<double>(TextFormat::round_to_int(c.value)), c.expected) << c.value;
  }
  // Kept out of the table because int64 cannot hold it. A double this large has no fraction, so
  // rounding returns it unchanged.
  EXPECT_EQ(TextFormat::round_half_away(1e300), 1e300);
  // NaN is unequal even to itself, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(TextFormat::round_half_away(std::nan(""))));
  EXPECT_EQ(TextFormat::round_half_away(INFINITY), INFINITY);
}

TEST(TextFormat, RoundToIntSaturatesOutsideTheRange) {
  EXPECT_EQ(TextFormat::round_to_int(std::nan("")), 0);
  EXPECT_EQ(TextFormat::round_to_int(INFINITY), INT64_MAX_VALUE);
  EXPECT_EQ(TextFormat::round_to_int(-INFINITY), INT64_MIN_VALUE);
  EXPECT_EQ(TextFormat::round_to_int(9.3e18), INT64_MAX_VALUE);
  // This is 2^63, one above INT64_MAX. INT64_MAX itself becomes 2^63 when converted to double, so
  // a test of the form x > INT64_MAX would let this value through to a cast whose result is
  // undefined.
  EXPECT_EQ(TextFormat::round_to_int(9223372036854775808.0), INT64_MAX_VALUE);
  // -2^63 is exactly INT64_MIN, so here the limit is itself a valid result.
  EXPECT_EQ(TextFormat::round_to_int(-9223372036854775808.0), INT64_MIN_VALUE);
  EXPECT_EQ(TextFormat::round_to_int(-1e19), INT64_MIN_VALUE);
  EXPECT_EQ(TextFormat::round_to_int(9223372036854774784.0), 9223372036854774784);  // largest double below 2^63
}

TEST(TextFormat, DecimalWithCommaAndPlayerRounding) {
  struct Case {
    double value;
    int decimals;
    std::string expected;
  };
  // Rounding up may carry through a run of nines and lengthen the whole part: 9.995 gives 10,00
  // and 999.96 gives 1000,0. The whole part is not grouped, even for the 22 digits of 1e21.
  const Case cases[] = {
      {3.5, 2, "3,50"},
      {3.5, 0, "4"},
      {-3.5, 0, MINUS + "4"},
      {0.0, 1, "0,0"},
      {-0.0, 1, "0,0"},
      {2.675, 2, "2,68"},  // binary value 2.67499999…: the written decimal is rounded
      {1.005, 2, "1,01"},
      {0.125, 2, "0,13"},
      {-0.125, 2, MINUS + "0,13"},
      {2.5, 0, "3"},
      {9.995, 2, "10,00"},
      {999.96, 1, "1000,0"},
      {0.006, 2, "0,01"},
      {0.004, 2, "0,00"},
      {-0.004, 2, "0,00"},  // rounds to zero: no sign
      {-0.0049, 2, "0,00"},
      {-0.005, 2, MINUS + "0,01"},
      {0.0001, 1, "0,0"},
      {1e-300, 3, "0,000"},
      {12.345678, 3, "12,346"},
      {100.0, 2, "100,00"},
      {1e21, 0, "1000000000000000000000"},
      {-123456.75, 1, MINUS + "123456,8"},
      {0.1 + 0.2, 17, "0,30000000000000004"},
      {1.5, -3, "2"},  // negative decimals count as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFormat::decimal(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
  }
}

// Non-finite values have a fixed text without digits or comma, so the requested decimals have no
// effect. Negative infinity is the same sign-less text with MINUS in front.
TEST(TextFormat, DecimalOfNonFiniteValues) {
  EXPECT_EQ(TextFormat::decimal(std::nan(""), 2), "\xE2\x80\x94");
  EXPECT_EQ(TextFormat::decimal(INFINITY, 2), "\xE2\x88\x9E");
  EXPECT_EQ(TextFormat::decimal(-INFINITY, 2), MINUS + "\xE2\x88\x9E");
  EXPECT_EQ(TextFormat::decimal_trimmed(INFINITY, 2), "\xE2\x88\x9E");
}

TEST(TextFormat, DecimalCapsAbsurdPrecision) {
  const std::string text = TextFormat::decimal(1.0, 100000);
  // Built from MAX_DECIMALS, so the expectation follows when the cap changes.
  EXPECT_EQ(text, "1," + std::string(TextFormat::MAX_DECIMALS, '0'));
}

TEST(TextFormat, TrimmedDecimalsAndPercent) {
  struct Case {
    double value;
    int max_decimals;
    std::string trimmed;
    std::string percent;
  };
  // Rounding comes before trimming: 0.996 becomes 1,00 and then 1, the comma going with the last
  // zero. Zeros of the whole part stay, as in 10 and 100.
  const Case cases[] = {
      {3.5, 2, "3,5", "3,5%"},
      {2.0, 2, "2", "2%"},
      {25.0, 1, "25", "25%"},
      {12.5, 1, "12,5", "12,5%"},
      {12.25, 1, "12,3", "12,3%"},
      {-12.25, 1, MINUS + "12,3", MINUS + "12,3%"},
      {0.0, 2, "0", "0%"},
      {-0.001, 2, "0", "0%"},
      {100.0, 0, "100", "100%"},
      {33.333333, 2, "33,33", "33,33%"},
      {0.996, 2, "1", "1%"},
      {10.0, 3, "10", "10%"},
      {-0.5, 1, MINUS + "0,5", MINUS + "0,5%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFormat::decimal_trimmed(c.value, c.max_decimals), c.trimmed) << c.value;
    // The value already counts in percent and is not multiplied by 100: 12.5 gives 12,5%, with no
    // space before the sign.
    EXPECT_EQ(TextFormat::percent(c.value, c.max_decimals), c.percent) << c.value;
  }
}

}  // namespace
}  // namespace velkor
