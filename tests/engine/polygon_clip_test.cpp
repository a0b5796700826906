/*
 * Subtracts polygons from polygons and checks the regions that remain by their number, holes and
 * areas. The sign of an area gives the winding, which tells an outline from a hole, and one result
 * is passed on to the triangulator to show that it accepts such regions.
 */
#include "engine/polygon_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/triangulator.h"

namespace velkor::engine {
namespace {

// Lists the corners clockwise with y pointing down.
std::vector<Vec2> square(double x, double y, double size) {
  return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

TEST(PolygonClip, CuttingAHoleLeavesARegionWithThatHole) {
  const std::vector<std::vector<Vec2>> subject = {square(0, 0, 10)};
  const std::vector<std::vector<Vec2>> clips = {square(3, 3, 2)};
  const auto regions = PolygonClip::difference(subject, clips);
  ASSERT_EQ(regions.size(), 1u);
  ASSERT_EQ(regions[0].holes.size(), 1u);
  EXPECT_NEAR(std::abs(Triangulator::signed_area(regions[0].outer)), 100.0, 1e-6);
  EXPECT_NEAR(std::abs(Triangulator::signed_area(regions[0].holes[0])), 4.0, 1e-6);
  // Outlines run clockwise on screen, holes the other way.
  EXPECT_GT(Triangulator::signed_area(regions[0].outer), 0.0);
  EXPECT_LT(Triangulator::signed_area(regions[0].holes[0]), 0.0);
  std::vector<int> indices;
  EXPECT_TRUE(Triangulator::triangulate_with_holes(regions[0].outer, regions[0].holes, indices));
}

TEST(PolygonClip, ACutAcrossSplitsTheShapeAndKeepsQuarterPixels) {
  const std::vector<std::vector<Vec2>> subject = {square(0, 0, 10)};
  // The strip sticks out by 1 above and below, so it cuts right through. It is 1.5 wide and
  // removes 15; snapped to whole pixels it would run from 4 to 6 and remove 20.
  const std::vector<std::vector<Vec2>> clips = {{{4.25, -1}, {5.75, -1}, {5.75, 11}, {4.25, 11}}};
  const auto regions = PolygonClip::difference(subject, clips);
  ASSERT_EQ(regions.size(), 2u);
  double area = 0.0;
  for (const auto& region : regions) {
    EXPECT_TRUE(region.holes.empty());
    area += std::abs(Triangulator::signed_area(region.outer));
  }
  EXPECT_NEAR(area, 100.0 - 15.0, 1e-6);
}

TEST(PolygonClip, NothingLeftAndOutOfRangeInputGiveNoRegions) {
  const std::vector<std::vector<Vec2>> subject = {square(2, 2, 2)};
  const std::vector<std::vector<Vec2>> cover = {square(0, 0, 10)};
  EXPECT_TRUE(PolygonClip::difference(subject, cover).empty());
  const std::vector<std::vector<Vec2>> huge = {{{0, 0}, {1e12, 0}, {0, 1e12}}};
  // The cover is far too small to swallow this triangle, so the empty result means that the input
  // was refused.
  EXPECT_TRUE(PolygonClip::difference(huge, cover).empty());
  const std::vector<std::vector<Vec2>> broken = {{{0, 0}, {NAN, 0}, {0, 5}}};
  EXPECT_TRUE(PolygonClip::difference(broken, cover).empty());
}

}  // namespace
}  // namespace velkor::engine
