/*
 * Records the emblem that accompanies a salute and checks when it appears, how strong and large it
 * is, and which shapes each design is made of. HeroVictory::frame turns the progress, scale and
 * quiet flag into strength, size and spin, and the painted commands are checked against those
 * numbers. Most tests paint at progress 1.0, where the pulse is zero and the size is 1, so lengths
 * and widths can be compared directly. The fixture has one canvas and one list, which is recorded
 * anew for each painting.
 */
#include "arena/hero_victory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "arena/strike_trails.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

// A figure of 265 px: head, back wrist, front wrist and socket in figure
// pixels (origin at the feet).
constexpr Vec2 HEAD{8, -220};
constexpr Vec2 BACK_WRIST{-40, -140};
constexpr Vec2 FRONT_WRIST{48, -150};
constexpr Vec2 TIP{70, -170};

class HeroVictoryTest : public ::testing::Test {
 protected:
  // Returns the shared list itself. The next call records over it, so commands fetched through
  // of_kind have to be read before painting again.
  const DrawCommand::List& paint(std::string_view hero, double p, bool quiet = false, double scale = 1.0) {
    canvas.begin_record(list);
    HeroVictory::paint(canvas, hero, p, scale, HEAD, BACK_WRIST, FRONT_WRIST, TIP, quiet);
    canvas.end_record();
    return list;
  }
  size_t count(DrawKind kind) const { return list.of_kind(kind).size(); }
  size_t polylines_of(size_t points) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise. Counting by number of points tells one
    // figure's lines from the other polylines in a design.
    for (const DrawCommand* c : list.of_kind(DrawKind::polyline)) n += list.points(*c).size() == points;
    return n;
  }

  engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
  DrawCommand::List list;
};

TEST_F(HeroVictoryTest, NothingBeforeTheSaluteHasRisen) {
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    EXPECT_TRUE(paint(hero, 0.17).empty()) << hero;
    EXPECT_FALSE(paint(hero, 0.18).empty()) << hero;
    // At 0.18 the commands exist but are fully transparent, so the emblem fades in from nothing
    // and does not pop up.
    for (const DrawCommand& c : list.commands()) EXPECT_EQ(c.color.a, 0.0f) << hero;
  }
}

TEST_F(HeroVictoryTest, EveryDesignDrawsFiniteShapesInItsColour) {
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    ASSERT_TRUE(HeroVictory::has_design(hero)) << hero;
    // 0.66 lies inside the salute, so shapes are also tried at a size and turn other than their
    // resting ones.
    paint(hero, 0.66);
    ASSERT_GT(list.size(), 3u) << hero;
    for (const DrawCommand& c : list.commands()) {
      EXPECT_FALSE(c.failed) << hero;
      for (const Vec2 point : list.points(c)) {
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << hero;
      }
    }
  }
}

TEST(HeroVictoryFrame, StrengthAndSizeOverTheSalute) {
  const HeroVictory::Frame start = HeroVictory::frame(0.18, 1.0, false);
  EXPECT_EQ(start.strength, 0.0);
  // The size grows from 0.42 to 1 over the salute and is multiplied by the caller's scale, which
  // is why the quiet frame at scale 2 ends at 2.0.
  EXPECT_NEAR(start.s, 0.42, 1e-12);
  const HeroVictory::Frame end = HeroVictory::frame(1.0, 1.0, false);
  EXPECT_NEAR(end.t, 1.0, 1e-12);
  EXPECT_NEAR(end.rise, 1.0, 1e-12);
  EXPECT_NEAR(end.pulse, 0.0, 1e-12);
  EXPECT_NEAR(end.strength, 0.73, 1e-12);
  EXPECT_NEAR(end.s, 1.0, 1e-12);
  const HeroVictory::Frame quiet = HeroVictory::frame(1.0, 2.0, true);
  // Quiet mode keeps three quarters of the strength, 0.73 * 0.75 = 0.5475, and a third of the
  // turning, but the full size.
  EXPECT_NEAR(quiet.strength, 0.5475, 1e-12);
  EXPECT_NEAR(quiet.s, 2.0, 1e-12);
  EXPECT_NEAR(quiet.spin, 0.33, 1e-12);
  // Mid-salute the size pulses, except in quiet mode.
  const HeroVictory::Frame loud = HeroVictory::frame(0.555, 1.0, false);
  const HeroVictory::Frame calm = HeroVictory::frame(0.555, 1.0, true);
  EXPECT_NEAR(loud.s - calm.s, 0.16 * loud.pulse, 1e-12);
  EXPECT_NEAR(calm.spin, 0.33 * loud.spin, 1e-12);
}

TEST_F(HeroVictoryTest, GlowTakesTheStrikeColourAtItsStrength) {
  for (const bool quiet : {false, true}) {
    paint("ignis", 1.0, quiet);
    const auto discs = list.of_kind(DrawKind::circle);
    ASSERT_GE(discs.size(), 4u);
    const Color tint = *StrikeTrails::tint("ignis");
    const double strength = quiet ? 0.5475 : 0.73;
    for (int k = 0; k < 4; ++k) {
      // The radii are 10.25, 20.5, 30.75 and 41 around one centre. All four discs overlap in the
      // middle and one reaches the rim, so the glow fades outwards although each disc has the same
      // alpha.
      EXPECT_NEAR(discs[k]->radius, 41.0 * 0.25 * (k + 1), 1e-9);
      EXPECT_NEAR(discs[k]->color.a, 0.11 * strength, 1e-6);
      // The alpha is set to 1 before comparing, because it carries the strength and was checked on
      // the line above.
      EXPECT_EQ(discs[k]->color.with_alpha(1.0f), tint);
      EXPECT_EQ(discs[k]->center, TIP);
    }
  }
}

