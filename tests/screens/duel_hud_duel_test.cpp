// The duel HUD over a real duel from a fixed seed: the test arena's clock,
// the live panel refreshed as the battle screen refreshes it, and the finish
// rune from the blow captured when the arena shows the end.
#include <gtest/gtest.h>

#include <optional>

#include "engine/label.h"
#include "facts/result_facts.h"
#include "kit/ui_kit.h"
#include "screens/dps_panel.h"
#include "screens/duel_hud_fixture.h"
#include "screens/finish_rune.h"

namespace velkor {
namespace {

class DuelHudDuelTest : public DuelHudFixture {};

TEST_F(DuelHudDuelTest, TestArenaKeepsTheDisplayClock) {
  struct Step {
    double frame;
    double speed;
    bool paused;
    double clock_after;
  };
  // The engine stays at 0 here, so nothing pulls the clock up.
  double clock = 0.0;
  for (const Step& s : {Step{0.05, 1.0, false, 0.05}, Step{0.3, 1.0, false, 0.15}, Step{0.05, 3.0, false, 0.30},
                        Step{0.05, 2.0, true, 0.30}, Step{0.02, 0.6, false, 0.312}}) {
    arena->set_visual_speed(s.speed);
    arena->set_paused(s.paused);
    driver.step(s.frame);
    clock = arena->_clock();
    EXPECT_NEAR(clock, s.clock_after, 1e-9) << s.frame << " x" << s.speed;
  }
  // More than 0.55 s behind the engine: pulled up to it.
  arena->set_paused(false);
  arena->set_visual_speed(1.0);
  for (int i = 0; i < 20; ++i) duel.update(0.05);
  driver.step(0.01);
  EXPECT_DOUBLE_EQ(arena->_clock(), duel.elapsed);
  // A hand-over with the engine more than 0.6 s ahead jumps and skips the stale.
  for (int i = 0; i < 20; ++i) duel.update(0.05);
  arena->consume_events(duel.drain_events());
  EXPECT_EQ(arena->seeks, 1);
  EXPECT_DOUBLE_EQ(arena->_clock(), duel.elapsed);
}

TEST_F(DuelHudDuelTest, LivePanelAndFinishRuneThroughAWholeDuel) {
  record_drawing();
  engine::Theme::set_project_default(UiKit::build_theme());
  auto* panel = add<DpsPanel>();
  panel->set_size({460, 900});
  panel->configure(true, "УРОН И ЛЕЧЕНИЕ");
  arena->set_visual_speed(3.0);
  std::optional<BattleEvent> deadly;
  double since_refresh = 0.0;
  while (arena->victory() < 0 && duel.elapsed < 95.0) {
    frame();
    since_refresh += 0.05;
    if (since_refresh >= 0.22 && !duel.finished) {
      since_refresh = 0.0;
      panel->is_live = true;
      Value shown = duel.get_summary().to_value();
      shown["my_side"] = 0;
      panel->set_summary(shown);
    }
    // The battle screen keeps the last blow that took a hero's life.
    for (const BattleEvent& event : arena->shown) {
      const BattleUnit* hit = duel.get_unit(event.uid);
      if (event.t == EventType::damage && event.hp_after && *event.hp_after <= 0.0 && hit && hit->is_hero) deadly = event;
    }
    arena->shown.clear();
  }
  ASSERT_GE(arena->victory(), 0);
  EXPECT_NE(panel->find_child("Breakdown"), nullptr);

  const BattleSummary summary = duel.get_summary();
  panel->is_live = false;
  panel->set_summary(summary.to_value());
  driver.step();
  FinishRune* rune = add<FinishRune>();
  rune->setup(summary, deadly ? &*deadly : nullptr, false, false, 0);
  EXPECT_EQ(rune->_verdict, summary.winner_side == 0 ? "Победа" : "Поражение");
  const auto hit = ResultFacts::finisher(summary.to_value());
  ASSERT_EQ(summary.reason, "death");  // this seed ends on a blow
  ASSERT_TRUE(hit.has_value());
  ASSERT_TRUE(deadly.has_value());
  EXPECT_EQ(deadly->source_key, hit->key);
  EXPECT_EQ(rune->heading, "Решающий урон   ·   " + ResultFacts::seconds(hit->time));
  EXPECT_EQ(rune->detail, hit->hero + "   ·   " + hit->source);
  EXPECT_EQ(rune->loss, "−" + std::to_string(hit->hp) + " HP");
  for (int i = 0; i < 20; ++i) driver.step(0.05);
  EXPECT_FALSE(rune->animating());
  engine::Theme::set_project_default(nullptr);
}

}  // namespace
}  // namespace velkor
