/*
 * Samples run cycles at chosen clocks and compares the channels they leave in their public fields.
 * A cycle is first configured with a hero's name, which picks its profile row and seed; sample()
 * then takes the clock, a phase offset and the focus. The tests cover the damping by focus, the
 * repeating gesture window, clocks below zero and independence from earlier samples.
 */
#include "arena/run_cycle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkor {
namespace {

RunCycle configured(std::string_view hero) {
  RunCycle cycle;
  cycle.configure(hero);
  return cycle;
}

TEST(RunCycle, FullFocusLeavesOnlyAShallowBreath) {
  for (const double focus : {1.0, 2.5}) {
    RunCycle busy = configured("volt");
    RunCycle idle = configured("volt");
    for (double clock = 0.0; clock < 8.0; clock += 0.37) {
      busy.sample(clock, 0.0, focus);
      idle.sample(clock, 0.0, 0.0);
      EXPECT_EQ(busy.sway, 0.0);
      EXPECT_EQ(busy.gesture, 0.0);
      EXPECT_EQ(busy.sweep, 0.0);
      EXPECT_EQ(busy.pulse, 0.0);
      EXPECT_EQ(busy.gaze, 0.0);
      EXPECT_EQ(busy.guard, 0.0);
      // Expecting the same 0.28 at focus 1.0 and 2.5 pins that focus above 1 damps no further.
      EXPECT_NEAR(busy.breath, 0.28 * idle.breath, 1e-12);
    }
  }
}

TEST(RunCycle, KageGesturesOnlyInTheFirstPartOfEveryCycle) {
  RunCycle kage = configured("kage");
  EXPECT_NEAR(kage.seed(), 4 * 1.83, 1e-12);
  int moving = 0;
  for (double clock = 0.0; clock < 12.0; clock += 0.01) {
    kage.sample(clock, 0.0, 0.0);
    // Place in kage's 2.9 s cycle, shifted by the seed: at clock 0 it is 0.57 * 7.32 = 4.17, which
    // wraps to 1.27 and so lies in the resting part.
    const double within = std::fmod(clock + 0.57 * kage.seed(), 2.9);
    if (within > 0.87 + 1e-9) {
      EXPECT_NEAR(kage.gesture, 0.0, 1e-12) << clock;
      EXPECT_NEAR(kage.sweep, 0.0, 1e-12) << clock;
      EXPECT_NEAR(kage.pulse, 0.0, 1e-12) << clock;
    } else if (kage.gesture > 0.5) {
      ++moving;
    }
  }
  // Without this count a gesture stuck at zero would pass the loop.
  EXPECT_GT(moving, 0);
}

TEST(RunCycle, NegativeClockStillFindsItsPlaceInTheCycle) {
  RunCycle cycle = configured("ignis");
  // The clocks -3.6 and 0.2 are one 3.8 s cycle apart. With the seed's shift of 1.04 the first is
  // still negative, where a bare fmod would give -2.56 instead of 1.24.
  cycle.sample(-3.8 + 0.2, 0.0, 0.0);
  const double earlier = cycle.gesture;
  cycle.sample(0.2, 0.0, 0.0);
  EXPECT_NEAR(cycle.gesture, earlier, 1e-9);
}

TEST(RunCycle, TwoSidesBreatheApart) {
  RunCycle left = configured("orin");
  RunCycle right = configured("orin");
  left.sample(2.4, 0.0, 0.0);
  right.sample(2.4, 1.72, 0.0);
  EXPECT_NEAR(right.phase - left.phase, 1.72, 1e-12);
}

TEST(RunCycle, SettleKeepsOnlyTheSign) {
  RunCycle cycle = configured("ignis");
  EXPECT_EQ(cycle.facing, 1);
  cycle.settle(-3);
  EXPECT_EQ(cycle.facing, -1);
  cycle.settle(0);
  EXPECT_EQ(cycle.facing, 1);
  cycle.settle(7);
  EXPECT_EQ(cycle.facing, 1);
}

TEST(RunCycle, SameInputsGiveTheSameChannelsWhateverCameBefore) {
  RunCycle a = configured("lyra");
  RunCycle b = configured("lyra");
  a.sample(5.5, 0.3, 0.2);
  b.sample(91.0, 1.72, 0.9);
  b.sample(5.5, 0.3, 0.2);
  // Exact equality is meant: the detour to clock 91 must leave nothing behind in b.
  EXPECT_EQ(a.phase, b.phase);
  EXPECT_EQ(a.breath, b.breath);
  EXPECT_EQ(a.sway, b.sway);
  EXPECT_EQ(a.gesture, b.gesture);
  EXPECT_EQ(a.sweep, b.sweep);
  EXPECT_EQ(a.pulse, b.pulse);
  EXPECT_EQ(a.gaze, b.gaze);
  EXPECT_EQ(a.guard, b.guard);
}

TEST(RunCycle, UnknownHeroUsesIgnisRowWithoutAPhaseOffset) {
  RunCycle stranger = configured("nobody");
  // Compares addresses, so the stranger must point at the table's own row and not at an equal
  // copy.
  EXPECT_EQ(stranger.profile, &RunCycle::PROFILE.row("ignis"));
  EXPECT_EQ(stranger.seed(), 0.0);
  EXPECT_NEAR(configured("ignis").seed(), 1.83, 1e-12);
  EXPECT_NEAR(configured("iskra").seed(), 24 * 1.83, 1e-12);
}

TEST(RunCycle, ChannelsFollowTheFormulasAtAGivenMoment) {
  RunCycle cycle = configured("kage");
  // Solved backwards from the wanted place: adding the seed's shift gives 0.3 + 8.7 = 9.0, which
  // is 0.3 into a cycle. The three whole cycles only bring the clock above zero, to about 4.83.
  const double clock = 0.3 - 0.57 * cycle.seed() + 2.9 * 3;  // u = 0.3 / 0.87
  cycle.sample(clock, 0.0, 0.0);
  const double u = 0.3 / 0.87;
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(cycle.sweep, std::sin(2 * pi * u) * std::sin(pi * u), 1e-9);
  // The gesture eases in over the first 0.35 of the window; here rising is about 0.985, so the
  // gesture is almost 1.
  const double rising = std::min(1.0, u / 0.35);
  const double gesture = rising * rising * (3 - 2 * rising);
  EXPECT_NEAR(cycle.gesture, gesture, 1e-9);
  EXPECT_NEAR(cycle.pulse, std::sin(4 * pi * u) * gesture, 1e-9);
  EXPECT_NEAR(cycle.gaze, 8 * pi / 180 * (gesture - 0.37 * cycle.sweep), 1e-9);
  EXPECT_NEAR(cycle.guard, std::sin(cycle.phase - 0.65), 1e-12);
  EXPECT_NEAR(cycle.sway, std::sin(0.51 * cycle.phase + 0.22) * 6.1, 1e-12);
}

}  // namespace
}  // namespace velkor
