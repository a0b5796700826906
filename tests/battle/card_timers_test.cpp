// The cards' timers kept as the count-down in which they run out: every read
// gives, bit for bit, what a subtraction of the tick each count-down leaves,
// and a timer is due in exactly the count-down that takes it to 0 or below.
#include "battle/card_timers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace velkor {
namespace {

struct Card {
  bool mana_trigger = false;
};

// The plain count-down the timers stand for.
struct PlainTimers {
  std::vector<double> seconds;
  void count_down(double dt) {
    for (double& each : seconds) each -= dt;
  }
};

TEST(CardTimersTest, ReadsAndDueCountDownsMatchTheSubtractions) {
  const std::vector<double> starts = {0.37, 1.0, 2.95, 0.05, 0.0, -0.3, 7.123456, 0.1, 13.5};
  CardTimers timers;
  timers.assign(starts.size(), 0.0);
  for (std::size_t i = 0; i < starts.size(); ++i) timers[i] = starts[i];
  PlainTimers plain{starts};
  for (int countdown = 1; countdown <= 300; ++countdown) {
    const bool any_due = timers.count_down(CardTimers::STEP);
    plain.count_down(CardTimers::STEP);
    bool plain_due = false;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const bool ran_out = !(plain.seconds[i] > 0.0);
      plain_due = plain_due || ran_out;
      EXPECT_EQ(timers.due(i), ran_out) << starts[i] << " at " << countdown;
      EXPECT_EQ(static_cast<double>(timers[i]), plain.seconds[i]) << starts[i] << " at " << countdown;
    }
    // The count-down may ask for a look in vain, never miss a due timer.
    EXPECT_TRUE(any_due || !plain_due) << countdown;
  }
}

TEST(CardTimersTest, APassSeesTheCardsNotReachedYetOneCountDownEarlier) {
  CardTimers timers;
  timers.assign(3, 1.0);
  // The value after `n` count-downs of a timer at 1.0.
  const auto after = [](int n) {
    double seconds = 1.0;
    for (int i = 0; i < n; ++i) seconds -= CardTimers::STEP;
    return seconds;
  };
  for (int countdown = 0; countdown < 3; ++countdown) ASSERT_FALSE(timers.count_down(CardTimers::STEP));
  {
    CardTimers::Pass pass(timers, -1);
    pass.at(0);
    EXPECT_EQ(timers[0], after(3));
    EXPECT_EQ(timers[2], after(2));
    // Cut to 0 ahead of the pass: due in this very count-down. Behind it: it
    // stays at 0 until the next one.
    timers[2] = 0.0;
    timers[0] = 0.0;
    EXPECT_EQ(timers[0], 0.0);
    pass.at(2);
    EXPECT_TRUE(timers.due(2));
    EXPECT_EQ(timers[2], -CardTimers::STEP);
  }
  EXPECT_TRUE(timers.count_down(CardTimers::STEP));
  EXPECT_TRUE(timers.due(0));
  EXPECT_EQ(timers[0], -CardTimers::STEP);
  EXPECT_EQ(timers[2], -CardTimers::STEP - CardTimers::STEP);
  // The first card of a pass counts as reached before the others.
  timers.count_down(CardTimers::STEP);
  CardTimers::Pass pass(timers, 1);
  EXPECT_EQ(timers[1], after(5));
  EXPECT_EQ(timers[2], -CardTimers::STEP - CardTimers::STEP);
}

TEST(CardTimersTest, RitualsLongTimersAndOtherStepsKeepTheirSeconds) {
  std::vector<Card> cards(3);
  cards[1].mana_trigger = true;
  CardTimers timers;
  timers = {1.0e9, 0.0, 0.5};
  EXPECT_TRUE(timers.fix_rituals(cards));
  EXPECT_FALSE(timers.fix_rituals(cards));
  double far = 1.0e9;
  double plain = 0.5;
  for (int countdown = 0; countdown < 40000; ++countdown) {
    timers.count_down(CardTimers::STEP);
    far -= CardTimers::STEP;
    plain -= CardTimers::STEP;
  }
  EXPECT_FALSE(timers.due(0));
  EXPECT_EQ(timers[0], far);
  EXPECT_FALSE(timers.due(1));
  EXPECT_EQ(timers[1], 0.0);
  EXPECT_EQ(timers[2], plain);
  // A step other than the tick is taken off at once.
  timers[2] = 0.5;
  EXPECT_FALSE(timers.count_down(0.3));
  EXPECT_EQ(timers[2], 0.5 - 0.3);
  EXPECT_TRUE(timers.count_down(0.3));
  EXPECT_TRUE(timers.due(2));
  EXPECT_EQ(timers[2], 0.5 - 0.3 - 0.3);
}

}  // namespace
}  // namespace velkor
