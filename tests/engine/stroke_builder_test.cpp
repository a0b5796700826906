/*
 * Feeds point lists to StrokeBuilder and checks the triangles it emits. A stroke is built of rows
 * of vertices across the line, joined by strips, so a table of shapes can predict exact counts.
 * The later tests rely on the emission order as well: rows follow the points, with the faded end
 * rows after them. They read vertices by index to check fading, thin lines, per-point colours and
 * widths, mitres and the feather around a contour.
 */
#include "engine/stroke_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velkor::engine {
namespace {

// One row of the table: the input line, and the vertex and triangle counts it must produce.
struct StrokeCase {
  std::string name;
  std::vector<Vec2> points;
  bool closed;
  bool antialiased;
  int vertices;
  int triangles;
};

class StrokeCounts : public ::testing::TestWithParam<StrokeCase> {};

// For example, aa_hairpin_bevelled has 3 point rows, 1 bevel row and 2 end rows: 6 x 4 = 24
// vertices, and 5 strips x 6 = 30 triangles. The plain version lacks the end rows: 4 x 2 = 8
// vertices and 3 x 2 = 6 triangles.
TEST_P(StrokeCounts, EmitsTheTrianglesOfItsShape) {
  const StrokeCase& c = GetParam();
  StrokeBuilder builder;
  TriangleList out;
  // A span of one colour or one width applies to the whole line, however many points it has.
  const Color color = Color::white();
  const float width = 3.0f;
  builder.stroke({c.points, std::span<const Color>(&color, 1), std::span<const float>(&width, 1), c.closed,
                  c.antialiased},
                 out);
  EXPECT_EQ(out.vertex_count(), c.vertices);
  EXPECT_EQ(out.triangle_count(), c.triangles);
  // Right counts alone would not reveal an index pointing outside the vertex list.
  for (int index : out.indices) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, out.vertex_count());
  }
}

