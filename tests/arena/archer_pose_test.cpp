/*
 * Checks the archer's drawing and release of the bow, first as bare geometry and then on a bound
 * figure. ArcherPose::shot turns a Frame, with its progress before and after the release and its
 * disturbances, into a Shot of points, angles and strengths that the tests compare at chosen
 * moments. The figure tests go on through the performer, the rig and its layers, where a tick has
 * to run before there are commands to read. The cuts are shared between tests and are cleared
 * around each of them.
 */
#include "arena/archer_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "arena/figure_layers.h"
#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Vec2;
using Kind = FigureLayers::Kind;
using Frame = ArcherPose::Frame;
using Shot = ArcherPose::Shot;

// The default tolerance suits points written with one or two decimals; exact positions are given a
// tighter one. The message names the expected point, since many calls look alike.
void expect_near(Vec2 actual, Vec2 expected, double tolerance = 0.01) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << expected.x << ", " << expected.y << ")";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << expected.x << ", " << expected.y << ")";
}

// Sets only the two progress values: `pre` runs up to 1 at the release, `post` counts on from
// there. The other channels keep their defaults.
Frame at(double pre, double post) {
  Frame f;
  f.pre = pre;
  f.post = post;
  return f;
}

TEST(ArcherPoseShot, BetweenShotsTheBowStandsUprightAndTheStringIsStraight) {
  const Shot s = ArcherPose::shot(Frame{});
  expect_near(s.grip, Vec2(242, 125.1));
  EXPECT_DOUBLE_EQ(s.angle, 0.0);
  expect_near(s.upper_nock, Vec2(215.3, 27.7));
  expect_near(s.lower_nock, Vec2(213.5, 232.0));
  // The nock at its resting place means that the string is not pulled at all.
  expect_near(s.nock, s.at_rest, 1e-12);
  expect_near(s.fingers, Vec2(103, 158.982), 1e-9);
  EXPECT_EQ(s.arrow_alpha, 0.0);
  // The tip is 10.5 above the grip, 125.1 − 10.5 = 114.6. At the release the same distance leads
  // from 68.5 to the shot line at 58.
  expect_near(s.tip, Vec2(242, 114.6));
}

TEST(ArcherPoseShot, AtTheReleaseEverythingMeetsTheCheekOnTheShotLine) {
  const Shot s = ArcherPose::shot(at(1.0, 0.0));
  expect_near(s.grip, Vec2(252, 68.5), 1e-9);
  EXPECT_NEAR(s.angle, 0.0, 1e-12);
  expect_near(s.nock, Vec2(154, 58), 1e-9);
  expect_near(s.fingers, Vec2(154, 58), 1e-9);
  expect_near(s.elbow, Vec2(93, 63), 1e-9);
  EXPECT_DOUBLE_EQ(s.arrow_alpha, 1.0);
  expect_near(s.arrow_tail, Vec2(154, 58), 1e-9);
  // Tail and tip are at the same height, so the arrow is level, and it reaches 282 − 154 = 128
  // forward.
  expect_near(s.arrow_tail + s.arrow_axis * ArcherPose::ARROW_LENGTH, Vec2(282, 58), 1e-9);
  expect_near(s.tip, Vec2(282, 58), 1e-9);

  Frame ultimate = at(1.0, 0.0);
  ultimate.strong = true;
  // A strong shot pushes the grip 4 further forward, from 252 to 256, at the same height.
  expect_near(ArcherPose::shot(ultimate).grip, Vec2(256, 68.5), 1e-9);

  Frame aimed = at(1.0, 0.0);
  aimed.aim = 0.2;
  EXPECT_NEAR(ArcherPose::shot(aimed).angle, 0.2, 1e-12) << "the bow turns exactly by the aim";
}

TEST(ArcherPoseShot, TheReachEndsWithTheHandAndArrowOnTheString) {
  const Shot s = ArcherPose::shot(at(0.325, 0.0));
  EXPECT_DOUBLE_EQ(s.reach, 1.0);
  EXPECT_DOUBLE_EQ(s.arrow_alpha, 1.0);
  // On the straight line between the nocks.
  const Vec2 d = s.lower_nock - s.upper_nock;
  for (const Vec2 p : {s.fingers, s.arrow_tail}) {
    // The cross product is zero when the point is on the line through both nocks. Hand and arrow
    // have to be there before the string starts to move, or they would jump to it.
    EXPECT_NEAR((p.x - s.upper_nock.x) * d.y - (p.y - s.upper_nock.y) * d.x, 0.0, 1e-6);
  }
}

TEST(ArcherPoseShot, TheDrawOwnsTheFigureFromLateWindUpToEarlyRecovery) {
  // From 0.68 of the wind-up to 0.2 after the release, guard, hurt, evasion and recoil must not
  // move a single point. Both ends of that span are tried.
  for (const auto& [pre, post] : {std::pair{0.68, 0.0}, std::pair{0.9, 0.0}, std::pair{1.0, 0.0}, std::pair{1.0, 0.2}}) {
    Frame calm = at(pre, post);
    Frame shaken = calm;
    shaken.guard = 1.0;
    shaken.hurt = 0.8;
    shaken.evade = 0.6;
    shaken.side = -1.0;
    shaken.recoil = 0.5;
    const Shot a = ArcherPose::shot(calm);
    const Shot b = ArcherPose::shot(shaken);
    expect_near(b.grip, a.grip, 1e-12);
    EXPECT_DOUBLE_EQ(b.angle, a.angle);
    expect_near(b.fingers, a.fingers, 1e-12);
    expect_near(b.elbow, a.elbow, 1e-12);
    expect_near(b.bow_elbow, a.bow_elbow, 1e-12);
  }
}

