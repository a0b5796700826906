/*
 * Compares a clock moved by hand with the system clock, which ignores attempts to move or set it.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

TEST(Clock, ManualClockAddsFixedStepsExactly) {
  Clock clock = Clock::manual(1'000);
  // Cutting every step to whole milliseconds would give 60 * 16 = 960, so fractions must carry
  // over.
  for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60.0);
  EXPECT_EQ(clock.ticks_msec(), 1000);
  EXPECT_EQ(clock.unix_seconds(), 1'001);
  clock.advance(0.3);
  EXPECT_EQ(clock.ticks_msec(), 1300);
  clock.advance(-5.0);  // time never runs back
  EXPECT_EQ(clock.ticks_msec(), 1300);
}

TEST(Clock, CalendarTimeIsSettableOnAManualClockOnly) {
  Clock manual = Clock::manual();
  manual.advance(2.0);
  manual.set_unix_seconds(1'750'000'000);
  EXPECT_EQ(manual.unix_seconds(), 1'750'000'000);
  manual.advance(1.5);
  EXPECT_EQ(manual.unix_seconds(), 1'750'000'001);
  // Setting the calendar leaves the ticks alone: 2000 + 1500 ms.
  EXPECT_EQ(manual.ticks_msec(), 3500);

  Clock system = Clock::system();
  EXPECT_FALSE(system.is_manual());
  const int64_t now = system.unix_seconds();
  system.set_unix_seconds(5);
  system.advance(100.0);
  EXPECT_GE(system.unix_seconds(), now);
  EXPECT_LT(system.ticks_msec(), 100'000);
}

}  // namespace
}  // namespace velkor::engine
