/*
 * Checks conversion between battle time and wall time both ways, the speed at a given battle time,
 * and the text shown for a speed.
 */
#include <gtest/gtest.h>

#include "battle/pace.h"

namespace velkor {
namespace {

struct TimeCase {
  double from;
  double to;
};

TEST(PaceTest, WallTimeOfBattleTime) {
  // Speeds 0.6, 1, 2 and 3 begin at 0, 9, 24 and 44, so battle time 24 takes 9 / 0.6 + 15 = 30
  // wall seconds.
  const TimeCase cases[] = {{-1.0, 0.0}, {0.0, 0.0}, {9.0, 15.0}, {24.0, 30.0}, {44.0, 40.0}, {90.05, 55.35}};
  for (const auto& c : cases) EXPECT_NEAR(Pace::wall_time(c.from), c.to, 1e-9) << c.from;
  EXPECT_NEAR(Pace::wall_time(100.0), 40.0 + 46.1 / 3.0, 1e-9);
  // Wall time stops growing at battle time 90.1.
  EXPECT_DOUBLE_EQ(Pace::wall_time(100.0), Pace::wall_time(90.1));
}

TEST(PaceTest, BattleTimeOfWallTime) {
  // These times include a 1 s intro: 2.0 leaves 1 s at 0.6, giving 0.6.
  const TimeCase cases[] = {{0.5, 0.0}, {1.0, 0.0}, {2.0, 0.6}, {16.0, 9.0}, {31.0, 24.0}, {41.0, 44.0}, {60.0, 90.1}};
  for (const auto& c : cases) EXPECT_NEAR(Pace::game_time(c.from), c.to, 1e-9) << c.from;
}

TEST(PaceTest, GameTimeUndoesWallTime) {
  for (double c = 0.0; c <= 90.1; c += 0.37) {
    // wall_time leaves the intro out and game_time expects it, hence the added INTRO.
    EXPECT_NEAR(Pace::game_time(Pace::INTRO + Pace::wall_time(c)), c, 1e-9) << c;
  }
}

TEST(PaceTest, RateOfThePhaseHoldingTheTime) {
  const TimeCase cases[] = {{0.0, 0.6}, {8.99, 0.6}, {9.0, 1.0}, {24.0, 2.0}, {44.0, 3.0}, {95.0, 3.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Pace::rate(c.from), c.to) << c.from;
}

TEST(PaceTest, LabelsWholeSpeedsAndDecimalCommas) {
  const std::pair<double, const char*> cases[] = {
      {0.5, "0,5×"}, {0.6, "0,6×"}, {1.0, "1×"}, {2.0, "2×"}, {3.0, "3×"}, {2.0000001, "2×"}, {2.5, "2,5×"}};
  for (const auto& [speed, text] : cases) EXPECT_EQ(Pace::label(speed), text) << speed;
}

}  // namespace
}  // namespace velkor
