// The effect pass, the seal pass and the impact primitive of the arena view.
#include <gtest/gtest.h>

#include <memory>

#include "arena/arena_harness.h"
#include "arena/pass_recording.h"
#include "arena/impact_art.h"
#include "arena/strike_trails.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using engine::Color;
using engine::DrawKind;
using engine::Vec2;
using Kind = ArenaEffect::Kind;

const Color GOLD = Color::hex(0xffd87cff);

class ArenaEffectPassTest : public ::testing::Test, protected arena_test::PassRecording {
 protected:
  // Both heroes get art, so both have figures. A tenth of a second of real frames sets up the
  // duel, and the effects made meanwhile are dropped, so _effects[0] in a test is the first effect
  // that the test adds.
  ArenaEffectPassTest() : h("ignis", "morwen", 41, {"ignis", "morwen"}), view(*h.view) {
    h.run(0.1);
    view._effects.clear();
    a = h.hero(0).uid;
    b = h.hero(1).uid;
  }

  // Runs one pass into a fresh recording.
  const engine::DrawCommand::List& effects() {
    return record([&](engine::Canvas& c) { view._draw_effects(c); });
  }
  const engine::DrawCommand::List& seals() {
    return record([&](engine::Canvas& c) { view._draw_seals(c); });
  }
  // Returns a reference into the view's own list, so fields set after the call are what the pass
  // reads. It ends with the next clear() of that list.
  ArenaEffect& add(Kind kind, double life) {
    ArenaEffect& fx = view._effects.emplace_back();
    fx.kind = kind;
    fx.life = life;
    fx.color = GOLD;
    return fx;
  }
  // A shot from the hand of a to the aim point of b, already at the end of its flight: age equals
  // flight, 0.23 s. Tests that want it in the air lower the age.
  ArenaEffect& strike(bool miss) {
    ArenaEffect& fx = add(Kind::projectile, 0.23);
    fx.style = "spell";
    fx.origin = view._hand(a);
    // The aim point as it is now; target_uid is what lets the pass aim again if the target moves.
    fx.end = view._aim_at(b);
    fx.target_uid = b;
    fx.flight = 0.23;
    fx.age = 0.23;
    fx.size = 10;
    fx.miss = miss;
    return fx;
  }

  // Must stay declared before view, which is bound to *h.view: members are built in the order of
  // declaration.
  ArenaHarness h;
  ArenaView& view;
  int a = 0, b = 0;
};

TEST_F(ArenaEffectPassTest, ARingOfRadiusSeventyGrowsFromAQuarter) {
  ArenaEffect& ring = add(Kind::ring, 0.5);
  ring.radius = 70;
  ring.pos = Vec2(800, 500);
  // At age 0 the ring has a quarter of its radius, 70 × 0.25 = 17.5. At its full life of 0.5 s it
  // has 70 × 1.1 = 77, so it ends beyond the radius it was given.
  for (const auto& [age, radius] : {std::pair{0.0, 17.5}, std::pair{0.5, 77.0}}) {
    view._effects[0].age = age;
    const auto arcs = effects().of_kind(DrawKind::arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0]->radius, radius, 1e-9);
    EXPECT_EQ(arcs[0]->point_count, 48);
  }
}

TEST_F(ArenaEffectPassTest, EveryKindOfThePassDraws) {
  // One setup serves all these kinds: it fills position, end points, radius, size and unit
  // together, whichever of them a kind reads. Seals are left out because this pass does not draw
  // them.
  for (const Kind kind : {Kind::slash, Kind::ring, Kind::explosion, Kind::beam, Kind::cloud, Kind::hitflash,
                          Kind::impactring, Kind::mote, Kind::rays, Kind::sky_arc, Kind::guard, Kind::evade}) {
    // All kinds share one expectation, so the trace is what names the kind that failed.
    SCOPED_TRACE(ArenaEffect::kind_name(kind));
    view._effects.clear();
    ArenaEffect& fx = add(kind, 0.5);
    fx.age = 0.1;
    fx.pos = view._aim_at(b);
    fx.from = Vec2(500, 300);
    fx.to = Vec2(900, 600);
    fx.radius = 60;
    fx.size = 5;
    fx.uid = b;
    EXPECT_FALSE(effects().empty());
  }
}

TEST_F(ArenaEffectPassTest, AStrokeIsNotDrawnOnAFallenTargetOrAfterTheEnd) {
  strike(false).age = 0.1;
  EXPECT_FALSE(effects().empty());
  // Zero seconds down already counts as fallen: the entry in the map decides, not its value.
  view._down[b] = 0.0;
  EXPECT_TRUE(effects().empty());
  // The target stands again before the end is set, so the second empty list can only come from
  // _ending.
  view._down.erase(b);
  view._ending = true;
  EXPECT_TRUE(effects().empty());
}

