/*
 * Reads typed values out of a dynamic Value and checks when a reader gives its caller's fallback
 * instead. The readers for a single value come first, then the ones that look up a member by key,
 * and last the container behaviour of Value itself. Wrong types lead to a fallback or an empty
 * container, not to an error.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/value.h"

namespace velkor {
namespace {

TEST(ValueReaders, IntegersComeFromIntegersAndIntegralRealsOnly) {
  struct Case {
    Value value;
    int64_t expected;
  };
  // The fallback is -1, so a row expecting -1 stands for a refused value. 2^53 is still accepted,
  // while the next double, 2^53 + 2, is not.
  const Case cases[] = {
      {Value(7), 7},
      {Value(-7), -7},
      {Value(7.0), 7},
      {Value(-0.0), 0},
      {Value(7.5), -1},
      {Value(9007199254740992.0), 9007199254740992},
      {Value(9007199254740994.0), -1},  // beyond 2^53 a real no longer names one integer
      {Value(std::numeric_limits<double>::infinity()), -1},
      {Value(std::numeric_limits<double>::quiet_NaN()), -1},
      {Value(std::numeric_limits<uint64_t>::max()), -1},
      {Value("7"), -1},
      {Value(true), -1},
      {Value(), -1},
      {Value::array({1}), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(as_int(c.value, -1), c.expected) << c.value.dump();
}

TEST(ValueReaders, RangedIntegerFallsBackOutsideTheRange) {
  // The fallback need not lie in the range itself: -1 is returned as given.
  EXPECT_EQ(as_int_in(Value(5), 0, 9, -1), 5);
  EXPECT_EQ(as_int_in(Value(10), 0, 9, -1), -1);
  // -1.0 passes as an integer and is then refused by the range.
  EXPECT_EQ(as_int_in(Value(-1.0), 0, 9, 3), 3);
}

TEST(ValueReaders, BooleansAndStringsAreNeverCoerced) {
  EXPECT_TRUE(as_bool(Value(true), false));
  EXPECT_FALSE(as_bool(Value(1), false));
  EXPECT_FALSE(as_bool(Value("true"), false));
  EXPECT_EQ(as_string(Value("ice"), "x"), "ice");
  EXPECT_EQ(as_string(Value(3), "x"), "x");
  // Widening an integer to a real is the one conversion accepted here.
  EXPECT_EQ(as_real(Value(2), 0.5), 2.0);
  EXPECT_EQ(as_real(Value("2"), 0.5), 0.5);
}

TEST(ValueReaders, MembersOfNonDictionariesAnswerTheFallback) {
  const Value record = {{"gold", 12.0}, {"name", "Игнис"}, {"cards", {1, 2}}, {"seen", {{"a", 1}}}};
  EXPECT_EQ(get_int(record, "gold", 0), 12);
  EXPECT_EQ(get_string(record, "name", ""), "Игнис");
  EXPECT_EQ(get_array(record, "cards").size(), 2u);
  // A member of the wrong type still yields an empty array, so callers can loop over the result
  // without checking it first.
  EXPECT_TRUE(get_array(record, "name").is_array());
  EXPECT_TRUE(get_array(record, "name").empty());
  EXPECT_EQ(get_dict(record, "seen").size(), 1u);
  EXPECT_TRUE(get_dict(record, "cards").empty());
  EXPECT_TRUE(member(Value::array({1}), "gold").is_null());
  EXPECT_EQ(get_int(Value("text"), "gold", 4), 4);
  EXPECT_TRUE(has_member(record, "gold"));
  EXPECT_FALSE(has_member(record, "lives"));
}

TEST(Value, KeepsKeyOrderAndCopiesDeeply) {
  // "zeta" goes in before "alpha", so a container that sorts its keys would fail the dump below.
  Value original = make_dict();
  original["zeta"] = 1;
  original["alpha"] = make_array();
  original["alpha"].push_back(2);
  Value copy = original;
  // Changes a nested array: a copy sharing its inner values would show the 3 in the original too.
  copy["alpha"].push_back(3);
  EXPECT_EQ(original.dump(), R"({"zeta":1,"alpha":[2]})");
  EXPECT_EQ(copy["alpha"].size(), 2u);
}

}  // namespace
}  // namespace velkor
