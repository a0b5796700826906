// Golden vectors of the value hash: every derived seed of the server and of the
// clients comes from it, so these values are frozen. They were checked against
// an independent implementation of the same encoding.
#include <gtest/gtest.h>

#include "core/duel_seed.h"
#include "core/value_hash.h"

namespace velkor {
namespace {

TEST(ValueHash, GoldenVectors) {
  EXPECT_EQ(ValueHash::of({42, "opening"}), 3484160827);
  EXPECT_EQ(ValueHash::of({123456789, "duel", 3, 0, 5}), 3475035373);
  EXPECT_EQ(ValueHash::of({}), 3323002737);
  EXPECT_EQ(ValueHash::of({0.5, "Игнис", -1}), 573189331);
  EXPECT_EQ(ValueHash::of(Value::array({1, Value::array({2, "x"}), 2.0})), 92019312);
}

TEST(ValueHash, ValuesAndLiteralListsAgree) {
  const Value array = Value::array({int64_t{-9000000000}, "relic", 7, 1.25});
  EXPECT_EQ(ValueHash::of(array), ValueHash::of({int64_t{-9000000000}, "relic", 7, 1.25}));
}

TEST(ValueHash, IntegralRealsHashAsIntegersButOtherTypesStayApart) {
  EXPECT_EQ(ValueHash::of({3.0}), ValueHash::of({3}));
  EXPECT_EQ(ValueHash::of(Value::array({Value(uint64_t{3})})), ValueHash::of({3}));
  EXPECT_NE(ValueHash::of({"3"}), ValueHash::of({3}));
  EXPECT_NE(ValueHash::of({3.5}), ValueHash::of({3}));
  EXPECT_NE(ValueHash::of(Value::array({Value::array({1, 2})})), ValueHash::of({1, 2}));
  // Length prefixes keep neighbouring strings from running together.
  EXPECT_NE(ValueHash::of({"ab", "c"}), ValueHash::of({"a", "bc"}));
}

TEST(ValueHash, AnswersANonNegativeThirtyTwoBitInteger) {
  for (int64_t seed = -50; seed < 50; ++seed) {
    const int64_t hash = ValueHash::of({seed, "initiative"});
    EXPECT_GE(hash, 0);
    EXPECT_LE(hash, 4294967295);
  }
}

TEST(DuelSeed, NeverAnswersZero) {
  EXPECT_EQ(DuelSeed::nonzero(0), DuelSeed::STAND_IN_FOR_ZERO);
  EXPECT_NE(DuelSeed::STAND_IN_FOR_ZERO, 0);
  EXPECT_EQ(DuelSeed::nonzero(-5), -5);
  EXPECT_EQ(DuelSeed::derive({123456789, "duel", 3, 0, 5}), 3475035373);
  EXPECT_EQ(DuelSeed::derive(Value::array({42, "opening"})), 3484160827);
}

}  // namespace
}  // namespace velkor
