/*
 * Pins down the conventions of the 2D math: a product applies its right factor first, and a
 * positive angle turns the x axis toward the y axis, which is clockwise on a screen whose y points
 * down.
 */
#include "engine/transform2d.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/expect_vec2.h"

namespace velkor::engine {
namespace {

TEST(Transform2D, ComposesRightToLeft) {
  const Transform2D move = Transform2D::translation({10, 0});
  const Transform2D turn = Transform2D::rotation(std::numbers::pi / 2);
  expect_near((move * turn).xform({1, 0}), {10, 1});  // turn, then move
  expect_near((turn * move).xform({1, 0}), {0, 11});  // move, then turn
  expect_near(Transform2D::scaling({2, -1}).xform({3, 4}), {6, -4});
}

TEST(Transform2D, InverseUndoesAnyNonDegenerateTransform) {
  const Transform2D t =
      Transform2D::translation({7, -3}) * Transform2D::rotation(0.7) * Transform2D::scaling({2, -0.5});
  for (Vec2 p : {Vec2(0, 0), Vec2(3, 4), Vec2(-100, 250)}) expect_near(t.inverse().xform(t.xform(p)), p);
  // A scale of 0 flattens the plane and cannot be undone; the answer is then the identity.
  EXPECT_EQ(Transform2D::scaling({0, 1}).inverse(), Transform2D());
  expect_near(t.scale_factors(), {2, -0.5});
  EXPECT_NEAR(t.rotation_angle(), 0.7, 1e-12);
}

TEST(Transform2D, RectanglesMapToTheirBoundingBox) {
  const Rect2 r(0, 0, 10, 20);
  EXPECT_EQ(Transform2D::translation({5, 5}).xform(r), Rect2(5, 5, 10, 20));
  // A quarter turn takes (x, y) to (-y, x): the corner (10, 20) lands on (-20, 10), so the box
  // starts at x = -20 and its sides swap.
  const Rect2 turned = Transform2D::rotation(std::numbers::pi / 2).xform(r);
  EXPECT_NEAR(turned.position.x, -20, 1e-9);
  EXPECT_NEAR(turned.size.x, 20, 1e-9);
  EXPECT_NEAR(turned.size.y, 10, 1e-9);
}

TEST(Vec2, RotationIsClockwiseOnScreen) {
  expect_near(Vec2(1, 0).rotated(std::numbers::pi / 2), {0, 1});
  EXPECT_NEAR(Vec2(0, 1).angle(), std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(Vec2(3, 4).length(), 5.0);
  EXPECT_EQ(Vec2().normalized(), Vec2());
}

}  // namespace
}  // namespace velkor::engine
