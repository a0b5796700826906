/*
 * Checks how a blade hero's arms, weapon and shield are posed and drawn. Angle keys feed a curve
 * over the wind-up and the recovery, BladePose::_solve turns them into shoulder, elbow, wrist and
 * tip points, and the drawing leaves a list of commands in the rig's FigureLayers. Some tests set
 * the layers to one instant by hand and call the solver directly, while others tick a bound rig
 * and read what it recorded. The solver is handed only the layers but also answers to the rig's
 * reaction, so tests that need exact angles reset that reaction first.
 */
#include "arena/blade_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "arena/figure_guide.h"
#include "arena/figure_layers.h"
#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "arena/hero_rig_figure.h"
#include "layered_fixtures.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Vec2;
using Kind = FigureLayers::Kind;
using Arm = BladePose::ShieldArm;
using layered_test::pieces;

// Callers check the result for null before they read a placement from it.
const FigureLayers::Command* piece(const FigureLayers& f, std::string_view name) {
  return layered_test::nth_piece(f, name);
}

constexpr double PI = std::numbers::pi;
constexpr double FRAME = 1.0 / 60.0;
constexpr const char* HEROES[] = {"vlad", "kage", "slyva"};

double rad(double degrees) { return degrees * PI / 180.0; }
// Each axis is checked by itself, so the tolerance is a square around the expected point and not a
// distance from it. Both checks are non-fatal.
void expect_near(Vec2 actual, Vec2 expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << expected.x << ", " << expected.y << ")";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << expected.x << ", " << expected.y << ")";
}

// Cut pieces are held by the FigureLayers class and not by one rig, so they are cleared on both
// sides of each test. Otherwise a test could run on pieces that another one left behind.
class BladePoseFigure : public ::testing::Test {
 protected:
  void SetUp() override { FigureLayers::clear_cuts(); }
  void TearDown() override { FigureLayers::clear_cuts(); }
  static std::unique_ptr<HeroRig> figure(std::string_view hero) {
    return rig_test::bound_rig(hero, FigurePerformers::make(hero), 300.0);
  }
  // The figure's layers set by hand to one instant of a strike.
  static FigureLayers& at(HeroRig& rig, double pre, double post, double time = 0.0) {
    // The reference points into the rig, so the rig must outlive it, and a second call changes the
    // same layers that an earlier reference shows. The rig's reaction is not touched here.
    FigureLayers& f = *rig.layers;
    f.active = pre > 0.0 || post > 0.0;
    f.pre = pre;
    f.post = post;
    f.time = time;
    f.strong = false;
    f.alternate = false;
    f.aim = 0.0;
    return f;
  }
};