TEST(ArcherPoseShot, AFullGuardLiftsAndCantsTheBowAndRaisesTheHand) {
  Frame guarded;
  guarded.guard = 1.0;
  const Shot s = ArcherPose::shot(guarded);
  // Compared with the resting grip at (242, 125.1) this is 2 forward and 28 up.
  expect_near(s.grip, Vec2(244, 97.1));
  EXPECT_NEAR(s.angle, 0.27, 1e-12);
  expect_near(s.fingers, Vec2(153, 110), 0.05);
  // Shares divide by the sum of the channels when it passes 1.
  guarded.guard = 2.0;
  guarded.hurt = 2.0;
  const Shot halved = ArcherPose::shot(guarded);
  // The channels add up to 4, so each gets 2 / 4 = 0.5.
  EXPECT_NEAR(halved.guard, 0.5, 1e-12);
  EXPECT_NEAR(halved.flinch, 0.5, 1e-12);
}

TEST(ArcherPoseShot, TheAimIsHeldWithinItsLimits) {
  for (const double aim : {0.5, -0.9}) {
    Frame f = at(1.0, 0.0);
    f.aim = aim;
    const Shot s = ArcherPose::shot(f);
    // 0.5 is held at 0.28 and −0.9 at −0.28; copysign carries the direction over.
    EXPECT_DOUBLE_EQ(s.aim, std::copysign(0.28, aim));
    EXPECT_NEAR(s.angle, s.aim, 1e-12);
  }
}

TEST(ArcherPoseShot, TheArrowLeavesAndTheStringSettlesAfterTheRelease) {
  EXPECT_GT(ArcherPose::shot(at(1.0, 0.01)).arrow_alpha, 0.0);
  // The strength has to be exactly zero here, not just small, while 0.01 after the release some of
  // the arrow still shows.
  EXPECT_EQ(ArcherPose::shot(at(1.0, 0.022)).arrow_alpha, 0.0);
  EXPECT_NEAR(ArcherPose::shot(at(1.0, 0.0287)).flutter, 0.747, 0.001);
  EXPECT_LT(std::abs(ArcherPose::shot(at(1.0, 0.34)).flutter), 0.04);
  // The end of the recovery has to match the idle frame, otherwise the figure would jump when the
  // shot is over.
  const Shot rest = ArcherPose::shot(at(1.0, 1.0));
  const Shot idle = ArcherPose::shot(Frame{});
  expect_near(rest.grip, idle.grip, 1e-9);
  expect_near(rest.fingers, idle.fingers, 1e-9);
  expect_near(rest.tip, idle.tip, 1e-9);
}

class ArcherPoseFigure : public ::testing::Test {
 protected:
  // Cuts outlive a single test, so they are dropped before it and after it; a test then cuts its
  // own pieces.
  void SetUp() override { FigureLayers::clear_cuts(); }
  void TearDown() override { FigureLayers::clear_cuts(); }
};

TEST_F(ArcherPoseFigure, VesnasTwentyPiecesCut) {
  const ArcherPose pose;
  const auto parts = pose.parts("vesna");
  ASSERT_EQ(parts.size(), 20u);
  for (const auto& [name, contour] : parts) {
    EXPECT_GE(contour.size(), 8u) << name;
    EXPECT_LE(contour.size(), 44u) << name;
  }
  // A hero this pose does not draw gets no pieces.
  EXPECT_TRUE(pose.parts("ignis").empty());
  EXPECT_NE(dynamic_cast<ArcherPose*>(FigurePerformers::make("vesna").get()), nullptr);
  auto rig = rig_test::bound_rig("vesna", FigurePerformers::make("vesna"), 300.0);
  // The contours are also cut on a bound figure, where a faulty one would show up in errors or as
  // a missing piece.
  EXPECT_TRUE(rig->layers->cut().errors.empty());
  EXPECT_EQ(rig->layers->cut().pieces.size(), 20u);
}

TEST_F(ArcherPoseFigure, AFrameRecordsTheCloakBehindAndTheShotInFront) {
  auto rig = rig_test::bound_rig("vesna", FigurePerformers::make("vesna"), 300.0);
  rig->tick(1.0 / 60.0, 1.0 / 60.0, 1, 0, false);
  const FigureLayers& f = *rig->layers;
  const auto& c = f.commands();
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c[0].kind, Kind::fill) << "the mantle";
  EXPECT_EQ(f.under_count(), 4);
  // The four commands under the figure have the indices 0 to 3, so 4 is the first one drawn over
  // them.
  EXPECT_EQ(c[4].piece, f.cut().find("+feathers"));
  EXPECT_EQ(c.back().piece, f.cut().find("fist"));
  int arrow_fills = 0;
  for (const auto& command : c) arrow_fills += command.kind == Kind::fill ? 1 : 0;
  EXPECT_EQ(arrow_fills, 1) << "between shots only the mantle is filled: no arrow";

  rig->strike(true, false, false, 0.193);
  // The clock goes on from the first tick and is moved forward before each further one. The loop
  // stops at half the wind-up, before the release, while the arrow is still on the bow.
  double clock = 1.0 / 60.0;
  while (rig->action_time < rig->wind * 0.5) rig->tick(1.0 / 60.0, clock += 1.0 / 60.0, 1, 0, false);
  arrow_fills = 0;
  // `f` refers to the rig's own layers, so commands() now gives the drawing of the last tick. Six
  // fills are expected where the resting figure had one.
  for (const auto& command : f.commands()) arrow_fills += command.kind == Kind::fill ? 1 : 0;
  EXPECT_EQ(arrow_fills, 1 + 2 + 3) << "the mantle, two vanes and the head";
}

}  // namespace
}  // namespace velkor
