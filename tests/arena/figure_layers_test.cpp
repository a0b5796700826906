/*
 * Tests how FigureLayers cuts a hero's picture into a torso and pieces, records the commands a
 * performer's script gives and draws them through the rig. The fixture binds a rig to a
 * ScriptedPerformer, and paint() turns the figure into a list of draw commands whose kinds and
 * order can be compared without a screen. Several scripts capture local variables by reference, so
 * a test can change an angle or a tip, set pose_mix, call sample() and read the new commands.
 * Binding already runs the script, which is why commands can be read straight after rig().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "arena/hero_rig.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Transform2D;
using engine::Vec2;
using rig_test::box;
using rig_test::ScriptedPerformer;

const Color RED(1.0f, 0.2f, 0.2f, 1.0f);

class FigureLayersTest : public ::testing::Test {
 protected:
  // Cuts are kept per hero and outlive a rig, so without clearing them a test would get the pieces
  // of whichever earlier test used the same hero first.
  void SetUp() override { FigureLayers::clear_cuts(); }
  void TearDown() override { FigureLayers::clear_cuts(); }

  // The script is kept and run again at later samples, so locals it captures by reference must be
  // declared before the rig and live as long as it does.
  std::unique_ptr<HeroRig> rig(FigurePerformer::Parts parts, ScriptedPerformer::Script script,
                               std::string_view hero = "ignis", double height = 300.0) {
    return rig_test::bound_rig(hero, std::make_unique<ScriptedPerformer>(std::move(parts), std::move(script)),
                               height);
  }

  // Records the figure's drawing instead of showing it. The list is returned by value, so it stays
  // usable after the canvas is gone.
  static engine::DrawCommand::List paint(const HeroRig& figure) {
    engine::Canvas canvas{std::make_unique<engine::RecordingBackend>()};
    engine::DrawCommand::List list;
    canvas.begin_record(list);
    figure.paint(canvas, Color::white());
    canvas.end_record();
    return list;
  }
};

// Compares two transforms by what they do to three points that are not on one line, which is
// enough to fix an affine transform completely.
void expect_same(const Transform2D& a, const Transform2D& b) {
  for (const Vec2 p : {Vec2(0, 0), Vec2(100, 40), Vec2(-30, 250)}) {
    EXPECT_NEAR(a.xform(p).x, b.xform(p).x, 1e-9);
    EXPECT_NEAR(a.xform(p).y, b.xform(p).y, 1e-9);
  }
}

TEST_F(FigureLayersTest, APerformerThatRecordsNothingLeavesThePlainPicture) {
  auto figure = rig({}, nullptr);
  ASSERT_TRUE(figure->layered());
  EXPECT_FALSE(figure->layers->showing());
  const auto list = paint(*figure);
  const auto triangles = list.of_kind(DrawKind::triangles);
  ASSERT_EQ(triangles.size(), 1u);
  // The uncut picture is a grid of 24 x 24 cells with two triangles each: 576 * 2 * 3 = 3456
  // indices.
  EXPECT_EQ(list.indices(*triangles[0]).size(), 3456u);
  // With no layers showing, the socket falls back to joint 14 of the pose instead of the layers'
  // tip.
  EXPECT_EQ(figure->socket(), figure->local_point(figure->pose[14]));
}

TEST_F(FigureLayersTest, PiecesCutHolesAndTheTorsoSitsOnTheGrid) {
  auto figure = rig({{"arm", box(100, 100, 150, 150)}, {"+patch", box(20, 20, 60, 60)}}, nullptr);
  const FigureLayers::Cut& cut = figure->layers->cut();
  ASSERT_EQ(cut.pieces.size(), 2u);
  EXPECT_TRUE(cut.pieces[1].patch);
  const auto& torso = cut.body.mesh;
  for (size_t t = 0; t + 2 < torso.indices.size(); t += 3) {
    const Vec2 centre = (torso.rest[static_cast<size_t>(torso.indices[t])] +
                         torso.rest[static_cast<size_t>(torso.indices[t + 1])] +
                         torso.rest[static_cast<size_t>(torso.indices[t + 2])]) /
                        3.0;
    // The centre is tested, not the corners, because triangles around the hole rightly have
    // vertices on its border.
    EXPECT_FALSE(centre.x > 100 && centre.x < 150 && centre.y > 100 && centre.y < 150);
  }
  // The patch cuts no hole; every torso vertex on a grid corner copies it.
  int on_grid = 0;
  std::set<std::pair<double, double>> positions;
  for (size_t v = 0; v < torso.rest.size(); ++v) {
    // A position met twice would mean that neighbouring triangles do not share their vertex, and
    // the torso could tear there when it bends.
    EXPECT_TRUE(positions.emplace(torso.rest[v].x, torso.rest[v].y).second);
    // The number of the grid corner this vertex copies, counted row by row, or negative for a
    // vertex the cut added. Corner 208 is row 8, column 8, so it lies at (100, 100).
    const int direct = cut.body.direct[v];
    if (direct < 0) continue;
    ++on_grid;
    EXPECT_EQ(torso.rest[v], Vec2((direct % 25) * 12.5, (direct / 25) * 12.5));
  }
  // Corners are 12.5 apart, so only 112.5, 125 and 137.5 lie strictly between 100 and 150 on each
  // axis, 3 x 3 in all. Corners on the hole's border stay.
  EXPECT_EQ(on_grid, 625 - 9);  // all but the nine corners inside the hole
  // The cut is made once per hero and shared.
  auto second = rig({}, nullptr);
  // The second rig asks for no pieces at all and still gets the first one's cut: the hero's name
  // alone picks it.
  EXPECT_EQ(&second->layers->cut(), &figure->layers->cut());
}

TEST_F(FigureLayersTest, ABadContourIsLeftOutAndCommandsForItAreSkipped) {
  testing::internal::CaptureStderr();
  int calls = 0;
  // The "bad" outline is a bow tie whose two diagonals cross at (50, 50), so it cannot be cut. The
  // pieces are cut while the rig is bound, hence the capture of stderr around this call.
  auto figure = rig({{"bad", {0, 0, 100, 100, 100, 0, 0, 100}}, {"arm", box(100, 100, 150, 150)}},
                    [&calls](FigureLayers& f) {
                      ++calls;
                      f.put("bad", Vec2(50, 50), Vec2(60, 60));
                      f.drape("bad", Vec2(50, 50), Vec2(50, 50));
                      f.link("bad", Vec2(0, 0), Vec2(1, 0), Vec2(0, 0), Vec2(2, 0));
                      f.put("arm", Vec2(125, 125), Vec2(130, 120), 0.2);
                    });
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Bad contour: ignis / bad"), std::string::npos);
  const FigureLayers::Cut& cut = figure->layers->cut();
  ASSERT_EQ(cut.errors.size(), 1u);
  EXPECT_EQ(cut.find("bad"), -1);
  EXPECT_GT(calls, 0);
  // The three commands for "bad" vanish and only the arm's remains, so a performer need not know
  // which of its pieces failed to cut.
  ASSERT_EQ(figure->layers->commands().size(), 1u);
  EXPECT_EQ(figure->layers->commands()[0].piece, cut.find("arm"));
  figure->layers->capture();
  const auto list = paint(*figure);
  EXPECT_EQ(list.of_kind(DrawKind::triangles).size(), 2u);
}

TEST_F(FigureLayersTest, TheLastBehindTorsoCallDecides) {
  auto figure = rig({{"arm", box(100, 100, 150, 150)}}, [](FigureLayers& f) {
    f.put("arm", Vec2(125, 125), Vec2(125, 125));
    f.behind_torso();
    f.dot(Vec2(10, 10), 3, RED);
    f.dot(Vec2(20, 10), 3, RED);
    f.behind_torso();
    f.dot(Vec2(30, 10), 3, RED);
  });
  // The count covers everything recorded before the last behind_torso(): the arm and two dots. The
  // earlier call, made after the arm alone, no longer matters.
  EXPECT_EQ(figure->layers->under_count(), 3);
  const auto list = paint(*figure);
  // arm, two dots, the torso, the last dot.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].kind, DrawKind::triangles);
  EXPECT_EQ(list[3].kind, DrawKind::triangles);
  EXPECT_EQ(list[4].kind, DrawKind::circle);

  // Without a behind_torso() call everything goes over the torso. The hero is kage because ignis
  // already has a cut with an arm in this test.
  auto first = rig({}, [](FigureLayers& f) { f.dot(Vec2(10, 10), 3, RED); }, "kage");
  EXPECT_EQ(first->layers->under_count(), 0);
  const auto plain = paint(*first);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].kind, DrawKind::triangles);  // the torso first
}

TEST_F(FigureLayersTest, PlacementsBlendOnlyFromWhatWasCaptured) {
  double angle = 0.0;
  bool with_blade = false;
  auto figure = rig({{"arm", box(100, 100, 150, 150)}, {"blade", box(200, 40, 220, 140)}},
                    [&](FigureLayers& f) {
                      f.put("arm", Vec2(125, 125), Vec2(125, 125), angle);
                      if (with_blade) f.put("blade", Vec2(210, 90), Vec2(200, 90), angle);
                      f.drape("arm", Vec2(125, 125), Vec2(125, 125));
                    });
  FigureLayers& layers = *figure->layers;
  const Transform2D captured = layers.commands()[0].placement;
  // Stores the arm's placement at angle 0 as the start of the next transition. The blade is not in
  // it, since with_blade is still false.
  layers.capture();
  angle = 0.8;
  with_blade = true;
  figure->pose_mix = 0.0;
  layers.sample(1.0);
  ASSERT_EQ(layers.commands().size(), 3u);
  expect_same(layers.commands()[0].placement, captured);  // pose_mix 0 is the capture
  // The blade has taken index 1, which the drape held at the capture. It was never captured
  // itself, so even at pose_mix 0 it stands at its new place and does not blend from some other
  // command.
  const Transform2D blade = layers.commands()[1].placement;
  // Read from the right: the piece's hinge goes to the origin, the piece turns there, and the
  // hinge then moves to its target.
  expect_same(blade, Transform2D::translation(Vec2(200, 90)) * Transform2D::rotation(0.8) *
                         Transform2D::translation(Vec2(-210, -90)));
  // Half way the hinge stays put and the turn is halved.
  figure->pose_mix = 0.5;
  layers.sample(1.0);
  const Transform2D half = layers.commands()[0].placement;
  // Blending has to turn the arm about its hinge. The angle goes from 0 to 0.8, so half way it is
  // 0.4 while (125, 125) stays where it is.
  EXPECT_NEAR(half.xform(Vec2(125, 125)).x, 125, 1e-9);
  EXPECT_NEAR(half.rotation_angle(), 0.4, 1e-9);
  // The drape is drawn beside the rigid piece, and only the rigid one is captured.
  const auto list = paint(*figure);
  // The torso, the rigid arm, the blade and the draped arm.
  EXPECT_EQ(list.of_kind(DrawKind::triangles).size(), 4u);
  EXPECT_TRUE(layers.commands()[2].draped);
}

// The tip blends with pose_mix like the placements do: from x 250 to 270, a mix of 0.25 gives 255.
// The socket then reads the tip, as the layers are showing.
TEST_F(FigureLayersTest, TheTipFollowsTheTransition) {
  Vec2 tip(250, 60);
  auto figure = rig({}, [&tip](FigureLayers& f) {
    f.tip = tip;
    f.dot(tip, 2, RED);
  });
  FigureLayers& layers = *figure->layers;
  layers.capture();
  tip = Vec2(270, 100);
  figure->pose_mix = 0.0;
  layers.sample(1.0);
  EXPECT_EQ(layers.tip, Vec2(250, 60));
  figure->pose_mix = 0.25;
  layers.sample(1.0);
  EXPECT_NEAR(layers.tip.x, 255, 1e-9);
  figure->pose_mix = 1.0;
  layers.sample(1.0);
  EXPECT_EQ(layers.tip, Vec2(270, 100));
  EXPECT_EQ(figure->socket(), figure->local_point(Vec2(270, 100)));
}

TEST_F(FigureLayersTest, FallingFadesInASixthOfASecondAndReviveShowsAtOnce) {
  auto figure = rig({{"arm", box(100, 100, 150, 150)}},
                    [](FigureLayers& f) { f.put("arm", Vec2(125, 125), Vec2(140, 100), 0.5); });
  ASSERT_TRUE(figure->layers->showing());
  figure->fall();
  // The step is 0 and only the clock moves, so the fade is measured on the clock. This tick sets
  // its start at 10.0.
  figure->tick(0.0, 10.0, 1, 0, false);
  EXPECT_TRUE(figure->layers->fading());
  EXPECT_NEAR(figure->layers->return_amount(), 0.0, 1e-6);
  figure->tick(0.0, 10.0 + 1.0 / 12.0, 1, 0, false);
  EXPECT_NEAR(figure->layers->return_amount(), 0.5, 1e-6);
  const auto list = paint(*figure);
  EXPECT_EQ(list.of_kind(DrawKind::triangles).size(), 2u);  // still the layers
  // The extra 1e-9 keeps rounding from leaving the fade just short of its end, where the amount
  // must be exactly 1.
  figure->tick(0.0, 10.0 + 1.0 / 6.0 + 1e-9, 1, 0, false);
  EXPECT_EQ(figure->layers->return_amount(), 1.0);
  EXPECT_FALSE(figure->layers->showing());
  EXPECT_EQ(figure->socket(), figure->local_point(figure->pose[14]));

  figure->revive();
  EXPECT_EQ(figure->layers->return_amount(), 0.0);
  EXPECT_TRUE(figure->layers->showing());

  // A standing clock follows victory x 5.5.
  figure->celebrate();
  // Both ticks pass clock 0.0, so no clock time goes by between them and the amount has to come
  // from the salute's own progress. Its argument victory * 5.5 reaches 1 at a victory of about
  // 0.18.
  figure->tick(HeroRig::SALUTE_LENGTH * 0.1, 0.0, 1, 0, false);
  EXPECT_TRUE(figure->layers->fading());
  figure->tick(0.0, 0.0, 1, 0, false);
  const double expected = FigureMath::cubic(0.0, 1.0, figure->victory * 5.5);
  EXPECT_NEAR(figure->layers->return_amount(), expected, 1e-9);
}

TEST_F(FigureLayersTest, AimFollowsTheStrikeHeight) {
  auto figure = rig({}, nullptr);
  // The rows fit height / 34 held within 0.3 either way: 6.8 gives 0.2, while 20 would give 0.59
  // and -17 would give -0.5.
  for (const auto& [height, aim] : {std::pair{20.0, 0.3}, {-17.0, -0.3}, {6.8, 0.2}}) {
    figure->route.aim_height = height;
    figure->layers->sample(1.0);
    EXPECT_NEAR(figure->layers->aim, aim, 1e-12) << height;
  }
}

TEST_F(FigureLayersTest, InvisibleStrokesAreNotRecordedAndThinLinesStayVisible) {
  auto figure = rig({}, [](FigureLayers& f) {
    const Vec2 one[] = {Vec2(10, 10)};
    const Vec2 two[] = {Vec2(10, 10), Vec2(20, 10)};
    const Vec2 crossed[] = {Vec2(0, 0), Vec2(40, 40), Vec2(40, 0), Vec2(0, 40)};
    // The first four strokes leave no command: a line of one point, a fill of two, a dot of radius
    // 0 and a dot whose alpha is below 1/255, about 0.0039.
    f.line(one, RED);
    f.fill(two, RED);
    f.dot(Vec2(5, 5), 0.0, RED);
    f.dot(Vec2(5, 5), 2.0, Color(1, 1, 1, 0.0035f));
    f.line(two, RED, 0.1);
    // This outline crosses itself, yet it is recorded, because its shape matters only when it is
    // painted.
    f.fill(crossed, RED);
  });
  const auto& commands = figure->layers->commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, FigureLayers::Kind::line);
  EXPECT_EQ(commands[1].kind, FigureLayers::Kind::fill);
  const auto list = paint(*figure);
  const auto lines = list.of_kind(DrawKind::polyline);
  ASSERT_EQ(lines.size(), 1u);
  // The line asked for a width of 0.1 and reaches the canvas as 0.7.
  EXPECT_NEAR(lines[0]->width, 0.7, 1e-6);
  // The crossed fill does not triangulate and is not drawn: the torso only.
  EXPECT_EQ(list.of_kind(DrawKind::triangles).size(), 1u);
}

TEST_F(FigureLayersTest, LinkLaysASegmentOnAnother) {
  auto figure = rig({{"arm", box(100, 100, 150, 150)}}, [](FigureLayers& f) {
    // The piece's segment is 50 long and the target 100, so the piece is stretched to twice its
    // length along it. The last argument scales only across the segment: the point 10 units beside
    // it ends 10 * 0.5 = 5 away.
    f.link("arm", Vec2(100, 100), Vec2(150, 100), Vec2(200, 50), Vec2(200, 150), 0.5);
  });
  const Transform2D placed = figure->layers->commands()[0].placement;
  const Vec2 a = placed.xform(Vec2(100, 100));
  const Vec2 b = placed.xform(Vec2(150, 100));
  const Vec2 across = placed.xform(Vec2(100, 110));
  EXPECT_NEAR(a.x, 200, 1e-9);
  EXPECT_NEAR(a.y, 50, 1e-9);
  EXPECT_NEAR(b.x, 200, 1e-9);
  EXPECT_NEAR(b.y, 150, 1e-9);
  EXPECT_NEAR(across.distance_to(a), 5.0, 1e-9);
}

// Splits a square of 60 units until every edge is shorter than 18; the squared lengths are
// compared with 18 * 18 = 324. If two triangles each made their own midpoint on a shared edge, the
// position would appear twice and emplace would fail.
TEST(FigureLayersSubdivide, NoEdgeOfEighteenUnitsAndSharedMidpoints) {
  FigureLayers::Mesh square;
  square.rest = {Vec2(0, 0), Vec2(60, 0), Vec2(60, 60), Vec2(0, 60)};
  square.uv = {Vec2(0, 0), Vec2(0.2, 0), Vec2(0.2, 0.2), Vec2(0, 0.2)};
  square.indices = {0, 1, 2, 0, 2, 3};
  const FigureLayers::Mesh fine = FigureLayers::subdivide(square);
  std::set<std::pair<double, double>> positions;
  for (const Vec2 p : fine.rest) EXPECT_TRUE(positions.emplace(p.x, p.y).second) << p.x << "," << p.y;
  double area = 0.0;
  for (size_t t = 0; t < fine.indices.size(); t += 3) {
    const Vec2 a = fine.rest[static_cast<size_t>(fine.indices[t])];
    const Vec2 b = fine.rest[static_cast<size_t>(fine.indices[t + 1])];
    const Vec2 c = fine.rest[static_cast<size_t>(fine.indices[t + 2])];
    for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, a}}) EXPECT_LT((p - q).length_squared(), 324.0);
    // The area is signed, so a triangle with reversed winding would lower the sum below 60 * 60 =
    // 3600, as a missing one would.
    area += (b - a).cross(c - a) * 0.5;
  }
  EXPECT_NEAR(area, 3600.0, 1e-9);  // winding kept, nothing lost
  for (size_t v = 0; v < fine.rest.size(); ++v) {
    // Texture coordinates must be split along with the points: the square spans 0.2 over 60 units,
    // which is x / 300 everywhere.
    EXPECT_NEAR(fine.uv[v].x, fine.rest[v].x / 300.0, 1e-12);
  }
}

}  // namespace
}  // namespace velkor
