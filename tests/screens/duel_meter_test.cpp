// The duel meters over the test arena: samples shown on the arena's clock,
// catch-up, settling at the end, hover texts and the settled form.
#include <gtest/gtest.h>

#include <map>

#include "kit/ui_kit.h"
#include "screens/duel_hud_fixture.h"
#include "screens/duel_meter.h"
#include "facts/result_facts.h"
#include "screens/round_emblems.h"

namespace velkor {
namespace {

using Values = DuelMeter::Values;

// Holds one meter per side and samples both at the point where the battle screen would: after a
// hand-over with events and before the tree steps. The slots stay null until follow_both() runs,
// so meter() must not be dereferenced before that.
class DuelMeterTest : public DuelHudFixture {
 protected:
  DuelMeter* meter(int side) { return meters[static_cast<std::size_t>(side)]; }
  void follow_both() {
    for (int side = 0; side < 2; ++side) {
      meters[static_cast<std::size_t>(side)] = add_to<DuelMeter>(*arena);
      meters[static_cast<std::size_t>(side)]->follow(*arena, side);
    }
  }
  // The null check lets a test run frames before any meter follows the arena, as the hover test
  // does for its first 100 frames.
  void on_hand_over() override {
    for (DuelMeter* m : meters) {
      if (m) m->sample();
    }
  }
  // A blow credited by hand to side 0's basic attack.
  void credit(double hp_loss, double poison = 0.0) {
    // The row is created on the first blow and grows after that. Poison is a part of the loss, not
    // an extra: credit(25, 25) raises damage by 25 and poison by the same 25.
    RunningTally* tally = duel.sides[0].stats.find("_basic");
    if (!tally) tally = &duel.sides[0].stats.add("_basic", "Автоатака", "#ffffff");
    tally->hp_loss += hp_loss;
    tally->damage += hp_loss;
    tally->poison_damage += poison;
  }
  std::array<DuelMeter*, 2> meters{};
};

TEST_F(DuelMeterTest, ABlowAtTenSecondsShowsAtTenSixtyEight) {
  follow_both();
  arena->set_paused(true);  // the test moves the clock itself
  // The time is set directly and the engine never runs here, so the credited blows are the sole
  // change in the totals.
  duel.elapsed = 10.0;
  credit(40.0);
  credit(25.0, 25.0);  // a second blow of the same frame: one sample
  meter(0)->sample();
  meter(1)->sample();  // nothing changed on side 1
  // Both blows were credited before the sample, so they share one entry, due at 10.0 + 0.68 =
  // 10.68.
  ASSERT_EQ(meter(0)->_pending().size(), 1u);
  EXPECT_DOUBLE_EQ(meter(0)->_pending().front().at, 10.68);
  EXPECT_TRUE(meter(1)->_pending().empty());
  meter(0)->sample();  // the same totals again
  EXPECT_EQ(meter(0)->_pending().size(), 1u);

  // A hundredth of a second early nothing may show. At exactly 10.68 the entry applies, so the due
  // time is inclusive, and 40 + 25 gives 65 damage.
  arena->set_clock(10.67);
  driver.step();
  EXPECT_EQ(meter(0)->values(), (Values{0, 0, 0, 0}));
  arena->set_clock(10.68);
  driver.step();
  EXPECT_EQ(meter(0)->values(), (Values{65, 25, 0, 0}));  // poison counts in both
  EXPECT_TRUE(meter(0)->_pending().empty());
}

TEST_F(DuelMeterTest, CountersFollowWhatTheArenaShowsThroughARealDuel) {
  follow_both();
  arena->set_visual_speed(2.0);
  std::map<double, std::array<Values, 2>> history;  // engine time -> totals then
  Values last0{};
  while (arena->victory() < 0 && duel.elapsed < 95.0) {
    frame();
    // The engine does not advance between the sample inside frame() and this line, so the recorded
    // totals are the ones the meter sampled.
    history[duel.elapsed] = {DuelMeter::totals(duel, 0), DuelMeter::totals(duel, 1)};
    // At the end the meters jump to the final totals without waiting out the lead, so the delayed
    // comparison below no longer holds.
    if (arena->victory() >= 0) break;
    // What the arena shows now happened LEAD seconds earlier.
    const auto shown = history.upper_bound(arena->_clock() - DuelArena::LEAD + 1e-4);
    const Values expected = shown == history.begin() ? Values{} : std::prev(shown)->second[0];
    ASSERT_EQ(meter(0)->values(), expected) << "at " << arena->_clock();
    for (std::size_t i = 0; i < 4; ++i) ASSERT_GE(meter(0)->values()[i], last0[i]);
    last0 = meter(0)->values();
  }
  ASSERT_GE(arena->victory(), 0);
  // Without this check, a duel whose counters stayed at zero throughout would pass.
  EXPECT_GT(last0[0], 0.0);
}

TEST_F(DuelMeterTest, CatchUpJumpsOnceTheArenaShowsTheNewTimeAndNeverRunsBack) {
  follow_both();
  for (int i = 0; i < 60; ++i) frame();
  const Values before = meter(0)->values();
  // An online catch-up: the engine runs 6 s ahead in one hand-over.
  for (int i = 0; i < 120; ++i) duel.update(0.05);
  // The hand-over is done by hand because frame() would also run the engine and step the tree, so
  // sample() has to be called here too.
  arena->consume_events(duel.drain_events());
  meter(0)->sample();
  EXPECT_EQ(arena->seeks, 1);
  const Values present = DuelMeter::totals(duel, 0);
  Values last = before;
  // The engine stands still in this loop, so the target stays fixed. Twenty steps of 0.05 make 1
  // s, enough to pass the 0.68 s lead after the jump, and the counters may not drop on the way.
  for (int i = 0; i < 20; ++i) {
    driver.step(0.05);
    for (std::size_t k = 0; k < 4; ++k) ASSERT_GE(meter(0)->values()[k], last[k]);
    last = meter(0)->values();
  }
  EXPECT_EQ(meter(0)->values(), present);
}

TEST_F(DuelMeterTest, SettlesBelowThePanelsWithTheCrownOnTheWinner) {
  follow_both();
  const engine::Rect2 panel0 = arena->_hero_panel_rect(0);
  // While the duel runs the meter sits 57 above the top of the hero panel; once settled it moves
  // to 233 below that top.
  EXPECT_EQ(meter(0)->position(), engine::Vec2(std::round(panel0.position.x), std::round(panel0.position.y - 57)));
  EXPECT_EQ(meter(0)->size(), engine::Vec2(432, 50));
  arena->set_visual_speed(3.0);
  ASSERT_TRUE(driver.run_until(
      [&] {
        // The condition drives the battle itself, since stepping the tree alone would not run the
        // engine or hand over its events.
        frame();
        return arena->victory() >= 0;
      },
      200.0));
  driver.step();
  const int winner = arena->victory();
  for (int side = 0; side < 2; ++side) {
    DuelMeter* m = meter(side);
    const engine::Rect2 panel = arena->_hero_panel_rect(side);
    EXPECT_EQ(m->_winner(), winner);
    EXPECT_EQ(m->position().y, std::round(panel.position.y + 233));
    EXPECT_EQ(m->values(), DuelMeter::totals(duel, side));
    // A settled meter stops processing and ignores the mouse, so it no longer follows the clock or
    // offers hover texts.
    EXPECT_FALSE(m->is_processing());
    EXPECT_EQ(m->mouse_filter(), engine::Control::MouseFilter::ignore);
    auto* emblem = dynamic_cast<RoundEmblems*>(m->find_child("MeterEmblem"));
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->kind(), side == winner ? "crown" : "broken");
    EXPECT_EQ(emblem->position(), engine::Vec2(8, -6));
    EXPECT_EQ(emblem->size(), engine::Vec2(62, 62));
    const auto texts = texts_drawn(*m);
    ASSERT_EQ(texts.size(), 2u);  // the verdict and the damage, nothing else
    EXPECT_EQ(texts[0].text, side == winner ? "Победа" : "Поражение");
    EXPECT_EQ(texts[1].text, ResultFacts::amount(m->values()[0]));
  }
  // The arena's size changes: the settled meters keep to the panels.
  arena->set_size({1600, 900});
  // Processing is off by now, so the meters have to move in response to the layout change and not
  // in a per-frame update.
  layout();
  EXPECT_EQ(meter(1)->position().y, std::round(arena->_hero_panel_rect(1).position.y + 233));
}

TEST_F(DuelMeterTest, EdgeColourFollowsTheWatchedSide) {
  arena->set_viewer_side(-1);  // two other seats: side 0 is the ally
  follow_both();
  ASSERT_NE(meter(0)->_frame(), nullptr);
  EXPECT_EQ(meter(0)->_frame()->border_color(), VelkorHud::ALLY.with_alpha(0.6f));
  EXPECT_EQ(meter(1)->_frame()->border_color(), VelkorHud::ENEMY.with_alpha(0.6f));
  EXPECT_EQ(meter(0)->_frame()->bg_color(), engine::Color::hex(0x0c1327ff).with_alpha(0.93f));
  arena->set_viewer_side(1);  // the player fights on the right
  // The colour is checked after following again, which is where the meter takes up the new viewer
  // side.
  meter(0)->follow(*arena, 0);
  EXPECT_EQ(meter(0)->_frame()->border_color(), VelkorHud::ENEMY.with_alpha(0.6f));
}

TEST_F(DuelMeterTest, HoverTextsByCellAndAFollowedDuelUnderWayStartsFromItsTotals) {
  for (int i = 0; i < 100; ++i) frame();
  DuelMeter* late = add_to<DuelMeter>(*arena);
  late->follow(*arena, 1);
  // A meter that joins late takes the current totals at once instead of counting up from zero or
  // waiting for the lead.
  EXPECT_EQ(late->values(), DuelMeter::totals(duel, 1));
  EXPECT_EQ(late->mouse_filter(), engine::Control::MouseFilter::pass);
  const double cell = late->size().x / 4;
  for (int i = 0; i < 4; ++i) {
    // Probes 3 units inside the left edge of each quarter. At a width of 432 a cell is 108 wide,
    // so the points are 3, 111, 219 and 327.
    EXPECT_EQ(late->tooltip_at({cell * i + 3, 20}), DuelMeter::TIPS[static_cast<std::size_t>(i)]);
  }
  // Points beyond either end take the text of the nearest cell.
  EXPECT_EQ(late->tooltip_at({-5, 20}), DuelMeter::TIPS[0]);
  EXPECT_EQ(late->tooltip_at({late->size().x + 9, 20}), DuelMeter::TIPS[3]);
}

TEST_F(DuelMeterTest, SettledFormShowsASummarySide) {
  DuelMeter settled;
  settled.settled(json(R"({"sources": [{"hp_loss": 0.2, "absorbed": 0.1}], "healing": 12.6})"));
  // The first value is hp_loss plus absorbed, and 0.2 + 0.1 in doubles is exactly the long number
  // written here. Keys absent from the summary count as zero.
  EXPECT_EQ(settled.values(), (Values{0.30000000000000004, 0, 12.6, 0}));
  EXPECT_EQ(settled.custom_minimum_size(), engine::Vec2(414, 42));
  EXPECT_FALSE(settled.is_processing());
  settled.set_size({414, 42});
  const auto texts = texts_drawn(settled);
  ASSERT_EQ(texts.size(), 4u);
  // An amount above zero but below one reads "<1", so it can't be mistaken for a true zero, which
  // is drawn muted. 12.6 rounds to 13.
  EXPECT_EQ(texts[0].text, "<1");
  EXPECT_EQ(texts[0].color, UiKit::TEXT);
  EXPECT_EQ(texts[1].text, "0");
  EXPECT_EQ(texts[1].color, UiKit::MUTED);
  EXPECT_EQ(texts[2].text, "13");
  EXPECT_EQ(texts[0].at.x, 39);
  // The third cell starts at half the width, 207, and its text begins 39 further in, at 246.
  EXPECT_EQ(texts[2].at.x, 414.0 / 2 + 39);
}

}  // namespace
}  // namespace velkor
