// Damage over time counted down only when an effect may tick or end: after
// every update the effects' times must read bit for bit as a subtraction each
// tick leaves them, and their ticks fall in the very ticks they would.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "battle/own_cards_test.h"

namespace velkor {
namespace {

// What a count-down each tick makes of one effect.
struct EagerDot {
  double remaining;
  double tick_in = 0.5;
  double dps;
};

// The effects counted down one tick the plain way; the damage of the ticks
// that fell due, and the ones that ran out dropped.
double count_down(std::vector<EagerDot>& dots) {
  double dealt = 0.0;
  for (EagerDot& dot : dots) {
    dot.remaining -= BattleEngine::TICK;
    dot.tick_in -= BattleEngine::TICK;
    while (dot.tick_in <= 0.0 && dot.remaining > 0.0) {
      dot.tick_in += 1.0;
      dealt += dot.dps;
    }
  }
  std::erase_if(dots, [](const EagerDot& dot) { return dot.remaining <= 0.0; });
  return dealt;
}

class OwedDotCountdownTest : public OwnCardsTest {
 protected:
  OwedDotCountdownTest() : OwnCardsTest(11) {}
  void SetUp() override { fit({}); }
  BattleUnit& target() { return engine.hero(1); }
  void put_on(double dps, double duration) {
    engine._apply_dot_action(own(), &target(), ActionRecord::status_effect("burn", dps, duration), "x", "Огонь",
                             "#ff0000", 1.0);
    eager.push_back({duration, 0.5, dps});
  }
  // Steps the duel `ticks` ticks in one update and the plain model with it.
  void step(int ticks) {
    const double hp = target().hp;
    double expected = 0.0;
    for (int tick = 0; tick < ticks; ++tick) expected += count_down(eager);
    engine.update(ticks * BattleEngine::TICK + 1e-9);
    EXPECT_DOUBLE_EQ(hp - target().hp, expected);
    ASSERT_EQ(target().dots.size(), eager.size());
    for (std::size_t i = 0; i < eager.size(); ++i) {
      EXPECT_EQ(target().dots[i].remaining, eager[i].remaining) << i;
      EXPECT_EQ(target().dots[i].tick_in, eager[i].tick_in) << i;
    }
  }

  std::vector<EagerDot> eager;
};

// Effects of many lengths put on between updates of one and of many ticks:
// the times read after each update, the damage and the ends are the plain
// count-down's, a 2.5 s effect's third tick and a 0.5 s one's none included.
TEST_F(OwedDotCountdownTest, TimesAndTicksMatchACountDownEachTick) {
  put_on(10.0, 3.0);
  put_on(4.0, 0.5);
  step(1);
  step(9);
  put_on(7.0, 2.5);
  step(3);
  put_on(2.0, 1.2);
  put_on(5.0, 0.04);
  for (const int ticks : {1, 2, 7, 11, 20, 1, 1, 30}) step(ticks);
  put_on(3.0, 5.0);
  for (int update = 0; update < 40; ++update) step(3);
  EXPECT_TRUE(target().dots.empty());
}

// A list emptied as a revival or a cleanse empties it and given one effect
// again ends where the old one ended: the new effect must still be looked at
// on its own times, and its first tick comes 0.5 s after it was put on.
TEST_F(OwedDotCountdownTest, ListEmptiedAndRefilledTicksOnItsOwnTimes) {
  put_on(10.0, 3.0);
  step(12);  // its first tick went: its next is a second away
  target().dots.clear();
  ++target().dots_generation;
  eager.clear();
  put_on(6.0, 3.0);
  for (int tick = 0; tick < 12; ++tick) step(1);
  EXPECT_DOUBLE_EQ(target().max_hp - target().hp, 16.0);
}

}  // namespace
}  // namespace velkor
