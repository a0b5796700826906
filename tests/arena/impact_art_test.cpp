// The ward, the shattered ward, the dodge streaks and the combo fusion, drawn
// from records on a recording canvas; and the view's one-per-kind rule.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "arena/arena_harness.h"
#include "arena/impact_art.h"
#include "hud_recording.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Vec2;
using Kind = ArenaEffect::Kind;

// Builds a record by hand, without a view. The position is fixed at (400, 300), which the expected
// coordinates in the tests below rely on, and the lifetime comes from life_of() so that it suits
// the kind. Only fusion gets its own main colour; the partner colour is set for every kind.
ArenaEffect impact(Kind kind, int dir = 1) {
  ArenaEffect fx;
  fx.kind = kind;
  fx.pos = Vec2(400, 300);
  fx.dir = dir;
  fx.color = kind == Kind::fusion ? Color::hex(0xff7320ff) : ImpactArt::WARD;
  fx.partner = Color::hex(0x58baffff);
  fx.life = ImpactArt::life_of(kind);
  return fx;
}

// Adds a way to compare whole drawings to the recording fixture. Pointers obtained from of() point
// into the list that restart() clears, so a test must copy what it needs before it starts the next
// recording.
class ImpactArtTest : public HudRecording {
 protected:
  // Every point and colour the recording holds, in order.
  std::vector<double> flattened() {
    // Flattening everything into one row of numbers lets two drawings be compared with a plain ==,
    // and makes an empty result mean that nothing was drawn. end() closes the recording if it is
    // still open.
    std::vector<double> out;
    for (const engine::DrawCommand& c : end().commands()) {
      out.push_back(static_cast<double>(c.kind));
      out.push_back(c.width);
      out.push_back(c.color.a);
      out.push_back(c.center.x);
      out.push_back(c.start_angle);
      for (Vec2 p : list.points(c)) out.insert(out.end(), {p.x, p.y});
    }
    return out;
  }
  std::vector<double> drawn(const ArenaEffect& fx, double t, bool reduced, bool quiet) {
    // A fresh recording for each call keeps the commands of an earlier drawing out of the result.
    restart();
    ImpactArt::draw(canvas, fx, t, reduced, quiet);
    return flattened();
  }
};

// Checks the quiet form of each kind in three ways: the number of shapes, a ceiling on opacity,
// and a pose that does not depend on time.
TEST_F(ImpactArtTest, TheQuietFormsHoldTheMiddlePoseAtAboutHalfStrength) {
  struct Case {
    Kind kind;
    std::size_t arcs, polylines, polygons, circles;
  };
  // A ward with only its two arcs, a shatter split at phase 0.31 (two halves
  // of fill, two outlines and a crack each), one dodge streak, and fusion
  // arcs without dots or arrowheads.
  for (const Case& c : {Case{Kind::guard, 2, 0, 0, 0}, Case{Kind::shatter, 0, 6, 2, 0},
                        Case{Kind::evade, 0, 2, 0, 0}, Case{Kind::fusion, 4, 0, 0, 0}}) {
    SCOPED_TRACE(ArenaEffect::kind_name(c.kind));
    const ArenaEffect fx = impact(c.kind);
    restart();
    ImpactArt::draw(canvas, fx, 0.4, false, true);
    EXPECT_EQ(of(DrawKind::arc).size(), c.arcs);
    EXPECT_EQ(of(DrawKind::polyline).size(), c.polylines);
    EXPECT_EQ(of(DrawKind::polygon).size(), c.polygons);
    EXPECT_EQ(of(DrawKind::circle).size(), c.circles);
    // No command may be stronger than 0.52; the small slack absorbs the rounding of the stored
    // colour.
    for (const engine::DrawCommand& command : end().commands()) EXPECT_LE(command.color.a, 0.52 + 1e-6);
    // Only the strength moves: the pose is that of t = 0.5 at reduced detail.
    const std::vector<double> early = drawn(fx, 0.4, false, true);
    // The opacity may differ between the two moments, so only the amount of recorded data is
    // compared, not the values.
    const std::vector<double> late = drawn(fx, 0.45, false, true);
    ASSERT_EQ(early.size(), late.size());
    restart();
    // The reference pose is taken with reduced detail at t = 0.5, and the quiet form is then drawn
    // at t = 0.9. Only points are collected, because the colours differ in strength, and they must
    // match exactly rather than nearly.
    ImpactArt::draw(canvas, fx, 0.5, true, false);
    std::vector<Vec2> middle;
    for (const engine::DrawCommand& command : end().commands()) {
      for (Vec2 p : list.points(command)) middle.push_back(p);
    }
    restart();
    ImpactArt::draw(canvas, fx, 0.9, false, true);
    std::vector<Vec2> quiet;
    for (const engine::DrawCommand& command : end().commands()) {
      for (Vec2 p : list.points(command)) quiet.push_back(p);
    }
    EXPECT_EQ(quiet, middle);
  }
  // Faded out at both ends.
  EXPECT_TRUE(drawn(impact(Kind::guard), 0.0, false, true).empty());
  // At either end of its life a quiet ward records no command at all, not even a transparent one.
  EXPECT_TRUE(drawn(impact(Kind::guard), 1.0, false, true).empty());
}

