/*
 * Checks a joint hierarchy in two dimensions: how joints are added and found, how a pose becomes a
 * transform, and how it reads relative to the parent. Poses are set in the skeleton's own space;
 * update() precedes the reading of transforms.
 */
#include "engine/skeleton_2d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velkor::engine {
namespace {

constexpr double PI = std::numbers::pi;

TEST(Skeleton2DTest, JointsNeedAnEarlierParentAndRoom) {
  Skeleton2D skeleton(3);
  EXPECT_EQ(skeleton.add_joint("Pelvis", Skeleton2D::NO_PARENT, {151, 176}), 0);
  EXPECT_EQ(skeleton.add_joint("Chest", 0, {151, 140}), 1);
  // Joint 5 does not exist yet. The refusal uses no slot, so "Head" still gets index 2 and fills
  // the third and last place.
  EXPECT_EQ(skeleton.add_joint("Bad", 5, {0, 0}), -1);
  EXPECT_EQ(skeleton.add_joint("Head", 1, {150, 78}), 2);
  EXPECT_EQ(skeleton.add_joint("Full", 0, {0, 0}), -1);
  EXPECT_EQ(skeleton.find("Head"), 2);
  EXPECT_EQ(skeleton.find("Tail"), -1);
  EXPECT_EQ(skeleton.parent(2), 1);
}

TEST(Skeleton2DTest, EachJointTurnsAboutItsPinThenMoves) {
  Skeleton2D skeleton;
  const int root = skeleton.add_joint("root", Skeleton2D::NO_PARENT, {100, 100});
  const int arm = skeleton.add_joint("arm", root, {150, 100});
  const int thigh = skeleton.add_joint("thigh", root, {120, 185});
  const int cloth = skeleton.add_joint("cloth", root, {53, 216});
  // The factor multiplies the pose's angle: PI / 0.34 x 0.34 is a half turn.
  skeleton.set_turn_factor(thigh, 0.34);
  // A half turn about this pin takes (160, 207) to (140, 207); about the rest position it would
  // give (-54, 225).
  skeleton.set_pin(cloth, {150, 207});
  skeleton.set_turn_factor(cloth, 0.54);

  struct Case {
    int joint;
    Vec2 position;
    double angle;
    Vec2 point;
    Vec2 expected;
  };
  const Case cases[] = {
      {root, {100, 100}, 0.0, {30, 40}, {30, 40}},                  // at rest: identity
      {root, {110, 95}, 0.0, {30, 40}, {40, 35}},                   // moved only
      {arm, {150, 100}, PI / 2.0, {160, 100}, {150, 110}},          // quarter turn clockwise about the rest
      {arm, {140, 90}, PI / 2.0, {160, 100}, {140, 100}},           // then moved by (-10, -10)
      {thigh, {120, 185}, PI / 0.34, {130, 185}, {110, 185}},       // a third of the angle: a half turn
      {cloth, {53, 216}, PI / 0.54, {160, 207}, {140, 207}},        // about the pin, not the rest
  };
  for (const Case& c : cases) {
    // All cases share one skeleton, so the previous case's pose must go first.
    skeleton.reset_pose();
    skeleton.set_pose(c.joint, c.position, c.angle);
    skeleton.update();
    const Vec2 p = skeleton.transform(c.joint).xform(c.point);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9) << skeleton.name(c.joint);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9) << skeleton.name(c.joint);
  }
}

TEST(Skeleton2DTest, BonesReadThePoseRelativeToTheirParents) {
  Skeleton2D skeleton;
  skeleton.add_joint("root", Skeleton2D::NO_PARENT, {0, 0});
  skeleton.add_joint("child", 0, {10, 0});
  skeleton.set_pose(0, {5, 5}, PI / 2.0);
  skeleton.set_pose(1, {5, 15}, PI / 2.0 + 0.25);
  // (0, 10) from the parent, turned back a quarter turn: (10, 0).
  EXPECT_NEAR(skeleton.local_position(1).x, 10.0, 1e-12);
  EXPECT_NEAR(skeleton.local_position(1).y, 0.0, 1e-12);
  EXPECT_NEAR(skeleton.local_rotation(1), 0.25, 1e-12);
  // A joint without a parent reports its own pose unchanged.
  EXPECT_EQ(skeleton.local_position(0), Vec2(5, 5));
  EXPECT_NEAR(skeleton.local_rotation(0), PI / 2.0, 1e-12);
}

}  // namespace
}  // namespace velkor::engine
