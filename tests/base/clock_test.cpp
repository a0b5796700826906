/*
 * Checks the static clock functions, which read the machine's time, and clock objects, which are
 * either manual or bound to the system. Calendar time can be overridden or set, while the
 * monotonic count must not follow it. Manual clocks make the arithmetic exact; checks on real time
 * use loose bounds instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/clock.h"

namespace velkor {
namespace {

TEST(Clock, MonotonicTimeNeverGoesBackAndCountsMicroseconds) {
  int64_t previous = Clock::monotonic_usec();
  for (int i = 0; i < 1000; ++i) {
    const int64_t now = Clock::monotonic_usec();
    // Equal readings are allowed, since two calls can fall within the same microsecond.
    ASSERT_GE(now, previous);
    previous = now;
  }
  const int64_t before = Clock::monotonic_usec();
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  const int64_t elapsed = Clock::monotonic_usec() - before;
  EXPECT_GE(elapsed, 3000);
  // The wide upper bound tolerates a busy machine and still catches a wrong unit: 3 ms counted in
  // nanoseconds would be at least 3000000.
  EXPECT_LT(elapsed, 3000000);
}

TEST(Clock, CalendarTimeInSecondsAndMilliseconds) {
  const double seconds = Clock::unix_time_seconds();
  const int64_t msec = Clock::unix_time_msec();
  EXPECT_GT(seconds, 1577836800.0);  // after 2020-01-01
  EXPECT_NEAR(static_cast<double>(msec) / 1000.0, seconds, 2.0);
}

TEST(Clock, OverriddenCalendarTimeLeavesTheMonotonicClockAlone) {
  const int64_t before = Clock::monotonic_usec();
  Clock::override_unix_time(1700000000.2506);
  EXPECT_EQ(Clock::unix_time_seconds(), 1700000000.2506);
  // The fraction is cut, not rounded: 250.6 ms gives 250.
  EXPECT_EQ(Clock::unix_time_msec(), 1700000000250);
  EXPECT_GE(Clock::monotonic_usec(), before);
  Clock::override_unix_time(-0.5);  // before 1970: milliseconds round down
  EXPECT_EQ(Clock::unix_time_msec(), -500);
  // The override is static state, so leaving it set would give later tests a false time.
  Clock::clear_unix_time_override();
  EXPECT_GT(Clock::unix_time_seconds(), 1577836800.0);
}

TEST(Clock, ManualClockAddsFixedStepsExactly) {
  Clock clock = Clock::manual(1'000);
  // Rounding each step down would lose time: 60 steps of 16 ms make 960, and 60 of 16666
  // microseconds still fall short of a second.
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
  EXPECT_EQ(manual.unix_msec(), 1'750'000'001'500);
  // Ticks sum only the advances, 2000 + 1500, whatever the calendar was set to in between.
  EXPECT_EQ(manual.ticks_msec(), 3500);
  manual.set_unix_time(-0.5);  // before 1970: whole units round down
  // Cutting toward zero would give 0 here.
  EXPECT_EQ(manual.unix_seconds(), -1);
  EXPECT_EQ(manual.unix_msec(), -500);
  EXPECT_DOUBLE_EQ(manual.unix_time(), -0.5);

  Clock system = Clock::system();
  EXPECT_FALSE(system.is_manual());
  const int64_t now = system.unix_seconds();
  // On a system clock the setters and advance have no effect; a counted advance of 100 s would
  // push the ticks to 100000 or more.
  system.set_unix_seconds(5);
  system.set_unix_time(5.0);
  system.advance(100.0);
  EXPECT_GE(system.unix_seconds(), now);
  EXPECT_LT(system.ticks_msec(), 100'000);
  EXPECT_NEAR(static_cast<double>(system.unix_usec()) / 1e6, Clock::machine().unix_time(), 2.0);
}

}  // namespace
}  // namespace velkor