TEST_F(ImpactArtTest, AWardOnAHeroFacingLeftBulgesLeftAndMirrorsItsHoneycomb) {
  const ArenaEffect right = impact(Kind::guard, 1);
  const ArenaEffect left = impact(Kind::guard, -1);
  restart();
  ImpactArt::draw(canvas, right, 0.3, false, false);
  const auto right_arcs = of(DrawKind::arc);
  const auto right_cells = of(DrawKind::polygon);
  ASSERT_EQ(right_arcs.size(), 2u);
  ASSERT_EQ(right_cells.size(), 10u);
  // The arc's centre lies 105 px behind the recoiled contact point. At t = 0.3 the recoil is 6 *
  // sin(0.3 pi), about 4.85 px, so the point sits near x = 395.15 and the centre near 290.15.
  const Vec2 recoil_right = right_arcs[0]->center + Vec2(105, 0);
  // Each cell is a symmetric hexagon: its centre says where it sits.
  const auto centre = [&](const engine::DrawCommand* cell) {
    // Averaging the corners gives the same centre whatever corner the polygon starts from or
    // whichever way it winds, so a mirrored cell can be compared safely.
    Vec2 sum;
    for (Vec2 p : list.points(*cell)) sum = sum + p;
    return sum / static_cast<double>(list.points(*cell).size());
  };
  std::vector<Vec2> right_points;
  // The centres are stored as offsets from the recoil point, and as copies, because the recording
  // they come from is cleared before the left ward is drawn.
  for (const auto* cell : right_cells) right_points.push_back(centre(cell) - recoil_right);
  // Start and end angles that add up to zero mean an arc symmetric about angle 0, so it bulges to
  // the right.
  EXPECT_NEAR(right_arcs[0]->start_angle + right_arcs[0]->end_angle, 0.0, 1e-9);
  // The arc passes one pixel in front of the contact point.
  EXPECT_NEAR(recoil_right.x + 1.0 - right.pos.x, 1.0 - 6.0 * std::sin(std::numbers::pi * 0.3), 1e-9);

  restart();
  ImpactArt::draw(canvas, left, 0.3, false, false);
  const auto left_arcs = of(DrawKind::arc);
  const auto left_cells = of(DrawKind::polygon);
  ASSERT_EQ(left_cells.size(), 10u);
  // A sum of 2 pi puts the middle of the arc at pi, which is the left side.
  EXPECT_NEAR(left_arcs[0]->start_angle + left_arcs[0]->end_angle, 2.0 * std::numbers::pi, 1e-9);
  // For the left ward the centre lies on the other side, so 105 is subtracted. The recoil also
  // turns round: the point moves to about x = 404.85 instead of 395.15.
  const Vec2 recoil_left = left_arcs[0]->center - Vec2(105, 0);
  EXPECT_NEAR(recoil_left.x - left.pos.x, -(recoil_right.x - right.pos.x), 1e-9);
  std::size_t i = 0;
  for (const auto* cell : left_cells) {
    const Vec2 p = centre(cell);
    // The cells are matched by index, so both facings have to draw the honeycomb in the same
    // order. Only x changes sign; y stays as it is.
    const Vec2 mirrored = right_points[i++];
    EXPECT_NEAR(p.x - recoil_left.x, -mirrored.x, 1e-9);
    EXPECT_NEAR(p.y - recoil_left.y, mirrored.y, 1e-9);
  }
}

TEST_F(ImpactArtTest, TheShardsFlyApartAndMirrorWithTheFacing) {
  restart();
  ImpactArt::draw(canvas, impact(Kind::shatter, 1), 0.6, false, false);
  const auto halves = of(DrawKind::polygon);
  ASSERT_EQ(halves.size(), 2u);
  const auto outlines = of(DrawKind::polyline);
  ASSERT_EQ(outlines.size(), 6u);
  // Each half contributes three polylines, so index 0 starts the upper half and index 3 the lower
  // one. Both are copied because the next restart clears the list.
  const std::vector<Vec2> upper(list.points(*outlines[0]).begin(), list.points(*outlines[0]).end());
  const std::vector<Vec2> lower(list.points(*outlines[3]).begin(), list.points(*outlines[3]).end());
  ASSERT_EQ(upper.size(), 9u);
  EXPECT_LT(upper[0].y, lower[0].y);  // the crack has opened

  restart();
  ImpactArt::draw(canvas, impact(Kind::shatter, -1), 0.6, false, false);
  // The outline keeps its point order (a fill may rewind a mirrored polygon).
  const auto mirrored = list.points(*of(DrawKind::polyline)[0]);
  // At t = 0.6 the recoil is about 5.71 px, which puts the mirror points at x = 394.29 for the
  // right facing and 405.71 for the left. Each outline is measured from its own point before the
  // signs are compared.
  const double recoil = 6.0 * std::sin(std::numbers::pi * 0.6);
  for (std::size_t k = 0; k < upper.size(); ++k) {
    EXPECT_NEAR(mirrored[k].x - (400 + recoil), -(upper[k].x - (400 - recoil)), 1e-9);
    EXPECT_NEAR(mirrored[k].y, upper[k].y, 1e-9);
  }
}