// Antialiased rows have 4 vertices, plain ones 2; 6 or 2 triangles per
// segment; a bevel adds a row and a strip; antialiased open ends add a faded
// row and a strip each.
INSTANTIATE_TEST_SUITE_P(
    Table, StrokeCounts,
    ::testing::Values(StrokeCase{"aa_segment", {{0, 0}, {10, 0}}, false, true, 16, 18},
                      StrokeCase{"plain_segment", {{0, 0}, {10, 0}}, false, false, 4, 2},
                      StrokeCase{"aa_right_angle_mitred", {{0, 0}, {10, 0}, {10, 10}}, false, true, 20, 24},
                      StrokeCase{"aa_hairpin_bevelled", {{0, 0}, {100, 0}, {0, 5}}, false, true, 24, 30},
                      StrokeCase{"plain_hairpin_bevelled", {{0, 0}, {100, 0}, {0, 5}}, false, false, 8, 6},
                      StrokeCase{"aa_closed_square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true, 16, 24},
                      StrokeCase{"plain_closed_triangle", {{0, 0}, {10, 0}, {5, 8}}, true, false, 6, 6},
                      StrokeCase{"closed_repeating_its_start", {{0, 0}, {10, 0}, {5, 8}, {0, 0}}, true, false, 6, 6},
                      StrokeCase{"repeated_points_dropped", {{0, 0}, {0, 0}, {10, 0}, {10, 0}}, false, false, 4, 2},
                      StrokeCase{"two_points_never_close", {{0, 0}, {10, 0}}, true, false, 4, 2},
                      StrokeCase{"one_distinct_point", {{3, 3}, {3, 3}}, false, true, 0, 0},
                      StrokeCase{"no_points", {}, false, true, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(StrokeBuilder, AntialiasedRowsFadeToTransparentOneOutputPixelOutside) {
  StrokeBuilder builder;
  TriangleList out;
  const Color color(1, 0, 0, 0.8f);
  const float width = 3.0f;
  const Vec2 points[] = {{0, 0}, {10, 0}};
  builder.stroke({points, std::span<const Color>(&color, 1), std::span<const float>(&width, 1), false, true}, out);
  ASSERT_EQ(out.vertex_count(), 16);
  // The row at the start: outer, core, core, outer across the line.
  const float ys[] = {2, 1, -1, -2};
  // The 1 px fade is centred on the edge at 1.5, so the core ends at 1 and the outer row at 2.
  // Core alpha is 0.8 x 255 = 204.
  const uint8_t alphas[] = {0, 204, 204, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(out.vertices[k].x, 0.0f);
    // Comparing magnitudes leaves open which side of the line comes first.
    EXPECT_FLOAT_EQ(std::abs(out.vertices[k].y), std::abs(ys[k])) << k;
    EXPECT_EQ(out.vertices[k].a, alphas[k]) << k;
    EXPECT_EQ(out.vertices[k].r, 255);
  }
  // The caps sit 1 px beyond the ends and are fully faded.
  for (int k = 8; k < 16; ++k) {
    // Vertices 0 to 7 are the rows at the two points, and 8 to 15 the two caps.
    EXPECT_EQ(out.vertices[k].a, 0) << k;
    EXPECT_TRUE(out.vertices[k].x == -1.0f || out.vertices[k].x == 11.0f) << out.vertices[k].x;
  }
}

// A width of 0.6 is drawn 1 px wide at alpha 0.6, so the line gets fainter instead of thinner.
TEST(StrokeBuilder, ThinLinesAreOnePixelWideWithTheirAlphaScaled) {
  StrokeBuilder builder;
  TriangleList out;
  const Color color = Color::white();
  const float width = 0.6f;
  const Vec2 points[] = {{0, 0}, {10, 0}};
  builder.stroke({points, std::span<const Color>(&color, 1), std::span<const float>(&width, 1), false, false}, out);
  ASSERT_EQ(out.vertex_count(), 4);
  EXPECT_FLOAT_EQ(std::abs(out.vertices[0].y - out.vertices[1].y), 1.0f);
  EXPECT_EQ(out.vertices[0].a, Color(1, 1, 1, 0.6f).a8());
}

TEST(StrokeBuilder, ColoursAndWidthsFollowTheirPoints) {
  StrokeBuilder builder;
  TriangleList out;
  const Color colors[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
  const float widths[] = {2, 4, 6};
  const Vec2 points[] = {{0, 0}, {10, 0}, {20, 0}};
  builder.stroke({points, colors, widths, false, false}, out);
  ASSERT_EQ(out.vertex_count(), 6);
  for (int i = 0; i < 3; ++i) {
    // Plain rows hold two vertices, so point i starts at vertex 2i.
    const Vertex& v = out.vertices[static_cast<size_t>(i) * 2];
    EXPECT_EQ(v.r, colors[i].r8());
    EXPECT_EQ(v.g, colors[i].g8());
    // The line runs along y = 0, so |y| is the half width: 1, 2 and 3.
    EXPECT_FLOAT_EQ(std::abs(v.y), widths[i] / 2) << i;
  }
}

TEST(StrokeBuilder, MitredCornersReachTheOffsetLinesMeeting) {
  StrokeBuilder builder;
  TriangleList out;
  const Color color = Color::white();
  const float width = 4.0f;
  const Vec2 points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  builder.stroke({points, std::span<const Color>(&color, 1), std::span<const float>(&width, 1), true, false}, out);
  ASSERT_EQ(out.vertex_count(), 8);
  // Corner (10, 0): the half-width 2 lines meet at (12, -2) and (8, 2).
  const Vertex& a = out.vertices[2];
  const Vertex& b = out.vertices[3];
  const Vec2 pa(a.x, a.y);
  const Vec2 pb(b.x, b.y);
  // Either side may be emitted first; the test finds the outer vertex and then checks both
  // positions.
  const bool outer_first = pa.distance_to(Vec2(12, -2)) < 1e-4;
  EXPECT_LT((outer_first ? pa : pb).distance_to(Vec2(12, -2)), 1e-4);
  EXPECT_LT((outer_first ? pb : pa).distance_to(Vec2(8, 2)), 1e-4);
}

// Four corners give four inner and outer pairs, 8 vertices, and each of the four edges a strip of
// two triangles.
TEST(StrokeBuilder, FeatherRingsAContourOutwardForEitherWinding) {
  const std::vector<Vec2> clockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The same square in reverse order, which flips the edge normals; an offset that ignored winding
  // would fade inward for one of the two.
  const std::vector<Vec2> counter(clockwise.rbegin(), clockwise.rend());
  for (const auto& contour : {clockwise, counter}) {
    StrokeBuilder builder;
    TriangleList out;
    const Color color(0, 1, 0, 1);
    builder.feather(contour, std::span<const Color>(&color, 1), out);
    ASSERT_EQ(out.vertex_count(), 8);
    EXPECT_EQ(out.triangle_count(), 8);
    for (int i = 0; i < 4; ++i) {
      const Vertex& inner = out.vertices[static_cast<size_t>(i) * 2];
      const Vertex& outer = out.vertices[static_cast<size_t>(i) * 2 + 1];
      EXPECT_EQ(inner.a, 255);
      EXPECT_EQ(outer.a, 0);
      const Vec2 centre(5, 5);
      // Corner (0, 0) moves to (-1, -1), so its distance from the centre grows from about 7.07 to
      // 8.49.
      EXPECT_GT(Vec2(outer.x, outer.y).distance_to(centre), Vec2(inner.x, inner.y).distance_to(centre));
      // A right-angle corner moves by (1, 1): the ring is 1 px wide on both edges.
      EXPECT_NEAR(std::abs(outer.x - inner.x), 1.0, 1e-5);
      EXPECT_NEAR(std::abs(outer.y - inner.y), 1.0, 1e-5);
    }
  }
}

}  // namespace
}  // namespace velkor::engine
