// A damage-over-time effect learns its source's id at its first tick and keeps
// it: the later ticks must still be credited to the key the effect holds.
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "battle/plain_pair_fixture.h"

namespace velkor {
namespace {

class DotSourceTest : public PlainPairTest {
 protected:
  double poison_of(std::string_view key) {
    const RunningTally* tally = own().stats.find(key);
    return tally != nullptr ? tally->poison_damage : 0.0;
  }
  void tick(int times) {
    for (int i = 0; i < times; ++i) engine._tick_dots(target(), BattleEngine::TICK);
  }
};

TEST_F(DotSourceTest, LaterTicksFollowTheKeyTheEffectHolds) {
  const ActionRecord poison = ActionRecord::status_effect("poison", 10.0, 5.0);
  engine._apply_dot_action(own(), &target(), poison, "first", "Яд", "#0f0", 1.0);
  tick(11);  // the first tick, 0.5 s in
  EXPECT_DOUBLE_EQ(poison_of("first"), 10.0);
  tick(20);
  EXPECT_DOUBLE_EQ(poison_of("first"), 20.0);

  // The effect is credited to another key from now on: the id learnt for the
  // first one must not be reused.
  target().dots.at(0).source_key = "second";
  tick(20);
  EXPECT_DOUBLE_EQ(poison_of("first"), 20.0);
  EXPECT_DOUBLE_EQ(poison_of("second"), 10.0);
  ASSERT_NE(own().stats.find("second"), nullptr);
  EXPECT_EQ(own().stats.find("second")->name, "Яд");
}

TEST_F(DotSourceTest, AnEffectPutOnTheListByHandIsCreditedToItsKey) {
  UnitDot dot;
  dot.type = DotKind::poison;
  dot.dps = 7.0;
  dot.remaining = 3.0;
  dot.tick_in = BattleEngine::TICK;
  dot.side = 0;
  dot.source_key = "by_hand";
  dot.source_name = "Рука";
  dot.color = "#000";
  target().dots.push_back(dot);
  tick(1);
  EXPECT_DOUBLE_EQ(poison_of("by_hand"), 7.0);
  tick(20);
  EXPECT_DOUBLE_EQ(poison_of("by_hand"), 14.0);
  EXPECT_EQ(own().stats.find("by_hand")->name, "Рука");
}

}  // namespace
}  // namespace velkor
