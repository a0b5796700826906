/*
 * Checks how _update moves the view through time: its battle clock, the figures, the ageing of
 * records and the choice of detail. A frame's length is clamped and scaled to give the
 * presentation step, while some records age by the plain frame length instead. The clock trails
 * the engine, and the shown copies and health bars change when the clock reaches an event, not
 * when the engine produces it. Many tests set a field just short of its limit and then make one
 * _update, so that a single step decides the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/arena_harness.h"
#include "arena/next_skill.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using arena_test::FakeFigure;
using arena_test::RecordingArena;
using engine::Vec2;

TEST(ArenaViewUpdate, PauseFreezesTheClockTimeEffectsAndFiguresWhileTheEmoteAges) {
  ArenaHarness h("kage", "ignis", 31, {"kage", "ignis"});
  ArenaView& view = *h.view;
  // Runs a little first, so that the clock, the ticks and the waiting events hold real values
  // before the pause is compared with them.
  h.run(0.5);
  view._ring(Vec2(5, 5), engine::Color::white(), 3.0, 10.0);
  view._add_banner("Пауза", engine::Color::white(), 3.0);
  view.show_reaction(2);
  ASSERT_EQ(view._reaction, 2);
  view.paused = true;
  const double clock = view._clock, time = view.time;
  const std::size_t ticks = h.figure_of(0)->ticks.size();
  const std::size_t pending = view._pending.size();
  h.run(1.0);
  EXPECT_EQ(view._clock, clock);
  EXPECT_EQ(view.time, time);
  EXPECT_EQ(view._effects[0].age, 0.0);
  EXPECT_EQ(view._banners[0].age, 0.0);
  EXPECT_EQ(h.figure_of(0)->ticks.size(), ticks);
  EXPECT_EQ(view._pending.size(), pending);  // nothing dispatched, nothing new from a paused host
  EXPECT_EQ(view._reaction, 2);              // 1.0 s of 1.65
  h.run(0.7);
  // 1.0 + 0.7 = 1.7 s is past the emote's 1.65 s, though the view was paused throughout; −1 means
  // none is shown.
  EXPECT_EQ(view._reaction, -1);
}

TEST(ArenaViewUpdate, TheFrameStepIsClampedAndScaledBySpeedUntilTheEnd) {
  ArenaHarness h("ignis", "morwen", 32, {}, false);
  ArenaView& view = *h.view;
  struct Case {
    double delta, speed;
    bool ending;
    double step;
  };
  // The frame is cut to 0.1 before it is scaled: 0.3 at double speed gives 0.2. Cutting afterwards
  // would give 0.1. Once the end is shown the speed is ignored, so 0.02 at half speed stays 0.02.
  const Case cases[] = {
      {0.02, 1.0, false, 0.02}, {0.02, 2.0, false, 0.04}, {0.3, 1.0, false, 0.1},
      {0.3, 2.0, false, 0.2},   {0.02, 0.5, true, 0.02},  {0.3, 0.5, true, 0.1},
  };
  for (const Case& c : cases) {
    view.visual_speed = c.speed;
    view._ending = c.ending;
    const double clock = view._clock, time = view.time;
    view._update(c.delta);
    EXPECT_NEAR(view._clock - clock, c.step, 1e-12) << c.delta << " x" << c.speed;
    EXPECT_NEAR(view.time - time, c.step, 1e-12);
  }
}

TEST(ArenaViewUpdate, AClockFarBehindTheEngineJumpsToIt) {
  ArenaHarness h("ignis", "morwen", 33);
  ArenaView& view = *h.view;
  h.engine.update(0.8);  // the host ran ahead without handing anything over
  // The long frame counts as 0.1 s at normal speed, too little to catch up with the 0.8 s the
  // engine has run, so the clock is set to the engine's time.
  view._update(0.3);
  EXPECT_DOUBLE_EQ(view._clock, h.engine.elapsed);
  // 0.5 s behind is kept.
  h.engine.update(0.5);
  // The clock stood level with the engine before, so it is now 0.49 s behind, near enough to go on
  // at its own pace.
  view._update(0.01);
  EXPECT_LT(view._clock, h.engine.elapsed);
}

TEST(ArenaViewUpdate, FiguresTickWithThePoseStepAndTheHitStop) {
  ArenaHarness h("kage", "ignis", 34, {"kage", "ignis"});
  ArenaView& view = *h.view;
  FakeFigure* kage = h.figure_of(0);
  EXPECT_TRUE(kage->faced_near == false);   // ignis is ranged
  EXPECT_TRUE(h.figure_of(1)->faced_near);  // kage is melee
  EXPECT_EQ(kage->faced_side, 0);
  EXPECT_EQ(kage->gait_facing(), 1);
  EXPECT_EQ(h.figure_of(1)->gait_facing(), -1);
  view._hitstop = 0.01;
  view._update(0.016);
  // The hit stop uses up the first 0.010 s of the 0.016 s frame, so the pose moves by 0.006 s. The
  // feedback still gets the whole frame, and the stop ends at exactly 0.
  EXPECT_NEAR(kage->ticks.back(), 0.006, 1e-12);
  EXPECT_NEAR(kage->last_feedback, 0.016, 1e-12);
  EXPECT_EQ(view._hitstop, 0.0);
}

TEST(ArenaViewUpdate, RealTimeRecordsAgeByTheFrameAndFloatersByTheRootOfTheSpeed) {
  ArenaHarness h("ignis", "morwen", 35, {}, false);
  ArenaView& view = *h.view;
  // At speed 4 the three ways of ageing give different numbers for one 0.05 s frame: 0.05 in real
  // time, 0.1 for floaters and 0.2 for effects.
  view.visual_speed = 4.0;
  view._feed[0] = FeedLine{"Строка", engine::Color::white(), 4.95};
  view._seal_flashes[1] = SealFlash{1.39, BattleEvent(EventType::seal), ""};
  view._loss_traces[1] = VelkorHud::LossTrace{0.7, 1.0, 0.5};
  view._skill_casts[1]["fire_bolt"] = 0.65;
  view._add_floater(Vec2(300, 600), "+5", engine::Color::white(), 20, false, 0.86);
  view._ring(Vec2(1, 1), engine::Color::white(), 0.1, 4.0);
  const Vec2 start = view._floaters[0].pos;
  view._update(0.05);
  EXPECT_EQ(view._feed.size(), 0u);
  EXPECT_EQ(view._seal_flashes.size(), 0u);
  // 0.7 + 0.05; at the presentation's pace it would be 0.9.
  EXPECT_NEAR(view._loss_traces[1].age, 0.75, 1e-12);
  // 0.65 + 0.05 is held at the glow time, so the entry stays in the map and does not grow further.
  EXPECT_DOUBLE_EQ(view._skill_casts[1]["fire_bolt"], NextSkill::GLOW_TIME);  // its glow is over
  EXPECT_NEAR(view._floaters[0].age, 0.1, 1e-12);  // 0.05 × √4
  EXPECT_LT(view._floaters[0].pos.y, start.y);     // rises
  EXPECT_LT(view._floaters[0].pos.x, start.x);     // drifts to the nearer (left) edge
  EXPECT_TRUE(view._effects.empty());              // 0.2 s of presentation outlived the ring
}

TEST(ArenaViewUpdate, TheDesktopGovernorLowersDetailWithHysteresis) {
  ArenaHarness h("ignis", "morwen", 36, {}, false);
  ArenaView& view = *h.view;
  view._mobile_fx = false;
  int frames = 0;
  // The frame limit keeps the test from hanging if the governor never switches.
  while (!view._low && frames < 100) {
    view._update_detail(0.05);
    ++frames;
  }
  EXPECT_EQ(frames, 13);  // 13 × 0.05 = 0.65 > 0.64
  // Short frames take 0.22 of their length off: three of 20 ms bring it under.
  view._update_detail(0.02);
  view._update_detail(0.02);
  EXPECT_TRUE(view._pressure);
  view._update_detail(0.02);
  // Each short frame takes off 0.22 × 0.02 = 0.0044: 0.65 falls to 0.6412 after two, still above
  // 0.64, and to 0.6368 after the third.
  EXPECT_FALSE(view._low);
  view._update_detail(0.3);  // one long frame adds its whole length
  EXPECT_TRUE(view._pressure);
}

TEST(ArenaViewUpdate, TheTouchGovernorSwitchesOnAt018AndOffAt0005) {
  ArenaHarness h("ignis", "morwen", 37, {}, false);
  ArenaView& view = *h.view;
  view._mobile_fx = true;
  for (int i = 0; i < 3; ++i) view._update_detail(0.05);
  EXPECT_FALSE(view._pressure);  // 0.15
  view._update_detail(0.05);
  EXPECT_TRUE(view._pressure);  // capped at 0.2
  EXPECT_NEAR(view._stress, 0.2, 1e-12);
  view._update_detail(0.035);  // neither long nor short: nothing changes
  EXPECT_NEAR(view._stress, 0.2, 1e-12);
  int frames = 0;
  while (view._pressure && frames < 1000) {
    view._update_detail(0.016);  // −0.002 while under pressure
    ++frames;
  }
  // 0.2 − 97 × 0.002 = 0.006 is still above 0.005, and the next frame brings 0.004. The decay is
  // slow under pressure, so the detail does not flicker back and forth.
  EXPECT_EQ(frames, 98);
  view._update_detail(0.016);  // −0.008 now
  // 0.004 − 0.008 would be negative; the stress stops at 0.
  EXPECT_EQ(view._stress, 0.0);
}

TEST(ArenaViewUpdate, SnapshotsFollowTheClockNotTheLiveEngine) {
  ArenaHarness h("ignis", "morwen", 38);
  ArenaView& view = *h.view;
  for (int frame = 0; frame < 3000 && !h.engine.finished; ++frame) {
    h.frame(1.0 / 30.0);
    const BattleUnit* shown = view._state(h.hero(1).uid);
    ASSERT_NE(shown, nullptr);
    // Stops at the first frame in which the engine has hurt the hero and the view does not show it
    // yet.
    if (shown->hp != h.hero(1).hp) break;
  }
  ASSERT_FALSE(h.engine.finished);
  // The live hero was hit; the shown copy and the bars keep the older health
  // until the hit falls due.
  const int uid = h.hero(1).uid;
  const double before = view._state(uid)->hp;
  EXPECT_GT(before, h.hero(1).hp);
  EXPECT_EQ(view._health[uid].hp, before);
  // Runs the clock past its lead so the hit falls due. The check asks only for a change, because
  // the live hero may have been hit again meanwhile.
  h.run(ArenaView::LEAD + 0.1, 1.0 / 30.0);
  EXPECT_NE(view._state(uid)->hp, before);
}

}  // namespace
}  // namespace velkor
