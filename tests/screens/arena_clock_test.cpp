// The round clock over the arena: its four modes, texts and bars.
#include <gtest/gtest.h>

#include "battle/battle_engine.h"
#include "kit/ui_kit.h"
#include "screens/arena_clock.h"
#include "screens/duel_hud_fixture.h"

namespace velkor {
namespace {

class ArenaClockTest : public engine::GuiFixture {};

TEST_F(ArenaClockTest, RoundAndTimeLeft) {
  struct Case {
    double elapsed;
    std::string time;
    bool red;
    // Expected bar width in pixels, where 254 is a full bar.
    double bar;
  };
  // The time left is rounded up to whole seconds: 90 - 80.8 = 9.2 reads 00:10 and 10.4 reads
  // 00:11. Of these two only the first is red. Past the limit, 95 of 90 seconds, both time and bar
  // stop at zero instead of going negative.
  for (const Case& c : {Case{0.0, "01:30", false, 254.0}, Case{80.8, "00:10", true, 254.0 * 9.2 / 90.0},
                        Case{79.6, "00:11", false, 254.0 * 10.4 / 90.0}, Case{95.0, "00:00", true, 0.0}}) {
    ArenaClock clock;
    clock.set_size({320, 66});
    clock.configure(4);
    clock.set_time(c.elapsed, 90.0);
    EXPECT_EQ(clock.mode(), ArenaClock::Mode::round);
    const auto texts = texts_drawn(clock);
    ASSERT_NE(find_text(texts, "Раунд 4"), nullptr) << c.elapsed;
    const DrawnText* time = find_text(texts, c.time);
    ASSERT_NE(time, nullptr) << c.elapsed;
    EXPECT_EQ(time->color, c.red ? UiKit::RED : UiKit::TEXT) << c.elapsed;
    EXPECT_EQ(time->size, 37);
    EXPECT_NEAR(clock.bar().size.x, c.bar, 1e-9) << c.elapsed;
    EXPECT_EQ(clock.bar().position, engine::Vec2(34, 58));
  }
}

TEST_F(ArenaClockTest, UnconfiguredPlaqueIsRoundOneWithAFullBar) {
  ArenaClock clock;
  EXPECT_EQ(clock.round_number, 1);
  // Before any time is set the bar is full although nothing remains, so a fresh clock does not
  // look like one that has run out.
  EXPECT_EQ(clock._fill(), 1.0);
  EXPECT_EQ(clock._remaining(), 0.0);
  EXPECT_EQ(clock.mouse_filter(), engine::Control::MouseFilter::ignore);
  clock.set_time(1.0, 0.0);  // a zero limit divides as 0.01
  EXPECT_EQ(clock._fill(), 0.0);
}

TEST_F(ArenaClockTest, OpeningGuardOfRoundEight) {
  ArenaClock clock;
  clock.set_size({320, 66});
  clock.configure(8);
  clock.set_time(1.25, 90.0);
  // Rounded, since a plain cast would cut a product such as 9.99 down to 9.
  clock.guard_percent = static_cast<int>(std::lround(100 * BattleEngine::opening_protection(8)));
  clock.guard_left = BattleEngine::GUARD_SECONDS - 1.25;
  EXPECT_EQ(clock.mode(), ArenaClock::Mode::guard);
  EXPECT_EQ(clock.text(), "Защита 10%   ·   3,8 с");
  // Of the 5 guard seconds 3.75 are left, three quarters of 254 pixels. The text rounds the same
  // value up to 3,8.
  EXPECT_DOUBLE_EQ(clock.bar().size.x, 190.5);
  const auto texts = texts_drawn(clock);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].color, UiKit::BLUE);
  // A guard of exactly 3.7 s reads 3,7, not the next tenth.
  clock.guard_left = 3.7;
  EXPECT_EQ(clock.text(), "Защита 10%   ·   3,7 с");
}

// Walks through the order of precedence by switching one field at a time: the slow finish beats a
// running guard, the plain round returns when both are off, and a duel duration beats the slow
// finish even while that flag is set.
TEST_F(ArenaClockTest, SlowFinishHidesGuardAndTimeThenTheDurationWins) {
  ArenaClock clock;
  clock.set_size({320, 66});
  clock.configure(9);
  clock.set_time(2.0, 90.0);
  clock.guard_left = 3.0;
  clock.slow_finish = true;
  EXPECT_EQ(clock.text(), "Решающий удар");
  EXPECT_EQ(clock.bar().size.x, 0.0);
  clock.slow_finish = false;
  clock.guard_left = 0.0;
  EXPECT_EQ(clock.text(), "Раунд 9");
  clock.duel_duration = 47.9;
  clock.slow_finish = true;
  // A finished duel's length is cut to whole seconds, so 47.9 reads 00:47, unlike the time left,
  // which is rounded up.
  EXPECT_EQ(clock.text(), "Дуэль   ·   00:47");
  const auto texts = texts_drawn(clock);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].size, 28);
  EXPECT_EQ(texts[0].color, UiKit::GOLD_2);
}

}  // namespace
}  // namespace velkor
