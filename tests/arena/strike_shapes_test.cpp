// The strike shape kit's primitives on a recording canvas.
#include <gtest/gtest.h>

#include <vector>

#include "arena/strike_trails.h"
#include "hud_recording.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Vec2;

// Draws single StrikeTrails shapes on the recording canvas and checks the draw commands they
// leave: how many of each kind, their corners, widths and alpha. Where a test draws more than one
// variant, restart clears the recording first, so that of() returns the commands of the latest
// drawing alone. The flight runs along RIGHT, the x axis, so an offset along it shows in x and an
// offset across it in y.
constexpr Color GOLD = Color::hex(0xffd87cff);
constexpr Vec2 HEAD(500, 400);
constexpr Vec2 RIGHT(1, 0);

using StrikeShapesTest = HudRecording;

TEST_F(StrikeShapesTest, TheCrescentDropsItsAuraAndSegmentsInTheSimpleForm) {
  struct Case {
    bool simple;
    std::size_t points, strokes;
  };
  for (const Case& c : {Case{false, 21, 2}, Case{true, 13, 1}}) {
    restart();
    StrikeTrails::_crescent(canvas, HEAD, RIGHT, 66, 1.13, 18, GOLD, c.simple);
    const auto band = of(DrawKind::polygon);
    ASSERT_EQ(band.size(), 1u);
    const auto strokes = of(DrawKind::polyline);
    ASSERT_EQ(strokes.size(), c.strokes);
    // The convex edge is the last stroke in both forms, so back() finds it whether or not the
    // aura's stroke comes before it.
    const auto edge = list.points(*strokes.back());
    // An odd count leaves a true middle point: index 10 of 21 or index 6 of 13.
    ASSERT_EQ(edge.size(), c.points);
    // The convex edge passes through the tip at its middle.
    EXPECT_NEAR(edge[c.points / 2].x, HEAD.x, 1e-9);
    EXPECT_NEAR(edge[c.points / 2].y, HEAD.y, 1e-9);
    EXPECT_NEAR(strokes.back()->width, 0.16 * 18, 1e-4);
  }
}

TEST_F(StrikeShapesTest, TheGlintSwellsOnlyAtTheEndOfAHit) {
  struct Case {
    double t;
    bool low, miss;
    std::size_t sparks;
  };
  // The glint is still absent at 0.79 and has its two sparks at 0.9. Either flag alone, low or
  // miss, keeps it hidden even at 0.95.
  for (const Case& c : {Case{0.5, false, false, 0}, Case{0.79, false, false, 0}, Case{0.95, true, false, 0},
                        Case{0.95, false, true, 0}, Case{0.9, false, false, 2}, Case{1.0, false, false, 2}}) {
    restart();
    StrikeTrails::_accent(canvas, HEAD, RIGHT, c.t, 1.0, GOLD, c.low, c.miss);
    EXPECT_EQ(of(DrawKind::polygon).size(), c.sparks) << c.t;
  }
  // At arrival a full star of size 22 across the flight.
  restart();
  StrikeTrails::_accent(canvas, HEAD, RIGHT, 1.0, 1.0, GOLD, false, false);
  const auto along = list.points(*of(DrawKind::polygon)[0]);
  // The flight is horizontal, so the first spark's corner lies a full size away in y; abs accepts
  // either side of the head.
  EXPECT_NEAR(std::abs(along[0].y - HEAD.y), 22.0, 1e-9);
  EXPECT_NEAR(of(DrawKind::polygon)[0]->color.a, 1.0, 1e-6);
}

TEST_F(StrikeShapesTest, MotesOfTwoColoursAreOutOfPhaseAndRepeatForEqualInputs) {
  const auto motes = [&](Color col) {
    restart();
    StrikeTrails::_motes(canvas, HEAD, RIGHT, 0.4, 1.0, col, 6, 14);
    std::vector<Vec2> centres;
    for (const auto* spark : of(DrawKind::polygon)) {
      const auto corners = list.points(*spark);
      // Corners 0 and 2 are opposite each other, so their midpoint is the spark's centre.
      centres.push_back((corners[0] + corners[2]) / 2.0);
    }
    return centres;
  };
  const std::vector<Vec2> gold = motes(GOLD);
  ASSERT_EQ(gold.size(), 6u);
  // Exact equality holds only if a mote's place depends on the arguments alone, with nothing
  // random or carried over between calls.
  EXPECT_EQ(gold, motes(GOLD));
  EXPECT_NE(gold, motes(Color::hex(0x58baffff)));
  for (Vec2 p : gold) EXPECT_LT(p.x, HEAD.x - 25.0);  // behind the head
  // Nothing shows at the very start of a flight.
  restart();
  StrikeTrails::_motes(canvas, HEAD, RIGHT, 0.0, 1.0, GOLD, 6, 14);
  for (const auto* spark : of(DrawKind::polygon)) EXPECT_EQ(spark->color.a, 0.0f);
}

TEST_F(StrikeShapesTest, FacetsSparksAndHalosTakeTheirGeometry) {
  // These shapes share one recording, so call order identifies them: polygon 0 is the facet,
  // polygon 1 the spark.
  StrikeTrails::_facet(canvas, Vec2(100, 0), Vec2(0, 0), 10, GOLD);
  StrikeTrails::_spark(canvas, HEAD, RIGHT, 10, GOLD);
  StrikeTrails::_halo(canvas, HEAD, 30, GOLD);
  // A fully transparent halo must record nothing, which is why one texture rectangle is expected
  // from two calls.
  StrikeTrails::_halo(canvas, HEAD, 30, Color::transparent());
  const auto polygons = of(DrawKind::polygon);
  ASSERT_EQ(polygons.size(), 2u);
  const auto kite = list.points(*polygons[0]);
  ASSERT_EQ(kite.size(), 4u);
  const auto spine = of(DrawKind::line);
  ASSERT_EQ(spine.size(), 1u);
  EXPECT_NEAR(spine[0]->width, 1.8, 1e-4);
  const auto spark = list.points(*polygons[1]);
  std::vector<Vec2> corners(spark.begin(), spark.end());
  // Sorting by x makes the check independent of the order in which the spark lists its corners.
  std::sort(corners.begin(), corners.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  EXPECT_EQ(corners.front(), HEAD - Vec2(10, 0));
  EXPECT_EQ(corners.back(), HEAD + Vec2(10, 0));
  const auto halos = of(DrawKind::texture_rect);
  ASSERT_EQ(halos.size(), 1u);
  // The factor multiplies the colour's own alpha and the result stops at 1: 1.7 gives 1, and 0.5
  // on an alpha of 0.5 gives 0.25.
  EXPECT_EQ(StrikeTrails::_fade(GOLD, 1.7).a, 1.0f);
  EXPECT_NEAR(StrikeTrails::_fade(GOLD.with_alpha(0.5f), 0.5).a, 0.25, 1e-6);
}

}  // namespace
}  // namespace velkor