TEST_F(ImpactArtTest, StreaksAndFusionFollowTheirFullForms) {
  restart();
  ImpactArt::draw(canvas, impact(Kind::evade), 0.5, false, false);
  const auto streaks = of(DrawKind::polyline);
  ASSERT_EQ(streaks.size(), 6u);
  EXPECT_EQ(list.points(*streaks[0]).size(), 12u);
  // The first streak starts at (407, 277), given as offsets from the record's position (400, 300).
  EXPECT_EQ(list.points(*streaks[0])[0], Vec2(400 + 66 - 59, 300 - 23));
  EXPECT_NEAR(streaks[1]->color.a, 0.78, 1e-4);

  restart();
  ImpactArt::draw(canvas, impact(Kind::fusion), 0.2, false, false);
  // The full fusion has the same four arcs as its quiet form, plus the two circles and six
  // polygons that the quiet form leaves out.
  EXPECT_EQ(of(DrawKind::arc).size(), 4u);
  EXPECT_EQ(of(DrawKind::circle).size(), 2u);
  EXPECT_EQ(of(DrawKind::polygon).size(), 6u);
  const auto arcs = of(DrawKind::arc);
  // The third arc is the first one turned by half a circle, so the two colours face each other.
  EXPECT_NEAR(arcs[2]->start_angle - arcs[0]->start_angle, std::numbers::pi, 1e-9);
  // Drawing the same record twice must give identical numbers, so the art may not depend on chance
  // or on state left from an earlier call.
  EXPECT_EQ(drawn(impact(Kind::fusion), 0.2, false, false), drawn(impact(Kind::fusion), 0.2, false, false));
  // A kind that ImpactArt does not handle draws nothing.
  EXPECT_TRUE(drawn(impact(Kind::ring), 0.2, false, false).empty());
}

// Works on the effect list of a real view. Each _impact() call may add, replace or remove entries,
// so the tests call of() again after every change instead of keeping its pointers.
class ImpactRecords : public ::testing::Test {
 protected:
  ImpactRecords() : h("ignis", "kage", 42, {"ignis"}) {}
  std::vector<const ArenaEffect*> of(int uid) {
    std::vector<const ArenaEffect*> out;
    for (const ArenaEffect& fx : h.view->_effects) {
      if (fx.uid == uid) out.push_back(&fx);
    }
    return out;
  }
  arena_test::ArenaHarness h;
};

TEST_F(ImpactRecords, OneImpactPerUnitAndKind) {
  ArenaView& view = *h.view;
  const int uid = h.hero(0).uid;
  view._impact(uid, Kind::guard, Vec2(10, 10), -1, ImpactArt::WARD);
  // Ageing the entry first makes the restart visible: the second guard has to bring the age back
  // to 0 and move the entry.
  view._effects.back().age = 0.2;
  view._impact(uid, Kind::guard, Vec2(20, 20), 1, ImpactArt::WARD);
  ASSERT_EQ(of(uid).size(), 1u);
  EXPECT_EQ(of(uid)[0]->age, 0.0);
  EXPECT_EQ(of(uid)[0]->pos, Vec2(20, 20));
  EXPECT_EQ(of(uid)[0]->dir, -1);  // the entry keeps its facing

  view._effects.back().age = 0.1;
  view._reduced = true;
  view._impact(uid, Kind::guard, Vec2(30, 30), 1, ImpactArt::WARD);
  EXPECT_EQ(of(uid)[0]->pos, Vec2(20, 20));  // under reduced effects the live one runs on

  // A shatter takes the place of the unit's live guard, and does so even while reduced effects are
  // on, so one entry remains.
  view._impact(uid, Kind::shatter, Vec2(40, 40), 1, ImpactArt::WARD);
  ASSERT_EQ(of(uid).size(), 1u);
  EXPECT_EQ(of(uid)[0]->kind, Kind::shatter);
  EXPECT_DOUBLE_EQ(of(uid)[0]->life, ImpactArt::SHATTER_LIFE);

  // The replacement works in one direction only: a new guard leaves the shatter alone and is added
  // next to it.
  view._impact(uid, Kind::guard, Vec2(50, 50), 1, ImpactArt::WARD);
  EXPECT_EQ(of(uid).size(), 2u);  // a guard beside a live shatter

  const int figureless = h.hero(1).uid;  // kage has no art
  view._impact(figureless, Kind::evade, Vec2(1, 1), 1, ImpactArt::WARD);
  // An entry in _down marks the unit as fallen, and a fallen unit gets no new impact. The count
  // stays at the guard and the shatter from before.
  view._down[uid] = 0.0;
  view._impact(uid, Kind::evade, Vec2(1, 1), 1, ImpactArt::WARD);
  EXPECT_TRUE(of(figureless).empty());
  EXPECT_EQ(of(uid).size(), 2u);
}

}  // namespace
}  // namespace velkor
