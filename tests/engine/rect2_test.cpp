/*
 * Works small literal rectangles through the containment, overlap, merge and growth operations.
 */
#include "engine/rect2.h"

#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

TEST(Rect2, PointsOnTheFarEdgesAreOutside) {
  const Rect2 r(10, 10, 100, 50);
  EXPECT_TRUE(r.has_point({10, 10}));
  EXPECT_TRUE(r.has_point({109.999, 59.999}));
  EXPECT_FALSE(r.has_point({110, 30}));
  EXPECT_FALSE(r.has_point({50, 60}));
  EXPECT_FALSE(Rect2(0, 0, 0, 0).has_point({0, 0}));
}

TEST(Rect2, IntersectionMergeAndGrowth) {
  const Rect2 a(0, 0, 100, 100);
  const Rect2 b(50, 80, 100, 100);
  // The rectangles share x 50 to 100 and y 80 to 100, so the overlap is 50 wide and 20 high.
  EXPECT_EQ(a.intersection(b), Rect2(50, 80, 50, 20));
  EXPECT_TRUE(a.intersects(b));
  EXPECT_FALSE(a.intersects(Rect2(100, 0, 10, 10)));  // touching is not overlapping
  EXPECT_FALSE(a.intersection(Rect2(200, 200, 5, 5)).has_area());
  EXPECT_EQ(a.merge(b), Rect2(0, 0, 150, 180));
  EXPECT_EQ(a.grow(4), Rect2(-4, -4, 108, 108));
  // The sides go left, top, right, bottom: the width becomes 100 + 1 + 3 and the height 100 + 2 +
  // 4.
  EXPECT_EQ(a.grow_sides(1, 2, 3, 4), Rect2(-1, -2, 104, 106));
  EXPECT_TRUE(a.encloses(Rect2(10, 10, 90, 90)));
  EXPECT_FALSE(a.encloses(b));
  EXPECT_EQ(Rect2(10, 10, -10, -5).abs(), Rect2(0, 5, 10, 5));
}

}  // namespace
}  // namespace velkor::engine
