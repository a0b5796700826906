/*
 * Brings a figure to the end of a bout by falling, reviving or saluting, and reads its counters,
 * points, tint and drawing there. fall and celebrate just start a counter, down or victory,
 * slightly above zero; tick carries it to 1, and the grey tint and the emblem follow it. The tick
 * lengths are chosen to reach a known progress in one or two steps. A fall outranks the rest: it
 * ends a running strike, route or salute, and the landed figure ignores hits, strikes and
 * celebrate until revive unlocks it. Drawing goes through a canvas into a command list, so it can
 * be checked without a screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "arena/hero_rig.h"
#include "arena/hero_victory.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Vec2;
using rig_test::bound_rig;

// Compares each channel by itself, so a failure names the channel, and leaves 1e-6 for float
// rounding.
void expect_colour(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-6);
  EXPECT_NEAR(a.g, b.g, 1e-6);
  EXPECT_NEAR(a.b, b.b, 1e-6);
  EXPECT_NEAR(a.a, b.a, 1e-6);
}

TEST(HeroRigFall, ARestoredDeadHeroLandsGreyInOneFrame) {
  auto rig = bound_rig("rune");
  ASSERT_TRUE(rig->strike(false, false));
  rig->fall();
  // The fall starts just above zero, which already tells a falling figure from a standing one,
  // whose down is 0, before the first tick.
  EXPECT_DOUBLE_EQ(rig->down, 0.0001);
  EXPECT_FALSE(rig->clip_playing());
  EXPECT_FALSE(rig->route.active);
  // One second is longer than the whole fall, so down must stop at exactly 1 and not run past it.
  rig->tick(1.0, 5.0, 1, 0, false);
  EXPECT_EQ(rig->down, 1.0);
  EXPECT_TRUE(rig->end_locked());
  expect_colour(rig->fallen_tint(Color::white()), HeroRig::FALLEN_GREY);

  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  rig->paint(canvas, Color::white());
  rig->paint_victory(canvas);
  canvas.end_record();
  const auto triangles = list.of_kind(DrawKind::triangles);
  ASSERT_EQ(triangles.size(), 1u);
  // The body is a single batch of 3456 / 3 = 1152 triangles, and paint_victory adds none to it.
  EXPECT_EQ(list.indices(*triangles[0]).size(), 3456u);
  expect_colour(triangles[0]->color, HeroRig::FALLEN_GREY);

  // The landed shape stays; another fall, hits and strikes are ignored.
  const std::vector<Vec2> landed = rig->points;
  rig->fall();
  rig->receive_hit(false, true, true);
  EXPECT_FALSE(rig->strike(true, true));
  rig->tick(0.5, 5.5, 1, 0, false);
  // Exact equality on purpose: the clock moves from 5.0 to 5.5, yet a landed figure may not
  // breathe or drift at all.
  EXPECT_EQ(rig->points, landed);
  EXPECT_EQ(rig->reaction.hurt, 0.0);
}

TEST(HeroRigFall, TheGreyFollowsTheFall) {
  auto rig = bound_rig("ignis");
  const Color modulation(1.0f, 0.5f, 0.25f, 1.0f);
  rig->fall();
  // down already stands at 0.0001, so this step takes off the same share and ends at 0.42, the
  // last point with the full modulation. The next steps reach 0.72, where the tint is between the
  // two colours, and 0.92, where it is fully grey before the body has landed.
  rig->tick(0.42 * HeroRig::FALL_LENGTH - 0.0001 * HeroRig::FALL_LENGTH, 0.1, 1, 0, false);
  expect_colour(rig->fallen_tint(modulation), modulation);
  rig->tick(0.3 * HeroRig::FALL_LENGTH, 0.2, 1, 0, false);
  const Color mid = rig->fallen_tint(modulation);
  EXPECT_LT(mid.r, 1.0f);
  EXPECT_GT(mid.b, 0.25f);
  rig->tick(0.2 * HeroRig::FALL_LENGTH, 0.3, 1, 0, false);
  expect_colour(rig->fallen_tint(modulation), HeroRig::FALLEN_GREY);
}

TEST(HeroRigFall, AtTheEndTheBodyLiesTurnedAndSquashed) {
  const Vec2 pelvis(0, -120);
  const double height = 261;
  std::vector<Vec2> points = {pelvis, pelvis + Vec2(0, -100), pelvis + Vec2(40, 0)};
  // tip_over changes the vector in place, with the first point as the pelvis. The two offsets are
  // the soles, which lie at (-20, 120) and (25, 120) as seen from the pelvis.
  HeroRig::tip_over(points, pelvis, Vec2(-20, 0), Vec2(25, 0), height, 1.0);
  const double a = -1.53;
  const Vec2 lying = points[0];
  EXPECT_NEAR(lying.x, pelvis.x - 0.035 * height, 1e-9);
  // The soles turned and squashed give the depth; the body lies at least
  // 0.192 of the height above the ground line.
  const double h =
      std::max(Vec2(-20, 120).rotated(a).y, Vec2(25, 120).rotated(a).y) * 0.66;
  // With these numbers the deeper sole gives about 24.9 * 0.66 = 16.4, less than 0.192 * 261 =
  // 50.1, so the minimum height decides and the pelvis lies at about y = -50.1.
  EXPECT_NEAR(lying.y, -std::max(h, 0.192 * height), 1e-6);
  for (size_t i = 1; i < 3; ++i) {
    // The starting points are written out again because tip_over has overwritten them.
    const Vec2 d = (std::vector<Vec2>{pelvis + Vec2(0, -100), pelvis + Vec2(40, 0)})[i - 1] - pelvis;
    const Vec2 turned = d.rotated(a);
    const Vec2 expected = lying + Vec2(turned.x, turned.y * 0.66);
    // Points that would end below the ground line, y = 0, are left out of the comparison. Here
    // both stay above it, at about -52.8 and -76.5.
    if (expected.y <= 0) {
      EXPECT_NEAR(points[i].x, expected.x, 1e-6);
      EXPECT_NEAR(points[i].y, expected.y, 1e-6);
    }
  }
  // The head went away from the facing side.
  EXPECT_LT(points[1].x, lying.x - 90);
}

TEST(HeroRigFall, ReviveStandsAtOnceAndCelebrateIgnoresTheFallen) {
  auto rig = bound_rig("orin");
  rig->fall();
  rig->tick(1.0, 1.0, 1, 0, false);
  rig->celebrate();
  EXPECT_EQ(rig->victory, 0.0);
  rig->revive();
  EXPECT_EQ(rig->down, 0.0);
  EXPECT_FALSE(rig->end_locked());
  // A full mix means revive leaves no blend from the lying pose to run.
  EXPECT_EQ(rig->pose_mix, 1.0);
  auto standing = bound_rig("orin");
  // The twin needs a tick of zero length to get its standing shape; the revived figure gets no
  // tick, so revive itself must have rebuilt the points.
  standing->tick(0, 0, 1, 0, false);
  for (size_t i = 0; i < rig->points.size(); ++i) {
    EXPECT_NEAR(rig->points[i].x, standing->points[i].x, 1e-9);
    EXPECT_NEAR(rig->points[i].y, standing->points[i].y, 1e-9);
  }
  expect_colour(rig->fallen_tint(Color::white()), Color::white());
}

TEST(HeroRigSalute, TheSaluteRestsAtSeventyThreeHundredths) {
  for (const std::string_view hero : {"ignis", "aurea", "bran", "nobody"}) {
    const double peak = HeroVictory::pose(hero)[HeroVictory::PEAK];
    const HeroRig::SaluteCurves end = HeroRig::salute_curves(1.0, peak);
    // hold and power settle at the same 0.73 that the emblem's strength reaches at full progress,
    // while the moving parts die out.
    EXPECT_NEAR(end.hold, 0.73, 1e-12) << hero;
    EXPECT_NEAR(end.power, 0.73, 1e-12) << hero;
    EXPECT_NEAR(end.wave, 0.0, 1e-12) << hero;
    EXPECT_NEAR(end.beat, 0.0, 1e-12) << hero;
    EXPECT_NEAR(end.prepare, 0.0, 1e-12) << hero;
  }
  auto rig = bound_rig("selene");
  rig->celebrate();
  rig->tick(2.0, 2.0, 1, 0, false);
  EXPECT_EQ(rig->victory, 1.0);
  const JointPoints held = rig->pose;
  rig->tick(0.5, 2.5, 1, 0, false);
  // At rest the salute holds; only a shallow breath moves.
  EXPECT_LT(rig->pose[6].distance_to(held[6]), 4.0);
}

TEST(HeroRigSalute, AFallStopsTheEmblem) {
  auto rig = bound_rig("vlad");
  rig->celebrate();
  // A salute gains 0.5 in 0.63 s, so 0.8 s brings it to about 0.63, well past 0.18, where the
  // emblem begins to draw.
  rig->tick(0.8, 0.8, 1, 0, false);
  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  engine::DrawCommand::List shown;
  canvas.begin_record(shown);
  rig->paint_victory(canvas);
  canvas.end_record();
  EXPECT_FALSE(shown.empty());

  rig->fall();
  EXPECT_EQ(rig->victory, 0.0);
  engine::DrawCommand::List hidden;
  canvas.begin_record(hidden);
  rig->paint_victory(canvas);
  canvas.end_record();
  EXPECT_TRUE(hidden.empty());
}

TEST(HeroRigSocket, WithoutLayersTheSocketIsTheProp) {
  auto rig = bound_rig("pest");
  ASSERT_TRUE(rig->strike(true, false));
  // Ticking into the strike checks the socket on a moving pose and not just at rest.
  rig->tick(0.2, 0.2, 1, 0, false);
  EXPECT_EQ(rig->socket(), rig->local_point(rig->pose[14]));
}

}  // namespace
}  // namespace velkor
