/*
 * Checks the timing and aim of a fighter's strike. After configure, begin turns the impact time
 * and flight time into a release moment and a recovery, and sample places coil and drive for a
 * time counted from the start until the motion switches itself off. set_target fills aim and reach
 * separately, so they outlast a stop. Samples are absolute times, unlike steps that add up.
 */
#include "arena/duel_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkor {
namespace {

using engine::Vec2;

constexpr double EPS = 1e-9;

DuelMotion configured(std::string_view hero, bool near = false, bool melee = false) {
  DuelMotion motion;
  motion.configure(hero, near, melee);
  return motion;
}

TEST(DuelMotion, BasicMeleeStrikeOfKageWindsRecoversAndEnds) {
  DuelMotion motion = configured("kage", true, true);
  motion.set_target(Vec2(190, 0), false);
  motion.begin(0.68, 0.1, false);
  EXPECT_TRUE(motion.active);
  // Release is the impact time less the flight: 0.68 - 0.1 = 0.58 s. The recovery is the return
  // time plus 0.042 s, so the motion ends at 0.58 + 0.332 = 0.912 s, between the two samples
  // below.
  EXPECT_NEAR(motion.release, 0.58, EPS);
  EXPECT_NEAR(motion.return_time, 0.29, EPS);
  EXPECT_NEAR(motion.recover(), 0.332, EPS);
  motion.sample(0.91);
  EXPECT_TRUE(motion.active);
  motion.sample(0.9125);
  EXPECT_FALSE(motion.active);
  EXPECT_EQ(motion.coil, 0.0);
  EXPECT_EQ(motion.drive, 0.0);
}

TEST(DuelMotion, UltimateRecoversLonger) {
  DuelMotion motion = configured("kage");
  motion.begin(0.68, 0.1, true);
  // An ultimate stretches the return by 1.14, 0.29 * 1.14 = 0.3306 s, while the added 0.042 s
  // stays as it is.
  EXPECT_NEAR(motion.return_time, 0.3306, EPS);
  EXPECT_NEAR(motion.recover(), 0.3306 + 0.042, EPS);
}

TEST(DuelMotion, LongFlightStillLeavesAShortWindUp) {
  DuelMotion motion = configured("ignis");
  motion.begin(0.68, 0.9, false);
  // 0.68 - 0.9 would put the release before the start, so it is held at 0.04 s.
  EXPECT_NEAR(motion.release, 0.04, EPS);
}

TEST(DuelMotion, CoilDeepensToItsPeakAndDriveBuildsToTheRelease) {
  DuelMotion motion = configured("kage");
  motion.begin(0.68, 0.1, false);
  const double peak = motion.column(DuelMotion::COIL_PEAK);
  motion.sample(0.0);
  EXPECT_EQ(motion.coil, 0.0);
  EXPECT_EQ(motion.drive, 0.0);
  // The peak column is a fraction of the time to release. The coil is spent at 0.98 of that time,
  // just before the drive is full.
  motion.sample(motion.release * peak);
  EXPECT_NEAR(motion.coil, 1.0, EPS);
  motion.sample(motion.release * 0.98);
  EXPECT_NEAR(motion.coil, 0.0, EPS);
  motion.sample(motion.release);
  EXPECT_NEAR(motion.drive, 1.0, EPS);
  // The drive is gone after 77% of the recovery, yet the motion stays active until the whole
  // recovery has passed.
  motion.sample(motion.release + 0.77 * motion.recover());
  EXPECT_NEAR(motion.drive, 0.0, EPS);
  EXPECT_TRUE(motion.active);
}

struct AimCase {
  Vec2 delta;
  bool small;
  double aim;
  double extension;
};

class DuelAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(DuelAim, AimAndReachFollowTheTarget) {
  DuelMotion motion = configured("ignis");
  motion.set_target(GetParam().delta, GetParam().small);
  EXPECT_NEAR(motion.aim_height, GetParam().aim, 1e-6);
  EXPECT_NEAR(motion.extension, GetParam().extension, 1e-6);
}

// Reach follows the horizontal distance alone: (|x| - 280) / 520, kept between -0.32 and 1. So 540
// gives 0.5, and 100 gives -0.346, raised to -0.32. Aim is the angle to the target times 34, with
// upward aim stopped at -17; 45 degrees up would give -26.7. A small target on the same level
// gives 20.
INSTANTIATE_TEST_SUITE_P(
    Targets, DuelAim,
    ::testing::Values(AimCase{Vec2(800, 0), false, 0.0, 1.0}, AimCase{Vec2(-800, 0), false, 0.0, 1.0},
                      AimCase{Vec2(100, 0), false, 0.0, -0.32}, AimCase{Vec2(50, 0), true, 20.0, -0.32},
                      AimCase{Vec2(96, 0), true, 20.0, -0.32}, AimCase{Vec2(540, 0), false, 0.0, 0.5},
                      AimCase{Vec2(400, -400), false, -17.0, 120.0 / 520.0},
                      AimCase{Vec2(400, 40), false, std::atan2(40.0, 400.0) * 34.0, 120.0 / 520.0}));

TEST(DuelMotion, HomeDependsOnTheOpponentOnceFaced) {
  DuelMotion motion = configured("kage", false, true);
  EXPECT_EQ(motion.home(), 148.0);  // before facing an opponent: the ranged column
  motion.configure("kage", true, true);
  EXPECT_EQ(motion.home(), 190.0);
  EXPECT_TRUE(motion.melee);
}

TEST(DuelMotion, UnknownHeroTravelsAsIgnis) {
  DuelMotion stranger = configured("nobody");
  DuelMotion ignis = configured("ignis");
  EXPECT_EQ(stranger.profile, ignis.profile);
  EXPECT_EQ(stranger.home(), 259.0);
  EXPECT_EQ(stranger.column(DuelMotion::FLIGHT_TIME), 0.228);
}

TEST(DuelMotion, StopEndsTheTravelButKeepsTheAim) {
  DuelMotion motion = configured("vlad");
  motion.set_target(Vec2(800, 0), false);
  motion.begin(0.68, 0.1, false);
  // This is before the release at 0.58 s, so the drive is still building when the motion is
  // stopped.
  motion.sample(0.5);
  EXPECT_GT(motion.drive, 0.0);
  motion.stop();
  EXPECT_FALSE(motion.active);
  EXPECT_EQ(motion.drive, 0.0);
  EXPECT_EQ(motion.extension, 1.0);
  motion.sample(0.5);  // nothing while idle
  EXPECT_EQ(motion.drive, 0.0);
}

}  // namespace
}  // namespace velkor
