#include <gtest/gtest.h>

#include "arena/arena_harness.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using arena_test::FakeFigure;
using arena_test::RecordingArena;
using engine::Rect2;
using engine::Vec2;

TEST(ArenaViewState, BindingCopiesBothHeroesAndReadsOtherUnitsLive) {
  ArenaHarness h("kage", "ignis", 71, {"kage", "ignis"});
  ArenaView& view = *h.view;
  for (int side = 0; side < 2; ++side) {
    const BattleUnit& hero = h.hero(side);
    const BattleUnit* shown = view._state(hero.uid);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, &hero);  // a copy, not the engine's record
    const auto& copy = view._visible_state.at(hero.uid);
    EXPECT_EQ(copy.stats.attack, h.engine.combat_stats(&hero).attack);
    EXPECT_EQ(copy.charge, h.engine.sides[side].spell_charge);
    EXPECT_EQ(copy.sunset, h.engine.sides[side].flags.sunset_charge.has_value());
    EXPECT_EQ(view._health.at(hero.uid).hp, hero.hp);
  }
  EXPECT_EQ(view._state(12345), nullptr);
  EXPECT_EQ(h.figures.size(), 2u);
  EXPECT_EQ(h.figure_of(0)->ticks, std::vector<double>{0.0});  // ticked once with no time at binding
  EXPECT_DOUBLE_EQ(h.figure_of(0)->extent().y, 261.0);
}

TEST(ArenaViewState, TallHeroesAreBoundTaller) {
  ArenaHarness h("solan", "ignis", 72, {"solan", "ignis"});
  // solan's art is an atlas piece the test does not ship: no figure, the fallback body.
  EXPECT_EQ(h.figure_of(0), nullptr);
  ArenaHarness tall("rune", "ignis", 72, {"rune", "ignis"});
  ASSERT_NE(tall.figure_of(0), nullptr);
  EXPECT_DOUBLE_EQ(tall.figure_of(0)->extent().y, 278.0);
}

TEST(ArenaViewState, ABattleBoundWhenOverLaysItsDeadDown) {
  ArenaHarness h("kage", "ignis", 73, {"kage", "ignis"});
  for (int frame = 0; frame < 20000 && !h.engine.finished; ++frame) h.frame(1.0 / 20.0);
  ASSERT_TRUE(h.engine.finished);
  const BattleUnit* dead = nullptr;
  for (int side = 0; side < 2; ++side) {
    if (!h.hero(side).alive) dead = &h.hero(side);
  }
  if (!dead) GTEST_SKIP() << "the duel ran out of time";
  h.view->set_engine(&h.engine);
  ArenaView& view = *h.view;
  EXPECT_EQ(view._down.at(dead->uid), 1.0);
  EXPECT_EQ(view._health.at(dead->uid).hp, 0.0);
  EXPECT_TRUE(view._fallen_pos.contains(dead->uid));
  auto* figure = static_cast<FakeFigure*>(view.rigs.at(dead->uid));
  EXPECT_EQ(figure->falls, 1);
  EXPECT_DOUBLE_EQ(figure->ticks.back(), 1.0);
  // A revived unit stands up again.
  view._clear_fallen(dead->uid);
  EXPECT_FALSE(view._down.contains(dead->uid));
  EXPECT_EQ(figure->revives, 1);
}

TEST(ArenaViewState, StrikesLeaveTheHandAndLandOnTheBody) {
  ArenaHarness h("kage", "ignis", 74, {"ignis"});
  RecordingArena& view = *h.view;
  const int kage = h.hero(0).uid, ignis = h.hero(1).uid;
  view.placed[kage] = Vec2(700, 650);
  view.placed[ignis] = Vec2(1200, 650);
  // ignis faces left: the figure's socket (40, −150) is mirrored.
  EXPECT_EQ(view._hand(ignis), Vec2(1160, 500));
  EXPECT_EQ(view._hand(kage), Vec2(724, 602));  // no figure
  EXPECT_EQ(view._aim_at(kage), Vec2(758, 525));
  view._visible_state.at(ignis).shield = 20;
  EXPECT_EQ(view._aim_at(ignis), Vec2(1095, 528));  // the shield bubble
  EXPECT_EQ(view._aim_at(99), Vec2(0, -38));        // not a hero
  EXPECT_EQ(view._enemy_hero_uid(0), ignis);
  EXPECT_EQ(view._enemy_hero_uid(1), kage);
}

TEST(ArenaViewState, HeroPanelsSitUnderTheirFightersOffTheMiddle) {
  ArenaHarness h("kage", "ignis", 75, {"kage"});
  ArenaView& view = *h.view;
  // kage's figure rests 200 px from the middle; the panel keeps 16 px off it.
  EXPECT_EQ(view._hero_panel_rect(0), Rect2(960 - 232 - 216, 0.688 * 1080, 432, 177));
  EXPECT_EQ(view._hero_panel_rect(1), Rect2(960 + 232 - 216, 0.688 * 1080, 432, 177));
  // A fighter resting further out takes its panel along.
  h.figure_of(0)->home = 300;
  view.set_size(Vec2(2400, 1080));
  EXPECT_EQ(view._hero_panel_rect(0).position.x, 1200 - 300 - 216);
  EXPECT_EQ(view._hero_panel_rect(1).position.x, 1200 + 232 - 216);
}

}  // namespace
}  // namespace velkor