TEST_F(BladePoseFigure, TheThreeBladeHeroesGetItWithTheirPiecesAllCut) {
  const BladePose pose;
  // These counts tie the test to the contour lists: adding or removing a piece for a hero means
  // changing its number here too.
  const std::pair<const char*, size_t> counts[] = {{"vlad", 19}, {"kage", 24}, {"slyva", 27}};
  for (const auto& [hero, count] : counts) {
    SCOPED_TRACE(hero);
    EXPECT_NE(dynamic_cast<BladePose*>(FigurePerformers::make(hero).get()), nullptr);
    const auto parts = pose.parts(hero);
    EXPECT_EQ(parts.size(), count);
    const std::string svg = FigureGuide::svg(hero);
    std::set<std::string> names;
    for (const auto& [name, contour] : parts) {
      names.insert(name);
      // A contour is a flat run of x and y values, so 10 to 118 numbers means 5 to 59 points. All
      // of them must lie in the 300 by 300 square.
      EXPECT_TRUE(contour.size() >= 10 && contour.size() <= 118) << name;
      for (const double v : contour) EXPECT_TRUE(v >= 0.0 && v <= 300.0) << name;
      // Each piece must also appear in the hero's guide drawing under the same id, so a piece
      // renamed in only one of the two places fails here.
      EXPECT_NE(svg.find("<path id=\"" + name + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(names.size(), count) << "names are unique";
    EXPECT_TRUE(figure(hero)->layers->cut().errors.empty());
  }
  const auto vlad = pose.parts("vlad");
  // One contour is pinned number by number, 7 points in 14 values, so that a shift in the data
  // which keeps the counts and ranges still shows.
  const auto mail = std::find_if(vlad.begin(), vlad.end(), [](const auto& p) { return p.first == "+mail"; });
  ASSERT_NE(mail, vlad.end());
  EXPECT_EQ(mail->second, (FigurePerformer::Contour{107.6, 109.4, 114.5, 104.9, 119.7, 103.5, 122.8, 105.9, 122.1,
                                                    110.1, 116.3, 111.5, 113.8, 110.8}));
  // The weapons run out to the square's edges.
  const auto reaches = [&](std::string_view hero, std::string_view name, int axis, double edge) {
    const auto parts = pose.parts(hero);
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == name; });
    bool found = false;
    // Starting at the axis and stepping by two reads only the x values (axis 0) or only the y
    // values (axis 1). The comparison is exact, so a point must lie right on the edge.
    for (size_t k = static_cast<size_t>(axis); k < it->second.size(); k += 2) found |= it->second[k] == edge;
    return found;
  };
  EXPECT_TRUE(reaches("kage", "palm", 0, 300));
  EXPECT_TRUE(reaches("kage", "blade", 0, 0));
  EXPECT_TRUE(reaches("slyva", "hammer", 0, 0));
  EXPECT_TRUE(reaches("slyva", "shield", 0, 300));
  EXPECT_TRUE(reaches("vlad", "blade", 1, 1));
  // Heroes without this performer, and an empty name, get an empty list and no error.
  for (const char* other : {"ignis", "vesna", ""}) EXPECT_TRUE(pose.parts(other).empty()) << other;
}

TEST(BladePoseKeys, TheCurvePassesItsKeysAndRestsFromTheEndOfTheRecovery) {
  struct Case {
    // w, r and e are the joint's angles in degrees at the wind-up key, at the release and at the
    // end of the follow-through. d is the joint's delay as a share of the wind-up.
    double w, r, e, d;
  };
  for (const Case c : {Case{42, -92, -64, 0.0}, Case{-116, 31, 73, 0.085}, Case{-67, -32, 4, 0.045},
                       Case{27, -106, -128, 0.0}}) {
    // 0.3 and 3.0 are the two limits that BladePose::ratio clamps to, so the keys are checked at
    // both extremes as well as in between.
    for (const double q : {0.3, 0.607, 1.0, 3.0}) {
      SCOPED_TRACE(c.w);
      // The delay moves both inner keys later. With d = 0.085 the wind-up key falls at 0.47 +
      // 0.085 = 0.555 and the follow-through key at 0.21 + 0.0561 = 0.2661 of the recovery.
      const double start = 0.47 + c.d, follow = 0.21 + 0.66 * c.d;
      EXPECT_EQ(BladePose::key(0.0, 0.0, c.w, c.r, c.e, c.d, q), 0.0);
      EXPECT_NEAR(BladePose::key(start, 0.0, c.w, c.r, c.e, c.d, q), rad(c.w), 1e-12);
      EXPECT_NEAR(BladePose::key(1.0, 0.0, c.w, c.r, c.e, c.d, q), rad(c.r), 1e-12);
      EXPECT_NEAR(BladePose::key(1.0, follow, c.w, c.r, c.e, c.d, q), rad(c.e), 1e-12);
      // The curve must be exactly zero by 0.99 and not only at 1.0, so that no trace of the strike
      // is left when the arm goes back to its resting sway.
      EXPECT_EQ(BladePose::key(1.0, 0.99, c.w, c.r, c.e, c.d, q), 0.0);
      EXPECT_EQ(BladePose::key(1.0, 1.0, c.w, c.r, c.e, c.d, q), 0.0);
    }
  }
  // vlad's first upper arm turns back after the release: it stops there.
  const double h = 1e-6, q = 1.0;
  // The keys go from 42° to −92° and back to −64°, so the release is a turning point and the slope
  // just before it must vanish. The difference is taken backwards because the recovery runs on the
  // other argument.
  const double before = (BladePose::key(1.0, 0.0, 42, -92, -64, 0, q) - BladePose::key(1.0 - h, 0.0, 42, -92, -64, 0, q)) / h;
  EXPECT_NEAR(before, 0.0, 1e-4);
  // A joint swinging on through the release keeps its speed across it,
  // measured in wind-up lengths.
  for (const double ratio : {0.607, 1.4}) {
    const double in = (BladePose::key(1.0, 0.0, -116, 31, 73, 0.085, ratio) -
                       BladePose::key(1.0 - h, 0.0, -116, 31, 73, 0.085, ratio)) / h;
    // The second argument counts in recovery lengths, so a step of h wind-up lengths is h / ratio
    // there. Dividing by h again gives both slopes the same unit; without the conversion they
    // would differ by the factor ratio.
    const double out = (BladePose::key(1.0, h / ratio, -116, 31, 73, 0.085, ratio) -
                        BladePose::key(1.0, 0.0, -116, 31, 73, 0.085, ratio)) / h;
    EXPECT_GT(in, 0.0);
    EXPECT_NEAR(in, out, 1e-3 * in) << ratio;
  }
  EXPECT_DOUBLE_EQ(BladePose::ratio(0.58, 0.352), 0.352 / 0.58);
  // The quotient is recovery over wind-up, held to 0.3 to 3.0: 1.0 / 0.1 = 10 becomes 3.0 and 0.1
  // / 1.0 becomes 0.3. A wind-up of zero must still give a number inside those limits.
  EXPECT_EQ(BladePose::ratio(0.1, 1.0), 3.0);
  EXPECT_EQ(BladePose::ratio(1.0, 0.1), 0.3);
  EXPECT_EQ(BladePose::ratio(0.0, 0.0), 0.3);
  EXPECT_EQ(BladePose::ratio(0.0, 1.0), 3.0);
}

TEST_F(BladePoseFigure, BetweenStrikesTheArmsRestAndSwayOutOfStep) {
  auto rig = figure("vlad");
  const FigureLayers& f = at(*rig, 0.0, 0.0, 0.8);
  rig->reaction = DefenseMotion();
  for (const auto& [chain, phase] : {std::pair{"vlad", 0.0}, std::pair{"palm", 2.45}}) {
    SCOPED_TRACE(chain);
    const ChainPose p = BladePose::_solve(f, chain, 0.0, 0.0);
    const auto& j = BladePose::source(chain)->joints;
    // The phase keeps the two arms apart. At time 0.8 the main chain has sin(2.2), about 0.81, and
    // the side chain sin(4.65), about −1.0, so they swing in opposite directions.
    const double sway = std::sin(2.75 * 0.8 + phase);
    EXPECT_EQ(p.strike, 0.0);
    EXPECT_EQ(p.coil, 0.0);
    expect_near(p.shoulder, f.body(j[0]), 1e-12);
    // Each bone is turned from its own direction at rest and then hung on the joint before it. The
    // turns do not add up along the chain, so the forearm's 0.039 already is its whole turn.
    expect_near(p.elbow, p.shoulder + (j[1] - j[0]).rotated(0.03 * sway), 1e-9);
    expect_near(p.wrist, p.elbow + (j[2] - j[1]).rotated(0.039 * sway), 1e-9);
    EXPECT_NEAR(p.angle, 0.033 * sway, 1e-12);
    expect_near(p.tip, p.wrist + (j[3] - j[2]).rotated(p.angle), 1e-9);
  }
}

TEST_F(BladePoseFigure, AtTheReleaseEachJointStandsAtItsKeyPlusItsLiftShare) {
  auto rig = figure("kage");
  FigureLayers& f = at(*rig, 1.0, 0.0);
  f.aim = 0.2;
  rig->reaction = DefenseMotion();
  // The aim of 0.2 reaches the joints in growing shares: 0.55 of it (0.11 rad) at the upper arm,
  // 0.7 (0.14 rad) at the forearm and all of it at the weapon. Both arm bones are also drawn out
  // by 1.09.
  const ChainPose calm = BladePose::_solve(f, "kage", 1.0, 0.0);
  const auto& j = BladePose::source("kage")->joints;
  EXPECT_DOUBLE_EQ(calm.strike, 1.0);
  EXPECT_EQ(calm.coil, 0.0);
  expect_near(calm.shoulder, f.body(j[0]) + Vec2(11, 0), 1e-9);
  expect_near(calm.elbow, calm.shoulder + (j[1] - j[0]).rotated(rad(-39) + 0.55 * 0.2) * 1.09, 1e-9);
  expect_near(calm.wrist, calm.elbow + (j[2] - j[1]).rotated(rad(166) + 0.7 * 0.2) * 1.09, 1e-9);
  EXPECT_NEAR(calm.angle, rad(-32) + 0.2, 1e-12);
  expect_near(calm.tip, calm.wrist + (j[3] - j[2]).rotated(calm.angle), 1e-9);  // the weapon does not stretch

  // The main chain ignores the defence; the side chain takes 35 % of it.
  const ChainPose side_calm = BladePose::_solve(f, "dagger", 1.0, 0.0);
  rig->reaction.guard = 1.0;
  const ChainPose guarded = BladePose::_solve(f, "kage", 1.0, 0.0);
  // At the release the strike weight is 1 and leaves no room for the guard on the main chain.
  // Between strikes a main chain does take it, as the test of guard and hurt together shows.
  expect_near(guarded.elbow, calm.elbow, 1e-12);
  EXPECT_DOUBLE_EQ(guarded.angle, calm.angle);
  const ChainPose side = BladePose::_solve(f, "dagger", 1.0, 0.0);
  // The guard turns this chain by 108° when it has full weight, so its 35 % comes to 37.8°. The
  // shoulder shift is scaled the same way, from (4, −4) to (1.4, −1.4).
  EXPECT_NEAR(side.angle - side_calm.angle, 0.35 * rad(108), 1e-12);
  expect_near(side.shoulder - side_calm.shoulder, Vec2(4, -4) * 0.35, 1e-9);

  // The second side's keys, and vlad's falling blow at −92°.
  f.alternate = true;
  // With the aim at zero the lift drops out and the angle is the bare key, −36° here against −32°
  // in the first set.
  f.aim = 0.0;
  rig->reaction = DefenseMotion();
  EXPECT_NEAR(BladePose::_solve(f, "kage", 1.0, 0.0).angle, rad(-36), 1e-12);
  auto vlad = figure("vlad");
  FigureLayers& v = at(*vlad, 1.0, 0.0);
  const ChainPose blow = BladePose::_solve(v, "vlad", 1.0, 0.0);
  const auto& k = BladePose::source("vlad")->joints;
  // The two directions are compared without folding, so a new key that carries the arm past ±180°
  // would look wrong by a full turn. The ultimate's test folds its difference with std::remainder
  // for that reason.
  EXPECT_NEAR(std::atan2((blow.elbow - blow.shoulder).y, (blow.elbow - blow.shoulder).x),
              std::atan2((k[1] - k[0]).y, (k[1] - k[0]).x) + rad(-92), 1e-9);
}

TEST_F(BladePoseFigure, StrikesAlternateTheKeySetsFromTheFirstAfterBinding) {
  auto rig = figure("vlad");
  double clock = 0.0;
  for (int strike = 0; strike < 4; ++strike) {
    rig->strike(false, false);
    while (rig->action_time + FRAME <= rig->wind && rig->clip_playing()) rig->tick(FRAME, clock += FRAME, 1, 0, false);
    // The loop above stops before a frame would pass the release, so the layers still hold this
    // strike's own side and aim.
    const FigureLayers& f = *rig->layers;
    ASSERT_TRUE(f.active);
    EXPECT_EQ(f.alternate, strike % 2 == 1) << strike;
    // At the release the weapon stands at its set's key (both sets: 31°) and
    // the upper arm tells the sets apart (−92° or −106°).
    const ChainPose p = BladePose::_solve(f, "vlad", 1.0, 0.0);
    const auto& j = BladePose::source("vlad")->joints;
    const Vec2 d = p.elbow - p.shoulder, r = j[1] - j[0];
    // The aim is the live one of this strike, so its share at the upper arm has to be added to the
    // key before comparing.
    const double lift = 0.55 * f.aim;
    EXPECT_NEAR(std::atan2(d.y, d.x) - std::atan2(r.y, r.x), rad(strike % 2 ? -106 : -92) + lift, 1e-9) << strike;
    while (rig->clip_playing()) rig->tick(FRAME, clock += FRAME, 1, 0, false);
  }
}

TEST_F(BladePoseFigure, AnUltimateAccentsOnlyTheMainUpperArmAndWeaponWindKeys) {
  auto rig = figure("slyva");
  FigureLayers& f = at(*rig, 0.5, 0.0);
  rig->reaction = DefenseMotion();
  // One row of the first key set: the wind-up angles in degrees, indexed by joint as upper arm,
  // forearm and weapon.
  const auto& w = BladePose::keys("slyva")->sets[0][0];
  // Each joint is sampled at the moment it stands on its own wind-up key, 0.47 plus its delay of
  // 0, 0.045 or 0.085. Anywhere else the curve would mix in the neighbouring keys and the accent
  // could not be read off directly.
  for (const auto& [t, joint] : {std::pair{0.47, 0}, std::pair{0.515, 1}, std::pair{0.555, 2}}) {
    f.strong = false;
    const ChainPose basic = BladePose::_solve(f, "slyva", t, 0.0);
    f.strong = true;
    const ChainPose strong = BladePose::_solve(f, "slyva", t, 0.0);
    const auto& j = BladePose::source("slyva")->joints;
    // Gives a joint's turn from its rest direction. The weapon's angle is stored in the pose, but
    // the arm bones must be measured from their end points and folded into ±180°.
    const auto turn = [&](const ChainPose& p) {
      const Vec2 d = joint == 0 ? p.elbow - p.shoulder : p.wrist - p.elbow;
      const Vec2 r = joint == 0 ? j[1] - j[0] : j[2] - j[1];
      return joint == 2 ? p.angle : std::remainder(std::atan2(d.y, d.x) - std::atan2(r.y, r.x), 2 * PI);
    };
    // The accent is a tenth of the key, so a 40° wind-up would go 4° further. The forearm gets
    // none.
    const double accent = joint == 1 ? 0.0 : 0.1 * rad(w[static_cast<size_t>(joint)]);
    EXPECT_NEAR(turn(strong) - turn(basic), accent, 1e-9) << joint;
  }
  auto vlad = figure("vlad");
  FigureLayers& v = at(*vlad, 0.5, 0.0);
  const ChainPose basic = BladePose::_solve(v, "palm", 0.555, 0.0);
  v.strong = true;
  EXPECT_DOUBLE_EQ(BladePose::_solve(v, "palm", 0.555, 0.0).angle, basic.angle) << "not on a side chain";
}

TEST_F(BladePoseFigure, GuardAndHurtTogetherShareTheTurn) {
  auto rig = figure("vlad");
  FigureLayers& f = at(*rig, 0.0, 0.0, 0.0);
  rig->reaction = DefenseMotion();
  const ChainPose calm = BladePose::_solve(f, "vlad", 0.0, 0.0);
  rig->reaction.guard = 1.0;
  rig->reaction.hurt = 1.0;
  const ChainPose both = BladePose::_solve(f, "vlad", 0.0, 0.0);
  // Guard weighs 1 and hurt 0.35, and the turn is their weighted mean: (−21 + 8.4) / 1.35, about
  // −9.3°. The shoulder shifts below are summed without that division, giving (2.95, −4).
  EXPECT_NEAR(both.angle - calm.angle, rad(-21 * 1.0 + 24 * 0.35) / 1.35, 1e-12);
  expect_near(both.shoulder - calm.shoulder, Vec2(4 - 3 * 0.35, -4), 1e-9);
  // From the end of the recovery the keys are spent.
  FigureLayers& late = at(*rig, 1.0, 0.99, 0.0);
  rig->reaction = DefenseMotion();
  const ChainPose done = BladePose::_solve(late, "vlad", 1.0, 0.99);
  EXPECT_NEAR(done.angle, 0.0, 1e-12);
  EXPECT_EQ(done.strike, 0.0);
}

// The first two cases stand just outside the span in which the trail shows, before and after the
// blow, and must add no command at all. The other two stand inside it.
TEST_F(BladePoseFigure, TheTrailRunsAroundTheBlowAndEndsInATriangle) {
  struct Case {
    double pre, post;
    bool drawn;
  };
  for (const Case c : {Case{0.63, 0.0, false}, Case{1.0, 0.27, false}, Case{0.9, 0.0, true}, Case{1.0, 0.1, true}}) {
    SCOPED_TRACE(c.pre + c.post);
    auto rig = figure("vlad");
    rig->wind = 0.58;
    rig->recovery = 0.352;
    FigureLayers& f = at(*rig, c.pre, c.post);
    rig->reaction = DefenseMotion();
    const ChainPose pose = BladePose::_solve(f, "vlad", c.pre, c.post);
    const size_t before = f.commands().size();
    BladePose::_sweep(f, pose);
    const auto& cmds = f.commands();
    if (!c.drawn) {
      EXPECT_EQ(cmds.size(), before);
      continue;
    }
    // Nine segments, each a fill followed by its outline. The first eight are four-sided and the
    // last closes to a point, hence its three corners.
    ASSERT_EQ(cmds.size(), before + 18);
    for (size_t k = before; k < cmds.size(); k += 2) {
      EXPECT_EQ(cmds[k].kind, Kind::fill);
      EXPECT_EQ(cmds[k + 1].kind, Kind::line);
      EXPECT_DOUBLE_EQ(cmds[k + 1].size, 2.2);
      EXPECT_EQ(cmds[k].count, k + 2 == cmds.size() ? 3 : 4);
    }
    EXPECT_NEAR(f.stroke_points(cmds[before])[0].distance_to(pose.tip), 0.0, 1e-12) << "from this frame's tip";
    // Four from the end is the fill of the eighth segment, the last four-sided one, so the fade is
    // measured along nearly the whole trail.
    EXPECT_GT(cmds[before].color.a, cmds[cmds.size() - 4].color.a) << "fading toward the tail";
  }
}

TEST(BladePoseShield, TheShieldArmAnswersTheGuardSidestepAndRecoil) {
  const Vec2 socket = BladePose::SHIELD_SOCKET, hand = BladePose::SHIELD_HAND;
  // The three arguments between the hand and the guard stay at zero, so each case shows only the
  // guard, sidestep or recoil it names.
  const auto arm = [&](double guard, double evade = 0.0, double side = 1.0, double recoil = 0.0) {
    return BladePose::shield_arm(socket, hand, 0.0, 0.0, 0.0, guard, evade, side, recoil);
  };
  const auto face = [](const Arm& a) {
    // The face is carried on the handle by a fixed offset that turns with the shield. At rest the
    // offset is (42, −22); turned by −0.33 it is about (32.6, −34.4), which takes the raised
    // handle (157.31, 112.57) to (189.91, 78.15).
    return a.handle + (BladePose::SHIELD_FACE - BladePose::SHIELD_GRIP).rotated(a.angle);
  };
  const Arm rest = arm(0.0);
  expect_near(rest.handle, Vec2(222, 171), 1e-9);
  EXPECT_EQ(rest.angle, 0.0);
  expect_near(face(rest), Vec2(264, 149), 1e-9);
  EXPECT_NEAR(rest.radius, 49.98, 0.005);

  const Arm full = arm(1.0);
  expect_near(full.handle, Vec2(157.31, 112.57), 0.02);
  expect_near(full.elbow, Vec2(177.84, 140.92), 0.02);
  EXPECT_NEAR(full.angle, -0.33, 1e-12);
  expect_near(face(full), Vec2(189.91, 78.15), 0.02);
  EXPECT_NEAR(full.elbow.distance_to(socket), 32.0, 1e-9);
  EXPECT_NEAR(full.elbow.distance_to(full.handle), 35.0, 1e-9);
  EXPECT_NEAR(arm(0.5).radius, 53.51, 0.005);

  const auto turn = [&](const Arm& a) { return std::atan2(a.axis.y, a.axis.x); };
  for (const double side : {1.0, -1.0}) {
    // A sidestep swings the whole arm by 0.32 and tilts the shield by 0.24, both with the sign of
    // the side.
    EXPECT_NEAR(turn(arm(0.0, 1.0, side)) - turn(rest), 0.32 * side, 1e-9);
    EXPECT_NEAR(arm(0.0, 1.0, side).angle, 0.24 * side, 1e-12);
    EXPECT_NEAR(turn(arm(1.0, 1.0, side)), turn(full), 1e-12) << "a full guard cancels the sidestep";
  }
  const Arm blocked = arm(1.0, 0.0, 1.0, 1.0);
  EXPECT_NEAR(blocked.radius - full.radius, 5.8, 1e-9);
  // Directions jump by a full turn at ±180°, so the difference is folded before it is compared.
  EXPECT_NEAR(std::remainder(turn(blocked) - turn(full), 2 * PI), 0.09, 1e-9);
  EXPECT_NEAR(blocked.angle - full.angle, 0.12, 1e-12);
  for (const double recoil : {-20.0, 20.0}) {
    const Arm a = arm(0.3, 0.0, 1.0, recoil);
    // Bones of 32 and 35 can only meet at a reach between 3 and 67. Holding the radius to 32 to 60
    // keeps well inside that, so even a recoil of ±20, far beyond the 1.0 used above, leaves a
    // real elbow.
    EXPECT_TRUE(a.radius >= 32.0 && a.radius <= 60.0) << a.radius;
    EXPECT_NEAR(a.elbow.distance_to(socket), 32.0, 1e-9);
    EXPECT_NEAR(a.elbow.distance_to(a.handle), 35.0, 1e-9) << "the elbow always exists";
  }
}

TEST_F(BladePoseFigure, OnlySlyvaWritesWhereBlowsLandOnHerShield) {
  auto slyva = figure("slyva");
  const FigureLayers& s = *slyva->layers;
  const auto* shield = piece(s, "shield");
  ASSERT_NE(shield, nullptr);
  EXPECT_NEAR(s.guard_point.distance_to(shield->placement.xform(Vec2(264, 149))), 0.0, 1e-9);
  // A zero vector stands for having no shield point, so a shield bearer's point must differ from
  // it.
  EXPECT_NE(s.guard_point, Vec2());
  for (const char* hero : {"vlad", "kage"}) {
    auto rig = figure(hero);
    rig->prepare_guard(0.1);
    rig->strike(!rig->route.melee, false);
    double clock = 0.0;
    // Eighty frames are about 1.3 seconds, with a guard and a strike both under way, so a point
    // written in just one frame would be caught.
    for (int k = 0; k < 80; ++k) {
      rig->tick(FRAME, clock += FRAME, 1, 0, false);
      ASSERT_EQ(rig->layers->guard_point, Vec2()) << hero << " frame " << k;
    }
  }
}

TEST_F(BladePoseFigure, TheArenaFindsTheShieldFaceInFigurePixelsWhileTheGuardIsUp) {
  for (const char* hero : {"slyva", "solan", "kage"}) {
    SCOPED_TRACE(hero);
    HeroRigFigure figure;
    ASSERT_TRUE(figure.bind(hero, rig_test::banded(200, 300), 300.0));
    figure.face_opponent(false, 0);
    figure.prepare_guard(0.1);
    double clock = 0.0;
    for (int k = 0; k < 6; ++k) figure.tick(FRAME, clock += FRAME, 1, 0, false);
    ASSERT_TRUE(figure.rig.layered());
    EXPECT_GT(figure.reaction_guard(), 0.01);
    const Vec2 art = figure.rig.layers->guard_point;
    // Kage's guard rises like the others', but without a shield the point stays zero and the arena
    // is told that there is none.
    if (std::string_view(hero) == "kage") {
      EXPECT_FALSE(figure.reaction_shield());
      EXPECT_EQ(figure.guard_point(), Vec2());
      continue;
    }
    EXPECT_TRUE(figure.reaction_shield());
    ASSERT_NE(art, Vec2());
    // The layers keep the point in drawing coordinates, and the figure must hand it on through the
    // rig's own mapping. The y axis points down from the feet, so a point above them is negative.
    expect_near(figure.guard_point(), figure.rig.local_point(art), 1e-9);
    EXPECT_LT(figure.guard_point().y, 0.0) << "above the feet";
  }
}

TEST_F(BladePoseFigure, KagesFrontSleeveIsTheBackSleeveMirroredAcrossTheFrontArm) {
  auto rig = figure("kage");
  const FigureLayers& f = *rig->layers;
  const auto* sleeve = piece(f, "+sleeve");
  ASSERT_NE(sleeve, nullptr);
  const ChainPose main = BladePose::_solve(f, "kage", f.pre, f.post);
  expect_near(sleeve->placement.xform(Vec2(117, 115)), f.body(Vec2(214, 102)), 1e-9);
  expect_near(sleeve->placement.xform(Vec2(88, 111)), main.elbow, 1e-9);
  const auto& t = sleeve->placement;
  // Two matched points fix the place, turn and scale of the sleeve but not its handedness. Only
  // the negative determinant tells a mirrored sleeve from a turned one.
  EXPECT_LT(t.x.x * t.y.y - t.x.y * t.y.x, 0.0) << "mirrored";
}

TEST_F(BladePoseFigure, EachLayoutKeepsItsOrderAboutTheTorsoEveryFrame) {
  struct Case {
    const char* hero;
    int behind;
    std::vector<std::string_view> first;  // the first pieces in front of the torso
  };
  const Case cases[] = {{"vlad", 2, {"+shadow", "+cloak", "+edge", "+flank", "off_upper"}},
                        {"kage", 8, {"+cloth", "+tail", "+shirt", "+belt", "+hood", "upper", "+shoulder", "cuff"}},
                        {"slyva", 9, {"+greave", "+under", "+skirt", "+fold", "+fold", "+pleat"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    auto rig = figure(c.hero);
    const FigureLayers& f = *rig->layers;
    EXPECT_EQ(f.under_count(), c.behind);
    std::vector<int> front;
    // The first under_count() commands lie behind the torso and the rest in front. Strokes and
    // dots are skipped so that only cut pieces are compared.
    for (size_t k = static_cast<size_t>(f.under_count()); k < f.commands().size(); ++k) {
      if (f.commands()[k].kind == Kind::piece) front.push_back(f.commands()[k].piece);
    }
    front.resize(c.first.size());
    std::vector<int> expected;
    for (const auto name : c.first) expected.push_back(f.cut().find(name));
    EXPECT_EQ(front, expected);

    // The order is taken once from the resting figure and must hold through the whole strike,
    // since a piece changing its depth would be seen as a jump.
    const std::vector<int> order = pieces(f);
    rig->strike(!rig->route.melee, true);
    double clock = 0.0;
    bool trail = false;
    for (int k = 0; k < 90 && rig->clip_playing(); ++k) {
      rig->tick(FRAME, clock += FRAME, 1, 0, false);
      EXPECT_EQ(pieces(f), order) << "frame " << k;
      EXPECT_EQ(f.under_count(), c.behind);
      // A three-cornered fill is the closing segment of the weapon trail, which makes it a simple
      // sign that the trail was drawn in that frame.
      for (const auto& cmd : f.commands()) trail |= cmd.kind == Kind::fill && cmd.count == 3;
    }
    EXPECT_TRUE(trail) << "the trail showed around the blow";
  }
}

TEST_F(BladePoseFigure, AnArmIsDrawnOverItsUnderStrokesWithTheHandAtTheWrist) {
  auto rig = figure("slyva");
  const FigureLayers& f = *rig->layers;
  const auto& c = f.commands();
  // The hammer arm comes last: two strokes, the elbow dot, the upper arm, the
  // shoulder dressing, the wrist dot, the forearm and the hammer.
  ASSERT_GE(c.size(), 10u);
  // Counting from the end keeps the test free of what is drawn before the arm. A piece added to
  // the arm itself shifts these offsets.
  const size_t k = c.size() - 10;
  EXPECT_EQ(c[k].kind, Kind::line);
  EXPECT_DOUBLE_EQ(c[k].size, 24.0);
  EXPECT_EQ(c[k].color, engine::Color::hex(0x213547ff));
  EXPECT_EQ(c[k + 1].kind, Kind::line);
  EXPECT_DOUBLE_EQ(c[k + 2].size, 14.2);
  EXPECT_EQ(c[k + 3].piece, f.cut().find("upper"));
  EXPECT_EQ(c[k + 4].piece, f.cut().find("+chain"));
  EXPECT_EQ(c[k + 5].piece, f.cut().find("+mail"));
  EXPECT_EQ(c[k + 6].piece, f.cut().find("+pauldron"));
  EXPECT_DOUBLE_EQ(c[k + 7].size, 12.5);
  EXPECT_EQ(c[k + 8].piece, f.cut().find("cuff"));
  EXPECT_EQ(c[k + 9].piece, f.cut().find("hammer"));
  const ChainPose main = BladePose::_solve(f, "slyva", f.pre, f.post);
  // (65, 195) is the point of the hammer drawing that must land on the solved wrist, or the weapon
  // would drift out of the hand as the arm moves.
  EXPECT_NEAR(c[k + 9].placement.xform(Vec2(65, 195)).distance_to(main.wrist), 0.0, 1e-9);
  EXPECT_NEAR(f.tip.distance_to(main.tip), 0.0, 1e-9);
}

}  // namespace
}  // namespace velkor