TEST_F(HeroVictoryTest, QuietModeDropsTheSparksOfIgnis) {
  paint("ignis", 0.6, false);
  // That makes 12 polygons for the tongues and 20 for the stars. Quiet mode must leave just the
  // 12.
  EXPECT_EQ(count(DrawKind::polygon), 3u * 2 * 2 + 5u * 2 * 2);  // tongues, then five two-facet stars
  paint("ignis", 0.6, true);
  EXPECT_EQ(count(DrawKind::polygon), 3u * 2 * 2);
}

TEST_F(HeroVictoryTest, DesignsHaveTheirOwnShapes) {
  paint("vlad", 1.0);
  const auto dashes = list.of_kind(DrawKind::arc);
  ASSERT_EQ(dashes.size(), 22u);
  EXPECT_NEAR(dashes[0]->end_angle - dashes[0]->start_angle, 0.19, 1e-12);
  EXPECT_NEAR(dashes[0]->radius, 34.0, 1e-9);
  // The dashes swell along the ring: the first is 1 wide, and number 11 of 22, where the sine is
  // 1, is the widest at 8.
  EXPECT_NEAR(dashes[11]->width, 1 + 7 * std::sin(std::numbers::pi * 11 / 22), 1e-6);

  paint("orin", 1.0);
  EXPECT_EQ(polylines_of(23), 6u);  // three waves, each a faint and a bright line
  EXPECT_EQ(count(DrawKind::circle), 3u);

  paint("eid", 1.0);
  // One outline of 44 points gives two polylines, because a stroke is drawn as a faint line and a
  // bright one. The same holds for the 33 points of the halo.
  EXPECT_EQ(polylines_of(44), 2u);
  EXPECT_EQ(count(DrawKind::line), 14u);  // twelve ticks and two hands

  paint("aurea", 1.0);
  EXPECT_EQ(polylines_of(33), 2u);  // the halo loop
  EXPECT_EQ(count(DrawKind::polygon), 8u * 2 + 2u * 2);

  paint("saira", 1.0);
  const auto outline = list.of_kind(DrawKind::polyline);
  ASSERT_EQ(outline.size(), 2u);
  EXPECT_TRUE(outline[0]->closed);
  // Commands are painted in recorded order, so this dark colour lies beneath the rest of the
  // design.
  EXPECT_EQ(list[0].color.with_alpha(1.0f), *Color::from_html("391940"));
}

TEST_F(HeroVictoryTest, StrokeIsAFaintWideLineUnderALitThinOne) {
  paint("orin", 1.0);
  const auto lines = list.of_kind(DrawKind::polyline);
  ASSERT_GE(lines.size(), 2u);
  // The faint line is 7.5 wide with alpha 0.22 * 0.73 = 0.16 and comes first, so the bright line,
  // 3 wide, lies on top of it. Swapping the two would dull the bright one.
  EXPECT_NEAR(lines[0]->width, 2.5 * 3.0, 1e-6);
  EXPECT_NEAR(lines[0]->color.a, 0.22 * 0.73, 1e-6);
  EXPECT_NEAR(lines[1]->width, 3.0, 1e-6);
  EXPECT_GT(lines[1]->color.g, lines[0]->color.g);
  EXPECT_NEAR(lines[1]->color.a, 0.73, 1e-6);
}

TEST_F(HeroVictoryTest, DrawsThroughTheCallersTransform) {
  const auto mirror = engine::Transform2D::scaling(Vec2(-1, 1)).translated(Vec2(300, 500));
  canvas.begin_record(list);
  canvas.push_transform(mirror);
  HeroVictory::paint(canvas, "solan", 0.8, 1.2, HEAD, BACK_WRIST, FRONT_WRIST, TIP, false);
  canvas.pop_transform();
  canvas.end_record();
  ASSERT_FALSE(list.empty());
  // Each command must carry exactly the caller's transform. A design that pushed one of its own
  // would fail here, and so would one that ignored the mirroring of a figure facing left.
  for (const DrawCommand& c : list.commands()) EXPECT_EQ(c.transform, mirror);
}

TEST(HeroVictoryTables, UnknownHeroesFallBack) {
  // Comparing addresses proves that the fallback is the very row of ignis and not another with
  // equal numbers.
  EXPECT_EQ(&HeroVictory::pose("nobody"), &HeroVictory::pose("ignis"));
  EXPECT_EQ(HeroVictory::pose("eid")[HeroVictory::PEAK], 0.6);
  EXPECT_EQ(HeroVictory::pose("kage")[HeroVictory::SHIFT], 13);
  EXPECT_EQ(HeroVictory::colour("nobody"), *Color::from_html("ffd87c"));
  EXPECT_EQ(HeroVictory::colour("vesna"), *Color::from_html("6fffac"));
  // pose and colour give usable values even for an unknown id, so has_design is what tells a
  // caller that nothing will be drawn.
  EXPECT_FALSE(HeroVictory::has_design("nobody"));
}

TEST_F(HeroVictoryTest, HeroWithoutADesignDrawsNothing) {
  // Progress 1.0 is far past the start of the emblem, so an empty list comes from the missing
  // design and not from painting too early.
  EXPECT_TRUE(paint("nobody", 1.0).empty());
}

}  // namespace
}  // namespace velkor
