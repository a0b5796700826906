// Golden vectors of the seeded generator. The server and every client must draw
// the same numbers from the same seed: a change here breaks online play and
// every saved run, so these values are frozen. They were checked against an
// independent implementation of the same definition.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/seeded_rng.h"

namespace velkor {
namespace {

TEST(SeededRng, NextThirtyTwoBitsPerSeed) {
  struct Case {
    int64_t seed;
    int64_t state_after_seeding;
    std::array<uint32_t, 6> draws;
  };
  const Case cases[] = {
      {0, 1876011003808476466, {3894649422, 2055130073, 2315086854, 2925816488, 3443325253, 1644475139}},
      {1, 8240147227655269471, {1412771199, 1791099446, 124312908, 1968572995, 1080415314, 2578637408}},
      {42, -7531428700269491564, {3270867926, 1795671209, 1924641435, 1143034755, 4121910957, 1757328946}},
      {-1, -4488125220038316539, {3643879478, 3444271506, 2072954526, 2577256464, 1548663211, 3076993113}},
      {123456789, 179171720258905315,
       {1334928570, 3582939738, 4024902513, 3865839691, 1309294971, 1659175190}},
  };
  for (const Case& c : cases) {
    SeededRng rng(c.seed);
    EXPECT_EQ(rng.seed(), c.seed);
    EXPECT_EQ(rng.state(), c.state_after_seeding) << "seed " << c.seed;
    for (const uint32_t expected : c.draws) EXPECT_EQ(rng.randi(), expected) << "seed " << c.seed;
  }
}

TEST(SeededRng, EveryOperationFromOneStream) {
  SeededRng rng(42);
  for (const double expected : {0.76155828469469167, 0.41808728347953578, 0.44811550421829233, 0.26613351778735722}) {
    EXPECT_DOUBLE_EQ(rng.randf(), expected);
  }
  for (const int64_t expected : {5, 6, 8, 8, -3, -2, 4, 5}) EXPECT_EQ(rng.randi_range(-3, 9), expected);
  for (const double expected : {0.82233388862161294, 1.6747981566644268, 1.6049541168159234}) {
    EXPECT_DOUBLE_EQ(rng.randf_range(0.8, 1.7), expected);
  }
  const std::vector<double> weights = {1, 0, 3, 6};
  for (const int64_t expected : {0, 3, 2, 2, 3, 2, 3, 3}) EXPECT_EQ(rng.rand_weighted(weights), expected);
  EXPECT_EQ(rng.state(), -6641172877664721711);
}

TEST(SeededRng, StateCanBeSavedAndRestoredAfterSeeding) {
  SeededRng original(77);
  original.randi();
  original.randi();
  SeededRng restored;
  restored.set_seed(original.seed());  // seeding resets the state, so the state comes second
  restored.set_state(original.state());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(restored.randi(), original.randi());
}

TEST(SeededRng, RangesAreInclusiveInEitherOrderAndAlwaysDraw) {
  SeededRng rng(5);
  bool saw_low = false;
  bool saw_high = false;
  for (int i = 0; i < 2000; ++i) {
    const int64_t value = rng.randi_range(4, 1);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 4);
    saw_low |= value == 1;
    saw_high |= value == 4;
  }
  EXPECT_TRUE(saw_low && saw_high);

  SeededRng single(9);
  SeededRng reference(9);
  EXPECT_EQ(single.randi_range(3, 3), 3);
  reference.randi();
  EXPECT_EQ(single.state(), reference.state()) << "a one-value range still takes its draw";

  SeededRng wide(11);
  const int64_t full = wide.randi_range(INT64_MIN, INT64_MAX);
  (void)full;  // any value is valid; it must not hang or trap
  EXPECT_NE(wide.state(), SeededRng(11).state());
}

TEST(SeededRng, WeightedDrawWithoutPositiveTotalTakesNoDraw) {
  SeededRng rng(3);
  const int64_t before = rng.state();
  EXPECT_EQ(rng.rand_weighted(std::vector<double>{}), -1);
  EXPECT_EQ(rng.rand_weighted(std::vector<double>{0, 0}), -1);
  EXPECT_EQ(rng.rand_weighted(std::vector<double>{-1, 0.5}), -1);
  EXPECT_EQ(rng.state(), before);
  // Zero weights are never picked.
  for (int i = 0; i < 500; ++i) EXPECT_NE(rng.rand_weighted(std::vector<double>{0, 2, 0, 1}) % 2, 0);
}

TEST(SeededRng, RandomizeGivesDifferentSeeds) {
  SeededRng a;
  SeededRng b;
  a.randomize();
  b.randomize();
  EXPECT_NE(a.seed(), b.seed());
}

}  // namespace
}  // namespace velkor