TEST_F(ArenaEffectPassTest, AHitHomesOnItsMovedTargetAndAMissNever) {
  const Vec2 first = view._aim_at(b);
  h.view->placed[b] = view._unit_pos(b) + Vec2(60, 0);  // the target stepped aside
  const Vec2 moved = view._aim_at(b);
  // If the aim point had not moved, a homing shot and one that keeps its old end could not be told
  // apart.
  ASSERT_NE(first, moved);
  struct Case {
    bool miss;
    Vec2 head;
  };
  const int dir = view._unit_facing(a);
  // A hit ends at the moved aim point. A miss keeps the first one, shifted 9 px against dir and 70
  // px up; with dir 1 the shift is (-9, -70).
  for (const Case& c : {Case{false, moved}, Case{true, first + Vec2(-9.0 * dir, -70)}}) {
    view._effects.clear();
    ArenaEffect& fx = strike(c.miss);
    fx.end = first;
    fx.dir = dir;
    // The hit is looked at on arrival, where its head must be at the target itself. The miss is
    // looked at in flight, at age 0.161 of 0.23 s, so its place is worked out with
    // StrikeTrails::path at 0.7.
    fx.age = c.miss ? 0.23 * 0.7 : 0.23;
    const auto circles = effects().of_kind(DrawKind::circle);
    ASSERT_EQ(circles.size(), 2u);
    const Vec2 expected = c.miss ? StrikeTrails::path(fx.origin, c.head, 0.7, "spell", dir, 1) : c.head;
    EXPECT_NEAR(circles[0]->center.x, expected.x, 1e-6) << c.miss;
    EXPECT_NEAR(circles[0]->center.y, expected.y, 1e-6) << c.miss;
  }
}

TEST_F(ArenaEffectPassTest, ASunsetShotTakesTheCameraOfTheFrame) {
  ArenaEffect& fx = strike(false);
  fx.age = 0.1;
  fx.sunset = true;
  view._camera_offset = Vec2(-14, -9);
  view.spells.zoom = 1.04;
  // Called for its side effect: drawing writes the zoom and offset of the frame into the effect,
  // and the recorded commands are not looked at.
  effects();
  EXPECT_DOUBLE_EQ(view._effects[0].sunset_zoom, 1.04);
  EXPECT_EQ(view._effects[0].sunset_offset, Vec2(-14, -9));
}

// The seal is first shown to draw, so the empty lists further down are due to the fall and to the
// end, not to a seal that never draws.
TEST_F(ArenaEffectPassTest, SealsAreDrawnOnlyByTheSealPass) {
  ArenaEffect& seal = add(Kind::seal, 1.12);
  seal.uid = a;
  seal.school = "fire";
  seal.age = 0.5;
  EXPECT_TRUE(effects().empty());
  EXPECT_FALSE(seals().empty());
  // Not under a fallen hero, nor once the end is shown.
  view._down[a] = 0.0;
  EXPECT_TRUE(seals().empty());
  view._down.erase(a);
  view._ending = true;
  EXPECT_TRUE(seals().empty());
}

TEST_F(ArenaEffectPassTest, OneImpactPerUnitAndKind) {
  const Vec2 p = view._aim_at(b);
  view._impact(b, Kind::guard, p, 1, ImpactArt::WARD);
  view._effects[0].age = 0.2;
  // The same unit and kind again, with another place and the opposite direction: the live record
  // takes the new place but not the -1.
  view._impact(b, Kind::guard, p + Vec2(5, 0), -1, ImpactArt::WARD);
  ASSERT_EQ(view._effects.size(), 1u);
  EXPECT_EQ(view._effects[0].age, 0.0);  // restarted
  EXPECT_EQ(view._effects[0].dir, 1);    // keeping its facing
  EXPECT_EQ(view._effects[0].pos, p + Vec2(5, 0));

  // A shatter takes over the live guard; a guard while a shatter lives is new.
  view._impact(b, Kind::shatter, p, 1, ImpactArt::WARD);
  // The record is turned into a shatter in place, kind and life included, so the count stays at
  // one. The other way round a second record is added.
  ASSERT_EQ(view._effects.size(), 1u);
  EXPECT_EQ(view._effects[0].kind, Kind::shatter);
  EXPECT_DOUBLE_EQ(view._effects[0].life, ImpactArt::SHATTER_LIFE);
  view._impact(b, Kind::guard, p, 1, ImpactArt::WARD);
  EXPECT_EQ(view._effects.size(), 2u);

  // Under reduced effects a live record of the kind runs on.
  view._reduced = true;
  // Index 1 is the guard added after the shatter. Its age of 0.1 must survive the next call, where
  // without reduced effects it would go back to 0.
  view._effects[1].age = 0.1;
  view._impact(b, Kind::guard, p, 1, ImpactArt::WARD);
  EXPECT_EQ(view._effects.size(), 2u);
  EXPECT_EQ(view._effects[1].age, 0.1);

  // Nothing on a fallen unit.
  view._effects.clear();
  view._down[b] = 0.0;
  view._impact(b, Kind::evade, p, 1, GOLD);
  EXPECT_TRUE(view._effects.empty());
}

TEST(ArenaEffectPass, NoImpactOnAUnitWithoutFigure) {
  // Only ignis has art, so the hero of side 1 gets no figure. That is the sole reason for the
  // refusal: the unit has not fallen and the list is empty.
  ArenaHarness h("ignis", "morwen", 41, {"ignis"});
  h.run(0.1);
  h.view->_effects.clear();
  h.view->_impact(h.hero(1).uid, ArenaEffect::Kind::guard, Vec2(900, 500), 1, ImpactArt::WARD);
  EXPECT_TRUE(h.view->_effects.empty());
}

}  // namespace
}  // namespace velkor
