/*
 * Checks how a fighter's hips, trunk and legs move. BodyMotion::configure comes first: it rewrites
 * the leg joints of the rest pose in place and measures the bone lengths. Then sample turns an
 * Actor's state into offsets from rest for the pelvis, chest and head, with turns for the trunk,
 * and legs bends the knees so that the feet stay planted under a moved pelvis. The fixture holds
 * the rest pose that the Actor points to, so both share one set of joints.
 */
#include "arena/body_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkor {
namespace {

using engine::Vec2;

constexpr double EPS = 1e-9;

Vec2& at(JointPoints& joints, FigureJoint joint) {
  return joints[joint_index(joint)];
}

// A standing figure: pelvis at (150, 160), feet planted below the hips.
JointPoints standing_rest() {
  // Joints not named here stay at zero. The thighs and knees are only starting values, because
  // configure moves them.
  JointPoints rest{};
  at(rest, FigureJoint::Pelvis) = Vec2(150, 160);
  at(rest, FigureJoint::Chest) = Vec2(152, 110);
  at(rest, FigureJoint::Head) = Vec2(155, 70);
  at(rest, FigureJoint::ThighBack) = Vec2(130, 170);
  at(rest, FigureJoint::KneeBack) = Vec2(128, 230);
  at(rest, FigureJoint::SoleBack) = Vec2(126, 292);
  at(rest, FigureJoint::ThighFront) = Vec2(170, 170);
  at(rest, FigureJoint::KneeFront) = Vec2(175, 230);
  at(rest, FigureJoint::SoleFront) = Vec2(184, 292);
  return rest;
}

class BodyMotionTest : public ::testing::Test {
 protected:
  void SetUp() override { setup("ignis"); }
  void setup(std::string_view hero) {
    // The order matters: configure changes the rest pose, so it needs a fresh one each time or the
    // leg changes would build on earlier ones. The actor is replaced too, so a test that calls
    // this again must set its fields again.
    rest = standing_rest();
    body = BodyMotion();
    body.configure(hero, rest);
    actor = BodyMotion::Actor();
    actor.rest = &rest;
  }
  void sample(double breath = 0.0, double sway = 0.0, double impact = 0.0, double evade = 0.0,
              double answer = 0.0) {
    body.sample(actor, breath, sway, impact, evade, answer);
  }

