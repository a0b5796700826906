/*
 * Checks triangulation by area rather than against a fixed list of triangles, so a different but
 * valid split still passes. covered_area sums the triangles without sign, and the sum is compared
 * with the area of the outline: an overlap or a spill adds to it, a gap takes from it. For
 * outlines without holes the number of triangles is checked too. Input that cannot be triangulated
 * must return false and add no index.
 */
#include "engine/triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace velkor::engine {
namespace {

double covered_area(const std::vector<Vec2>& points, const std::vector<int>& indices) {
  double total = 0.0;
  // Each triangle counts as positive whatever its winding, so overlapping triangles cannot cancel
  // out.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 a = points[indices[i]];
    const Vec2 b = points[indices[i + 1]];
    const Vec2 c = points[indices[i + 2]];
    total += std::abs((b - a).cross(c - a)) * 0.5;
  }
  return total;
}

std::vector<Vec2> star(int spikes, double outer, double inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < spikes * 2; ++i) {
    const double r = i % 2 ? inner : outer;
    // Points sit pi / spikes apart and alternate between the two radii, starting on the outer one:
    // 5 spikes give 10 corners.
    const double a = std::numbers::pi * i / spikes;
    points.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return points;
}

struct Shape {
  std::string name;
  std::vector<Vec2> points;
  // A simple polygon with n distinct corners splits into n - 2 triangles, so the 6 corners of the
  // L give 4.
  int triangles;  // -1: fails
};

class Shapes : public ::testing::TestWithParam<Shape> {};

TEST_P(Shapes, TriangulateToTheirAreaOrFailWithNothing) {
  const Shape& shape = GetParam();
  std::vector<int> indices;
  const bool ok = Triangulator::triangulate(shape.points, indices);
  if (shape.triangles < 0) {
    EXPECT_FALSE(ok);
    EXPECT_TRUE(indices.empty());
    return;
  }
  ASSERT_TRUE(ok);
  EXPECT_EQ(static_cast<int>(indices.size()) / 3, shape.triangles);
  // Covering the polygon exactly means no triangle overlaps or spills out.
  EXPECT_NEAR(covered_area(shape.points, indices), std::abs(Triangulator::signed_area(shape.points)), 1e-6);
}

std::vector<Vec2> reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

const std::vector<Vec2> L_SHAPE = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
const std::vector<Vec2> U_SHAPE = {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 0}, {3, 0}, {3, 3}, {0, 3}};

// The square with midpoints lists 7 points; 2 repeats drop out and the 5 left give 3 triangles.
// The halves of the bow tie cancel to a signed area of 0, but the self-crossing star has 141, so a
// zero area cannot be the only ground for refusing.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    ::testing::Values(Shape{"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
                      Shape{"square_clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
                      Shape{"square_counter_clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
                      Shape{"l_shape", L_SHAPE, 4}, Shape{"l_shape_reversed", reversed(L_SHAPE), 4},
                      Shape{"u_shape", U_SHAPE, 6}, Shape{"five_point_star", star(5, 10, 4), 8},
                      Shape{"twelve_point_star_reversed", reversed(star(12, 10, 7)), 22},
                      // Repeated points are dropped; a point on an edge is still a corner.
                      Shape{"square_with_midpoints", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}, 3},
                      Shape{"two_points", {{0, 0}, {1, 1}}, -1}, Shape{"empty", {}, -1},
                      Shape{"all_on_a_line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, -1},
                      Shape{"one_point_repeated", {{1, 1}, {1, 1}, {1, 1}}, -1},
                      Shape{"bow_tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, -1},
                      Shape{"self_crossing_star", {{0, -10}, {6, 8}, {-9, -3}, {9, -3}, {-6, 8}}, -1},
                      Shape{"not_a_number", {{0, 0}, {1, 0}, {NAN, 1}}, -1}),
    [](const auto& info) { return info.param.name; });

TEST(Triangulator, AppendsToWhatIsThereAndLeavesItOnFailure) {
  // Three indices are already there; success adds three more, and the bow tie then leaves the
  // count at 6.
  std::vector<int> indices = {7, 8, 9};
  ASSERT_TRUE(Triangulator::triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}, indices));
  EXPECT_EQ(indices.size(), 6u);
  EXPECT_FALSE(Triangulator::triangulate(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, indices));
  EXPECT_EQ(indices.size(), 6u);
}

TEST(Triangulator, RegionsWithHolesCoverTheOutlineLessTheHoles) {
  const std::vector<Vec2> outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<std::vector<Vec2>> holes = {{{2, 2}, {4, 2}, {4, 4}, {2, 4}}, {{6, 5}, {8, 5}, {7, 8}}};
  std::vector<int> indices;
  ASSERT_TRUE(Triangulator::triangulate_with_holes(outer, holes, indices));
  std::vector<Vec2> all = outer;
  // Indices count through the outline first and then the holes in order, so one joined list of
  // points resolves them. The holes take 2 * 2 = 4 and 2 * 3 / 2 = 3, which leaves 93.
  for (const auto& hole : holes) all.insert(all.end(), hole.begin(), hole.end());
  EXPECT_NEAR(covered_area(all, indices), 100.0 - 4.0 - 3.0, 1e-6);
  // No triangle covers a hole's centre.
  for (const Vec2 centre : {Vec2(3, 3), Vec2(7, 6)}) {
    for (size_t i = 0; i < indices.size(); i += 3) {
      const Vec2 a = all[indices[i]];
      const Vec2 b = all[indices[i + 1]];
      const Vec2 c = all[indices[i + 2]];
      // A point is strictly inside when it lies on the same side of all three edges, so the three
      // signs agree. Both signs are tested because no winding is assumed.
      const double d1 = (b - a).cross(centre - a);
      const double d2 = (c - b).cross(centre - b);
      const double d3 = (a - c).cross(centre - c);
      EXPECT_FALSE((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0));
    }
  }
}

TEST(Triangulator, AHoleOutsideTheOutlineFails) {
  const std::vector<Vec2> outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<std::vector<Vec2>> holes = {{{20, 2}, {24, 2}, {24, 4}}};
  std::vector<int> indices;
  EXPECT_FALSE(Triangulator::triangulate_with_holes(outer, holes, indices));
  EXPECT_TRUE(indices.empty());
}

}  // namespace
}  // namespace velkor::engine
