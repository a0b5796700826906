// A hero at full mana casts its ultimate on the first tick it is free. While
// it is held, only the wait before its first ultimate is noted; a later wait
// leaves the note as it was and casts nothing.
#include <gtest/gtest.h>

#include <string>

#include "battle/plain_pair_fixture.h"

namespace velkor {
namespace {

class HeldUltimateTest : public PlainPairTest {
 protected:
  BattleUnit& hero() { return engine.hero(0); }
};

TEST_F(HeldUltimateTest, OnlyTheWaitBeforeTheFirstUltimateIsNoted) {
  struct Case {
    int earlier_casts;
    std::string noted;  // the wait noted once the ultimate is out
  };
  const Case cases[] = {{0, "freeze"}, {1, ""}, {3, ""}};
  for (const Case& c : cases) {
    SetUp();
    own().ult_casts = c.earlier_casts;
    own().ult_delay = "";
    hero().mana = 100.0;
    hero().control_remaining = 0.5;  // ten ticks held
    hero().control_type = "freeze";

    engine._step(BattleEngine::TICK);
    EXPECT_EQ(own().ult_casts, c.earlier_casts) << c.earlier_casts;
    EXPECT_EQ(hero().mana, 100.0) << c.earlier_casts;
    EXPECT_EQ(own().ult_delay, c.noted) << c.earlier_casts;

    // Nothing is cast while the hold lasts; the tick that ends it casts.
    for (int tick = 0; tick < 20 && hero().control_remaining > 0.0; ++tick) {
      engine._step(BattleEngine::TICK);
      const int expected = hero().control_remaining > 0.0 ? c.earlier_casts : c.earlier_casts + 1;
      EXPECT_EQ(own().ult_casts, expected) << c.earlier_casts << " tick " << tick;
    }
    EXPECT_EQ(own().ult_casts, c.earlier_casts + 1) << c.earlier_casts;
    EXPECT_LT(hero().mana, 100.0) << c.earlier_casts;
    EXPECT_EQ(own().ult_delay, c.noted) << c.earlier_casts;
  }
}

}  // namespace
}  // namespace velkor