  JointPoints rest;
  BodyMotion body;
  BodyMotion::Actor actor;
};

TEST_F(BodyMotionTest, SetUpRebuildsTheLegsBelowThePelvis) {
  // The hips are placed from the pelvis at (150, 160), by (−28, 9) for the back leg and (31, 9)
  // for the front, whatever the thighs were before.
  EXPECT_EQ(at(rest, FigureJoint::ThighBack), Vec2(122, 169));
  EXPECT_EQ(at(rest, FigureJoint::ThighFront), Vec2(181, 169));
  // The knees stand forward of the hip-ankle line by the knee depth (17 for
  // ignis; 0.79 of it for the back leg), at 0.48 of the way down.
  const auto offset_of = [&](FigureJoint thigh, FigureJoint knee, FigureJoint sole) {
    const Vec2 axis = at(rest, sole) - at(rest, thigh);
    const Vec2 k = at(rest, knee) - at(rest, thigh);
    EXPECT_NEAR(k.dot(axis) / axis.length_squared(), 0.48, EPS);
    // The cross product gives the knee's distance from the hip to sole line. With y pointing down,
    // a knee on the +x side makes it negative, so the sign is turned to count forward as positive.
    return axis.cross(k) / -axis.length();
  };
  EXPECT_NEAR(offset_of(FigureJoint::ThighFront, FigureJoint::KneeFront, FigureJoint::SoleFront), 17.0, EPS);
  EXPECT_NEAR(offset_of(FigureJoint::ThighBack, FigureJoint::KneeBack, FigureJoint::SoleBack), 0.79 * 17.0,
              EPS);
  EXPECT_GT(at(rest, FigureJoint::KneeFront).x, 181.0);  // forward is +x
  // Index 1 of the links is the front leg and index 0 the back leg.
  EXPECT_NEAR(body.links()[1].thigh,
              at(rest, FigureJoint::ThighFront).distance_to(at(rest, FigureJoint::KneeFront)), EPS);
  EXPECT_NEAR(body.links()[0].shin,
              at(rest, FigureJoint::KneeBack).distance_to(at(rest, FigureJoint::SoleBack)), EPS);
}

TEST_F(BodyMotionTest, AtRestOnlyBreathAndSwayMoveThePelvis) {
  sample(1.0, 2.0);
  EXPECT_NEAR(body.pelvis.x, 0.52 * 2.0, EPS);
  EXPECT_NEAR(body.pelvis.y, 0.25 * 1.0, EPS);
  EXPECT_NEAR(body.waist, 0.011, EPS);
  EXPECT_NEAR(body.roll, 0.011, EPS);
  EXPECT_NEAR(body.twist, 0.0, EPS);
  EXPECT_NEAR(body.shoulders, 0.0, EPS);
  EXPECT_NEAR(body.exertion, 0.0, EPS);
  EXPECT_EQ(body.head, Vec2(0, 0));
  // The chest rides on the pelvis and adds its own share: x is 1.04 + 1.06 = 2.10 and y is 0.25 +
  // 0.74 = 0.99.
  EXPECT_NEAR(body.chest.x, body.pelvis.x + 0.53 * 2.0, EPS);
  EXPECT_NEAR(body.chest.y, body.pelvis.y + 0.74, EPS);
}

TEST_F(BodyMotionTest, FullGuardDampsTheStrikeBody) {
  actor.guard = 1.0;
  sample();
  // A full guard leaves 0.58 of the hero's carry, here 0.58 × 0.89, about 0.516. Below, melee and
  // strong are switched on together, so 1.11 stands for both at once.
  EXPECT_NEAR(body.carry, 0.58 * 0.89, EPS);  // ignis is not melee
  actor.melee = true;
  actor.strong = true;
  sample();
  EXPECT_NEAR(body.carry, 0.58 * 1.11, EPS);
  actor.guard = 0.0;
  sample();
  EXPECT_NEAR(body.carry, 1.11, EPS);
}

TEST_F(BodyMotionTest, TuckDropsTheHipsAndLeanBackSlidesThemBack) {
  // The sign of side picks the dodge: −1 tucks, sinking 18, and +1 leans back, sinking only 8 but
  // sliding about 14.7 to the rear.
  actor.side = -1.0;
  sample(0, 0, 0, 1.0);
  const Vec2 tuck = body.pelvis;
  EXPECT_NEAR(tuck.y, 18.0, EPS);
  EXPECT_LT(tuck.x, 0.0);
  actor.side = 1.0;
  sample(0, 0, 0, 1.0);
  const Vec2 lean = body.pelvis;
  EXPECT_NEAR(lean.y, 8.0, EPS);
  EXPECT_NEAR(lean.x, -15.0 * (1.11 - 0.13), EPS);
  EXPECT_LT(body.roll, 0.0);  // the chest leans away
  EXPECT_GT(tuck.y, lean.y);
}

TEST_F(BodyMotionTest, SinksStopAtTheLimit) {
  actor.side = -1.0;
  actor.compress = 1.0;
  actor.guard = 1.0;
  sample(0, 0, 0, 1.0);
  // The tuck alone sinks 18, so crouch and guard together may add only 4 more before the limit of
  // 22.
  EXPECT_NEAR(body.pelvis.y, 22.0, EPS);
}

struct ResistanceCase {
  double weight;
  double resistance;
};

class LeanBackResistance : public BodyMotionTest, public ::testing::WithParamInterface<ResistanceCase> {};

TEST_P(LeanBackResistance, ScalesTheSlide) {
  actor.sidestep_weight = GetParam().weight;
  sample(0, 0, 0, 1.0);
  // The full slide is 15, so dividing by it leaves the resistance factor alone.
  EXPECT_NEAR(-body.pelvis.x / 15.0, GetParam().resistance, 0.005);  // "about"
}

// The middle weights fit 1.11 − 0.13 × weight: 1.62 gives 0.899 and 0.6 gives 1.032. That line
// would give 1.11 at weight 0 and 0.72 at weight 3, so the last two cases show that the factor is
// limited at both ends.
INSTANTIATE_TEST_SUITE_P(Weights, LeanBackResistance,
                         ::testing::Values(ResistanceCase{1.62, 0.90}, ResistanceCase{0.6, 1.03},
                                           ResistanceCase{0.0, 1.04}, ResistanceCase{3.0, 0.88}));

// The pelvis drop of the reach limit for a back leg whose hips stand
// `excess` above what the planted foot can reach.
double back_leg_drop(double excess) {
  JointPoints rest = standing_rest();
  BodyMotion body;
  body.configure("ignis", rest);
  // Lift the lead foot well clear so that only the back leg limits.
  at(rest, FigureJoint::SoleFront).y -= 6.0;
  const Vec2 thigh = at(rest, FigureJoint::ThighBack);
  // The reach stops 1.5 short of the two bones laid end to end, so the leg is never planned fully
  // straight.
  const double span = body.links()[0].thigh + body.links()[0].shin - 1.5;
  const double dx = at(rest, FigureJoint::SoleBack).x - thigh.x;
  // Puts the sole straight below the point where the leg just reaches, plus the excess, so the
  // hips have to sink by that excess. It is moved after configure, so the bone lengths stay as
  // measured.
  at(rest, FigureJoint::SoleBack).y = thigh.y + std::sqrt(span * span - dx * dx) + excess;
  BodyMotion::Actor actor;
  actor.rest = &rest;
  body.sample(actor, 0, 0, 0, 0, 0);
  return body.pelvis.y;
}

TEST(BodyMotionReach, PelvisDropsWithASoftKnee) {
  EXPECT_NEAR(back_leg_drop(-1.0), 0.0, 1e-9);
  EXPECT_NEAR(back_leg_drop(-0.6), 0.0, 1e-9);
  // Inside the band of ±0.6 the drop is (excess + 0.6)² / 2.4: 0.36 / 2.4 = 0.15 here and 1.44 /
  // 2.4 = 0.6 at the upper end, where it meets the straight line. Below the band there is no drop.
  EXPECT_NEAR(back_leg_drop(0.0), 0.15, 1e-9);
  EXPECT_NEAR(back_leg_drop(0.3), 0.81 / 2.4, 1e-9);
  EXPECT_NEAR(back_leg_drop(0.6), 0.6, 1e-9);
  EXPECT_NEAR(back_leg_drop(4.0), 4.0, 1e-9);
  // The knee joins both ends smoothly: no jump across the band.
  double previous = back_leg_drop(-0.7);
  for (double excess = -0.69; excess < 0.8; excess += 0.01) {
    const double drop = back_leg_drop(excess);
    EXPECT_GE(drop, previous - 1e-12);
    // The steepest slope is 1, so a step of 0.01 can add at most 0.01, and the rest of the margin
    // is for rounding.
    EXPECT_LT(drop - previous, 0.011);
    previous = drop;
  }
}

TEST_F(BodyMotionTest, LegsReachThePlantedFeetWithTheirOwnLengths) {
  JointPoints pose = rest;
  JointAngles angles{};
  // With the pelvis unmoved the solver must give back the rest pose with no turns, or the figure
  // would jump as soon as its legs were solved.
  body.legs(rest, pose, angles);
  for (const FigureJoint j : {FigureJoint::ThighBack, FigureJoint::KneeBack, FigureJoint::SoleBack,
                              FigureJoint::ThighFront, FigureJoint::KneeFront, FigureJoint::SoleFront}) {
    EXPECT_NEAR(at(pose, j).distance_to(at(rest, j)), 0.0, 1e-9);
    EXPECT_NEAR(angles[joint_index(j)], 0.0, 1e-9);
  }

  at(pose, FigureJoint::Pelvis) += Vec2(-6, 10);  // the hips drop and draw back
  body.legs(rest, pose, angles);
  const auto& links = body.links();
  EXPECT_NEAR(at(pose, FigureJoint::ThighFront).distance_to(at(pose, FigureJoint::KneeFront)), links[1].thigh,
              1e-9);
  EXPECT_NEAR(at(pose, FigureJoint::KneeFront).distance_to(at(pose, FigureJoint::SoleFront)), links[1].shin,
              1e-9);
  EXPECT_EQ(at(pose, FigureJoint::SoleFront), at(rest, FigureJoint::SoleFront));
  // The hip follows the pelvis exactly, from (122, 169) by (−6, 10).
  EXPECT_EQ(at(pose, FigureJoint::ThighBack), Vec2(116, 179));
  EXPECT_GT(at(pose, FigureJoint::KneeFront).x, at(rest, FigureJoint::KneeFront).x);  // bends further forward
  EXPECT_GT(std::abs(angles[joint_index(FigureJoint::ThighFront)]), 0.01);
  EXPECT_EQ(angles[joint_index(FigureJoint::SoleFront)], 0.0);
}

TEST_F(BodyMotionTest, LegTooShortStraightensAlongItsAxis) {
  JointPoints pose = rest;
  JointAngles angles{};
  // The back leg's bones add up to about 126, but this puts its hip about 203 from the planted
  // sole. No knee position fits, so the leg must fall into one line, for which the cross product
  // is zero.
  at(pose, FigureJoint::Pelvis).y -= 80.0;
  body.legs(rest, pose, angles);
  const Vec2 root = at(pose, FigureJoint::ThighBack);
  const Vec2 knee = at(pose, FigureJoint::KneeBack);
  const Vec2 sole = at(pose, FigureJoint::SoleBack);
  EXPECT_NEAR((knee - root).cross(sole - root), 0.0, 1e-6);
}

TEST_F(BodyMotionTest, StrikeStepsForwardAndLandsThenSettles) {
  actor.clip_running = true;
  actor.wind = 0.5;
  actor.recovery = 0.4;
  actor.melee = true;
  actor.action_time = 0.2;  // the wind-up shift back
  sample();
  EXPECT_LT(body.pelvis.x, 0.0);
  EXPECT_GT(body.exertion, 0.0);
  actor.action_time = 0.5;  // the release: stepped in
  sample();
  EXPECT_GT(body.pelvis.x, 0.0);
  // Wind-up and recovery together last 0.5 + 0.4 = 0.9, so this is the very end of the clip and
  // the body has to be back at rest.
  actor.action_time = 0.9;  // recovered
  sample();
  EXPECT_NEAR(body.exertion, 0.0, EPS);
  EXPECT_NEAR(body.pelvis.x, 0.0, 1e-6);
}

TEST_F(BodyMotionTest, ClipOfNoLengthStaysFinite) {
  actor.clip_running = true;
  // With both lengths at zero, any progress through the clip would be a division by zero, and one
  // bad number would spread to every joint that hangs on the pelvis.
  actor.wind = 0.0;
  actor.recovery = 0.0;
  actor.action_time = 0.0;
  sample();
  EXPECT_TRUE(std::isfinite(body.pelvis.x) && std::isfinite(body.pelvis.y));
  EXPECT_TRUE(std::isfinite(body.roll) && std::isfinite(body.chest.y));
}

TEST_F(BodyMotionTest, UnknownHeroMovesAsIgnis) {
  setup("nobody");
  EXPECT_EQ(body.style, &BodyMotion::STYLE.row("ignis"));
  actor.clip_running = true;
  actor.action_time = 0.3;
  actor.wind = 0.5;
  sample();
  // A copy is needed because the next setup rebuilds the body. The results are then compared
  // exactly, since both runs must use the same style row.
  const BodyMotion stranger = body;
  setup("ignis");
  actor.clip_running = true;
  actor.action_time = 0.3;
  actor.wind = 0.5;
  sample();
  EXPECT_EQ(stranger.pelvis, body.pelvis);
  EXPECT_EQ(stranger.roll, body.roll);
}

TEST_F(BodyMotionTest, ReversedStrikeOfABladeHeroTurnsItsSpiral) {
  setup("kage");
  actor.clip_running = true;
  actor.melee = true;
  actor.wind = 0.5;
  actor.recovery = 0.4;
  actor.action_time = 0.3;
  sample();
  const double forward = body.waist;
  actor.variant = -1;
  sample();
  EXPECT_NE(body.waist, forward);
  // A negative product means that the two turns have opposite signs and that neither is zero,
  // which the inequality above alone would not show.
  EXPECT_LT(forward * body.waist, 0.0);
}

}  // namespace
}  // namespace velkor
