/*
 * Feeds damage events to a HealthRing and checks when a warning starts, how it ages and what it
 * paints. The impact tests pass an event, a hero and a permission flag to impact, then read the
 * ring's two records by uid: active for running rings and shown for warnings already used up. The
 * paint tests fill active by hand, so they need no crossing first, and change FakeGround settings
 * between recordings.
 */
#include "arena/health_ring.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "arena/hud_recording.h"
#include "battle/battle_event.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Vec2;

BattleEvent hit(int uid, double loss, std::optional<double> after) {
  BattleEvent e(EventType::damage);
  e.uid = uid;
  e.hp_loss = loss;
  e.hp_after = after;
  return e;
}

// A ground with fixed feet points and settings.
class FakeGround : public ArenaGround {
 public:
  std::map<int, Vec2> feet;
  std::map<int, bool> down;
  bool reduced = false, low = false, mobile = false;
  int sides = 2;
  // Mutable because draw_ellipse_outline is const. The fake counts the call and draws nothing, so
  // an outline leaves the canvas recording empty.
  mutable int outlines = 0;

  // An unlisted uid yields Vec2(), which painting takes as having no place on the stage.
  Vec2 _unit_pos(int uid) const override { return feet.contains(uid) ? feet.at(uid) : Vec2(); }
  bool _down(int uid) const override { return down.contains(uid) && down.at(uid); }
  bool _reduced() const override { return reduced; }
  bool _low() const override { return low; }
  bool _mobile_fx() const override { return mobile; }
  int side_count() const override { return sides; }
  void draw_ellipse_outline(engine::Canvas&, Vec2, Vec2, Color, double) const override { ++outlines; }
};

TEST(HealthRingImpact, DueOnlyOnACrossingThatLeavesTheHeroAlive) {
  struct Case {
    const char* name;
    double loss;
    std::optional<double> after;
    bool due;
  };
  // Maximum health is 100, and health before the hit is after plus loss. A ring is due when that
  // sum is at least 25 and after is below 25 but above 0: 24 + 1 = 25 crosses, while 20 + 4 = 24
  // was already below.
  const Case cases[] = {
      {"exactly 25%", 5, 25.0, false}, {"30 -> 20", 10, 20.0, true},  {"24 -> 20", 4, 20.0, false},
      {"killing blow", 30, 0.0, false}, {"no hp_after", 30, std::nullopt, false}, {"25 -> 24", 1, 24.0, true},
  };
  for (const Case& c : cases) {
    // A fresh ring per case, since the 30 -> 20 case would mark uid 1 as shown and block the later
    // 25 -> 24 case.
    HealthRing ring;
    ring.impact(hit(1, c.loss, c.after), HealthRing::Hero{true, 100}, true);
    EXPECT_EQ(ring.active.contains(1), c.due) << c.name;
  }
  HealthRing ring;
  ring.impact(hit(5, 10, 20.0), HealthRing::Hero{false, 100}, true);
  EXPECT_TRUE(ring.active.empty()) << "summons get no ring";
}

TEST(HealthRingImpact, OncePerHeroPerBattleEvenWhenHidden) {
  HealthRing ring;
  ring.impact(hit(1, 10, 20.0), HealthRing::Hero{true, 100}, true);
  ring.tick(HealthRing::DURATION);
  EXPECT_TRUE(ring.active.empty());
  ring.impact(hit(1, 10, 20.0), HealthRing::Hero{true, 100}, true);  // healed back up, crossed again
  EXPECT_TRUE(ring.active.empty());

  ring.impact(hit(2, 10, 20.0), HealthRing::Hero{true, 100}, false);  // warnings not allowed
  // A crossing that may not be displayed still uses up the hero's warning, so permission granted
  // later brings nothing back until reset.
  EXPECT_TRUE(ring.shown.contains(2));
  ring.impact(hit(2, 10, 20.0), HealthRing::Hero{true, 100}, true);
  EXPECT_FALSE(ring.active.contains(2));

  ring.reset();
  ring.impact(hit(2, 10, 20.0), HealthRing::Hero{true, 100}, true);
  EXPECT_TRUE(ring.active.contains(2));
  ring.tick(0.5);
  EXPECT_DOUBLE_EQ(ring.active.at(2), 0.5);
}

using HealthRingPaint = HudRecording;

TEST_F(HealthRingPaint, FullRingOutlineOnlyWhenReducedAndSkipsTheFallen) {
  HealthRing ring;
  ring.active = {{1, 0.2}, {2, 0.2}, {3, 0.2}};
  FakeGround ground;
  ground.feet = {{1, Vec2(300, 600)}, {2, Vec2(900, 600)}};  // 3 is off the stage
  ground.down[2] = true;
  ring.paint(canvas, ground);
  EXPECT_EQ(of(DrawKind::polyline).size(), 3u);  // one ring, three strokes
  EXPECT_EQ(of(DrawKind::polygon).size(), 4u);   // two gems at each end

  restart();
  ground.mobile = true;
  ring.paint(canvas, ground);
  EXPECT_TRUE(of(DrawKind::polygon).empty());

  restart();
  // The mobile flag is still set here, so this also checks that reduced takes precedence over it.
  ground.reduced = true;
  ring.paint(canvas, ground);
  EXPECT_TRUE(end().empty());
  EXPECT_EQ(ground.outlines, 1);
}

TEST_F(HealthRingPaint, NarrowerGrowthWithMoreThanTwoSides) {
  HealthRing ring;
  // Just short of DURATION the ring is still active and its growth is practically complete.
  ring.active = {{1, HealthRing::DURATION - 1e-9}};
  FakeGround ground;
  // With the feet at x = 0, a point's x is its distance from the centre. The y of 1 keeps the
  // position different from Vec2(), which would be skipped.
  ground.feet = {{1, Vec2(0, 1)}};
  ground.mobile = true;
  ring.paint(canvas, ground);
  const auto duel = of(DrawKind::polyline);
  ASSERT_EQ(duel.size(), 3u);
  EXPECT_NEAR(list.points(*duel[0])[0].x, 172, 1e-3);
  restart();
  ground.sides = 6;
  ring.paint(canvas, ground);
  EXPECT_NEAR(list.points(*of(DrawKind::polyline)[0])[0].x, 149, 1e-3);
}

}  // namespace
}  // namespace velkor
