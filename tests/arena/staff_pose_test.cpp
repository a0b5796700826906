/*
 * Checks the staff-bearing heroes' pose at two levels. The Stroke, response and bend tests are
 * plain arithmetic: a Frame's timing becomes named shares, shares become joint angles, and angles
 * become arm positions. The figure tests build a whole rig, play it frame by frame, and compare
 * the placed pieces, draw order and flare with what the same formulas give for the frame read back
 * from the layers. A changed constant in the pose therefore usually has to change here as well.
 */
#include "arena/staff_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arena/figure_guide.h"
#include "arena/figure_layers.h"
#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "layered_fixtures.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Vec2;
using Kind = FigureLayers::Kind;
using Frame = StaffPose::Frame;
using Stroke = StaffPose::Stroke;
using layered_test::pieces;

const FigureLayers::Command* piece(const FigureLayers& f, std::string_view name) {
  return layered_test::nth_piece(f, name);
}

constexpr double FRAME = 1.0 / 60.0;
constexpr const char* HEROES[] = {"ignis", "morwen", "thrag", "elowen"};

// pre runs from 0 to 1 up to the release and post from 0 to 1 after it, so (1, 0) is the release
// itself and (1, 1) is rest again.
Frame at(double pre, double post) {
  Frame f;
  f.pre = pre;
  f.post = post;
  return f;
}

// Reads the turn from the transformed x axis, so the result lies between −π and π.
double angle_of(const engine::Transform2D& t) { return std::atan2(t.x.y, t.x.x); }

class StaffPoseFigure : public ::testing::Test {
 protected:
  // The cuts are static state shared by all rigs. Clearing them before and after keeps a test from
  // using, or leaving behind, another test's cuts.
  void SetUp() override { FigureLayers::clear_cuts(); }
  void TearDown() override { FigureLayers::clear_cuts(); }
  static std::unique_ptr<HeroRig> figure(std::string_view hero) {
    return rig_test::bound_rig(hero, FigurePerformers::make(hero), 300.0);
  }
  // Strikes and plays on to `share` of the wind-up.
  static void wind_up(HeroRig& rig, double share, bool special = false) {
    rig.strike(!rig.route.melee, special);
    // The clock goes on from the layers' own time, so a second strike on the same rig does not
    // step backwards. The loop looks one frame ahead and so stops short of the share, not past it.
    double clock = rig.layers->time;
    while (rig.action_time + FRAME <= share * rig.wind && rig.clip_playing()) rig.tick(FRAME, clock += FRAME, 1, 0, false);
  }
  static void finish(HeroRig& rig) {
    double clock = rig.layers->time;
    // The cap of 400 frames, about 6.7 s, keeps a clip that never ends from hanging the test.
    for (int k = 0; k < 400 && rig.clip_playing(); ++k) rig.tick(FRAME, clock += FRAME, 1, 0, false);
    // One more tick poses the figure with no clip playing.
    rig.tick(FRAME, clock += FRAME, 1, 0, false);
  }
};

TEST_F(StaffPoseFigure, TheFourStaffHeroesGetItWithTheirPiecesAllCut) {
  const StaffPose pose;
  // These six are common to the four heroes; the extras are each hero's own. The sets must be
  // equal, so a stray piece fails as surely as a missing one.
  const std::set<std::string> placed = {"staff", "upper", "cuff", "rear", "sleeve", "hand"};
  const std::pair<const char*, std::set<std::string>> extras[] = {
      {"ignis", {"+collar", "+cape", "+collar2", "-trim", "-grip", "-edge"}},
      {"morwen",
       {"+collar", "+leaf", "+claw", "+robe", "+cape", "+lining", "+shroud", "+shadow", "-staff_edge", "-trim"}},
      {"thrag", {"+bicep", "+collar", "+leaf", "-fringe", "-storm", "-chest", "-wrist", "-armpit"}},
      {"elowen",
       {"+collar", "+leaf", "+cape", "+lining", "+frond", "+fold", "-trim", "-mantle", "-toe", "-elbow", "-thread",
        "-trim_staff"}},
  };
  for (const auto& [hero, extra] : extras) {
    SCOPED_TRACE(hero);
    EXPECT_NE(dynamic_cast<StaffPose*>(FigurePerformers::make(hero).get()), nullptr);
    const auto parts = pose.parts(hero);
    std::set<std::string> names;
    const std::string svg = FigureGuide::svg(hero);
    for (const auto& [name, contour] : parts) {
      names.insert(name);
      // A contour is a flat list of x, y pairs, so 8 to 70 numbers mean 4 to 35 points, inside a
      // 300 by 300 picture.
      EXPECT_TRUE(contour.size() >= 8 && contour.size() <= 70) << name;
      for (const double v : contour) EXPECT_TRUE(v >= 0.0 && v <= 300.0) << name;
      // Each piece name must also be a path id in the guide drawing, so a piece has to be renamed
      // in both places.
      EXPECT_NE(svg.find("<path id=\"" + name + "\""), std::string::npos) << name;
    }
    std::set<std::string> expected = placed;
    expected.insert(extra.begin(), extra.end());
    EXPECT_EQ(names, expected);
    auto rig = figure(hero);
    EXPECT_TRUE(rig->layers->cut().errors.empty());
  }
  const auto thrag = pose.parts("thrag");
  const auto storm = std::find_if(thrag.begin(), thrag.end(), [](const auto& p) { return p.first == "-storm"; });
  ASSERT_NE(storm, thrag.end());
  EXPECT_EQ(storm->second, (FigurePerformer::Contour{77, 82, 82, 86, 83, 115, 74, 129}));
  for (const char* other : {"vesna", "nyxar", ""}) EXPECT_TRUE(pose.parts(other).empty()) << other;
}

TEST(StaffPoseStroke, BetweenStrikesOnlyTheIdleSwaysMove) {
  Frame f = at(0.0, 0.0);
  f.time = 1.3;
  // The aim is set on purpose: turn must stay 0 here although the aim is not. It takes up the
  // whole aim only at the release, as the next test checks with −0.25.
  f.aim = 0.2;
  const Stroke s(f);
  EXPECT_EQ(s.gather + s.send + s.snap + s.settle + s.charge + s.turn, 0.0);
  EXPECT_DOUBLE_EQ(s.breath, 0.041 * std::sin(2.35 * 1.3));
  EXPECT_DOUBLE_EQ(s.wave, 0.079 * std::sin(2.13 * 1.3 - 0.8));
  EXPECT_EQ(s.alt, 1.0);
  f.alternate = true;
  EXPECT_EQ(Stroke(f).alt, -1.0);
  // The end of the recovery is at rest too.
  const Stroke done(at(1.0, 1.0));
  EXPECT_NEAR(done.send + done.snap + done.settle + done.charge, 0.0, 1e-12);
}

TEST(StaffPoseStroke, AStrongStrikeRaisesTheThrowButNotTheSettleOrCharge) {
  // Two moments of the wind-up and two of the recovery, since different shares are at work in
  // each. A basic send peaks at 1 on the release, so a strong one reaches 1.13: these shares may
  // exceed 1.
  for (const auto& [pre, post] : {std::pair{0.3, 0.0}, std::pair{0.8, 0.0}, std::pair{1.0, 0.3}, std::pair{1.0, 0.7}}) {
    Frame basic = at(pre, post), strong = basic;
    strong.strong = true;
    const Stroke b(basic), s(strong);
    EXPECT_NEAR(s.gather, 1.13 * b.gather, 1e-12);
    EXPECT_NEAR(s.send, 1.13 * b.send, 1e-12);
    EXPECT_NEAR(s.snap, 1.13 * b.snap, 1e-12);
    EXPECT_DOUBLE_EQ(s.settle, b.settle);
    EXPECT_DOUBLE_EQ(s.charge, b.charge);
  }
  EXPECT_DOUBLE_EQ(Stroke(at(1.0, 0.0)).send, 1.0);
  EXPECT_NEAR(Stroke(at(1.0, 0.33)).snap, 0.63, 1e-12);
  Frame aimed = at(1.0, 0.0);
  aimed.aim = -0.25;
  EXPECT_DOUBLE_EQ(Stroke(aimed).turn, -0.25);
}

TEST(StaffPoseStroke, DefenceSharesAreScaledDownTogetherAndShutOutAroundTheRelease) {
  Frame f = at(0.0, 0.0);
  f.guard = 0.8;
  f.hurt = 0.6;
  f.recoil = 0.7;
  // The divisor 1.4 equals guard plus hurt, 0.8 + 0.6, so ward and flinch together make 1. The
  // recoil is divided by the same number, giving 0.7 / 1.4 = 0.5.
  const Stroke crowded(f);
  EXPECT_NEAR(crowded.ward, 0.8 / 1.4, 1e-12);
  EXPECT_NEAR(crowded.flinch, 0.6 / 1.4, 1e-12);
  EXPECT_NEAR(crowded.push, 0.7 / 1.4, 1e-12);
  Frame single = at(0.0, 0.0);
  single.evade = 1.0;
  single.side = -1.0;
  // A single share of 1 passes through undivided, and bank carries the sign of the side.
  const Stroke slip(single);
  EXPECT_DOUBLE_EQ(slip.slip, 1.0);
  EXPECT_DOUBLE_EQ(slip.bank, -1.0);

  // The guard is exactly 0 from at least pre 0.77 to post 0.19, so it cannot disturb the throw. It
  // is open at pre 0.5 and again at post 0.5, and back to its full value by post 0.91.
  for (const auto& [pre, post, open] : {std::tuple{0.77, 0.0, false}, std::tuple{1.0, 0.0, false},
                                        std::tuple{1.0, 0.19, false}, std::tuple{0.5, 0.0, true},
                                        std::tuple{1.0, 0.5, true}, std::tuple{1.0, 0.91, true}}) {
    Frame g = at(pre, post);
    g.guard = 1.0;
    const Stroke s(g);
    if (open) {
      EXPECT_GT(s.ward, 0.0) << pre << " " << post;
    } else {
      EXPECT_EQ(s.ward, 0.0) << pre << " " << post;
    }
  }
  EXPECT_DOUBLE_EQ(Stroke([] {
                     Frame g = at(1.0, 0.91);
                     g.guard = 1.0;
                     return g;
                   }())
                       .ward,
                   1.0);
}

TEST(StaffPoseStroke, AFullGuardTakesTheBlockPoseAndAPartialOneLeansOnTheUpperArm) {
  const StaffPose::Arm& arm = StaffPose::hero("ignis")->staff;
  Stroke s;
  s.ward = 1.0;
  const auto full = StaffPose::response(arm, s);
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(full[k], arm.responses[0][k], 1e-12);
  s.ward = 0.5;
  const auto half = StaffPose::response(arm, s);
  // Halfway in, each joint takes half its block angle times a factor of its own. The upper arm's
  // 1.145 puts it ahead, 0.5 × −0.85 × 1.145 ≈ −0.487, while the last joint's 0.805 holds it back.
  // At full ward the factors are gone, as checked above.
  EXPECT_NEAR(half[0], 0.5 * -0.85 * 1.145, 1e-12);
  EXPECT_NEAR(half[1], 0.5 * -0.22 * 0.96, 1e-12);
  EXPECT_NEAR(half[2], 0.5 * 0.27 * 0.805, 1e-12);
  Stroke pushed;
  pushed.ward = 1.0;
  pushed.push = 1.0;
  // The push covers 23 % of the way from the block angle −0.85 to the hit angle 0.27, which gives
  // about −0.592.
  EXPECT_NEAR(StaffPose::response(arm, pushed)[0], -0.85 + (0.27 + 0.85) * 0.23, 1e-12)
      << "a blow on the guard pushes toward the hit pose";
}

TEST(StaffPoseBend, TheStaffFootIsHeldAtTheGroundWithASoftKnee) {
  const StaffPose::Arm& arm = StaffPose::hero("morwen")->staff;
  const Vec2 shoulder = arm.a;
  // With zero angles and no ferrule the arm is as the picture has it, which also yields the reach
  // that every case must keep.
  const StaffPose::Bend free = StaffPose::bend(shoulder, arm.a, arm.b, arm.c, 0.0, 0.0, nullptr);
  EXPECT_NEAR(free.wrist.distance_to(arm.c), 0.0, 1e-12);
  const double reach = free.wrist.distance_to(shoulder);
  struct Case {
    double excess, rise;
  };
  // excess is how far the staff's foot would sink below the ground, and rise is how far the wrist
  // must lift. Within 0.7 of the ground the rise is (excess + 0.7)² / 2.8: 0 at −0.7, 0.175 at 0
  // and 0.7 at 0.7. There it meets the straight rule, rise equal to excess, without a jump.
  for (const Case c : {Case{-2.0, 0.0}, Case{-0.7, 0.0}, Case{0.0, 0.49 / 2.8}, Case{0.35, 1.05 * 1.05 / 2.8},
                       Case{0.7, 0.7}, Case{5.0, 5.0}}) {
    SCOPED_TRACE(c.excess);
    // The ferrule is an offset from the wrist; y grows downwards, so this one puts the foot
    // exactly excess below the ground when the wrist is at rest.
    const Vec2 ferrule(10.0, StaffPose::GROUND + c.excess - arm.c.y);
    const StaffPose::Bend b = StaffPose::bend(shoulder, arm.a, arm.b, arm.c, 0.0, 0.0, &ferrule);
    EXPECT_NEAR(arm.c.y - b.wrist.y, c.rise, 1e-9);
    EXPECT_NEAR(b.wrist.distance_to(shoulder), reach, 1e-9);
    // Two points at this height lie at the same reach from the shoulder; the wrist must take the
    // one to its left.
    EXPECT_LT(b.wrist.x, shoulder.x);
    EXPECT_NEAR(b.upper, b.lower, 1e-12) << "both segments swing together";
    EXPECT_NEAR(b.elbow.distance_to(shoulder + (arm.b - arm.a).rotated(b.upper)), 0.0, 1e-9);
    // Only from 0.7 on does the foot stand exactly on the ground. Inside the soft range it is held
    // a little above, by 0.175 when excess is 0.
    if (c.excess >= 0.7) {
      EXPECT_NEAR(b.wrist.y + ferrule.y, StaffPose::GROUND, 1e-9);
    }
  }
}

TEST_F(StaffPoseFigure, BetweenStrikesTheArmsHoldThePicturesPoseAndNoFlareBurns) {
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    auto rig = figure(hero);
    rig->tick(0.5, 0.5, 1, 0, false);
    const FigureLayers& f = *rig->layers;
    const StaffPose::Hero& h = *StaffPose::hero(hero);
    const Stroke s(StaffPose::frame_of(f));
    ASSERT_EQ(s.charge, 0.0);
    const auto* hand = piece(f, "hand");
    const auto* staff = piece(f, "staff");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(staff, nullptr);
    // The hand follows the free arm and the staff follows the staff arm, each by the last of its
    // three joints.
    EXPECT_NEAR(angle_of(hand->placement), StaffPose::angle(h.free.motion[2], s), 1e-9);
    EXPECT_NEAR(angle_of(staff->placement), StaffPose::angle(h.staff.motion[2], s), 1e-9);
    // At rest only breath and wave turn the hand, so their two amplitudes added together bound its
    // angle.
    EXPECT_LE(std::abs(angle_of(hand->placement)), 0.041 + 0.079 + 1e-12);
    size_t dots = 0;
    for (const auto& c : f.commands()) dots += c.kind == Kind::dot;
    EXPECT_EQ(dots, std::string_view(hero) == "ignis" ? 1u : 0u) << "ignis: the foot of his drawn shaft";
  }
}

TEST_F(StaffPoseFigure, EachRoutineKeepsItsOrderAboutTheTorso) {
  struct Case {
    const char* hero;
    int behind;
    std::vector<std::string_view> order;
  };
  // Each order holds the six common pieces and all the hero's "+" pieces, and no "-" piece. A new
  // "+" piece thus needs a place here as well as in the extras above. The count behind the torso
  // is not a count of these names: ignis has 10 with nine pieces listed.
  const Case cases[] = {
      {"ignis", 10, {"+cape", "upper", "cuff", "staff", "+collar2", "rear", "sleeve", "hand", "+collar"}},
      {"morwen",
       10,
       {"+lining", "+cape", "+shroud", "+shadow", "+robe", "+claw", "rear", "sleeve", "staff", "+collar", "upper",
        "cuff", "hand", "+leaf"}},
      {"thrag", 3, {"+bicep", "rear", "sleeve", "staff", "+collar", "upper", "cuff", "hand", "+leaf"}},
      {"elowen",
       6,
       {"+cape", "+lining", "+fold", "rear", "sleeve", "hand", "+collar", "+frond", "upper", "cuff", "staff",
        "+leaf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    auto rig = figure(c.hero);
    const FigureLayers& f = *rig->layers;
    EXPECT_EQ(f.under_count(), c.behind);
    std::vector<int> expected;
    for (const auto name : c.order) expected.push_back(f.cut().find(name));
    EXPECT_EQ(pieces(f), expected);
  }
}

TEST_F(StaffPoseFigure, AStrongStrikeBurnsTheLargerFlare) {
  for (const bool special : {false, true}) {
    auto rig = figure("thrag");
    wind_up(*rig, 0.8, special);
    const FigureLayers& f = *rig->layers;
    ASSERT_EQ(f.strong, special);
    const double k = Stroke(StaffPose::frame_of(f)).charge;
    ASSERT_GT(k, 0.03);
    // Taking the first dot works because thrag has none at rest; ignis would offer the foot of his
    // shaft.
    const auto glow = std::find_if(f.commands().begin(), f.commands().end(),
                                   [](const auto& c) { return c.kind == Kind::dot; });
    ASSERT_NE(glow, f.commands().end());
    // Charge is the same for both kinds of strike, so the larger flare comes from the base size
    // alone, 14 against 10.
    EXPECT_NEAR(glow->size, (special ? 14.0 : 10.0) * 1.57 * k, 1e-9);
    const StaffPose::Hero& h = *StaffPose::hero("thrag");
    // A point in picture coordinates, carried along by the hand's placement. The flare and the
    // layers' tip must both sit on it.
    const Vec2 charge = piece(f, "hand")->placement.xform(Vec2(267, 175));
    EXPECT_NEAR(f.stroke_points(*glow)[0].distance_to(charge), 0.0, 1e-6);
    EXPECT_EQ(glow->color.r, h.ink.r);
    EXPECT_NEAR(f.tip.distance_to(charge), 0.0, 1e-6);
  }
}

TEST_F(StaffPoseFigure, IgnisCastsFromTheEmberOnlyOnAnAlternateBasicStrike) {
  // One rig serves all three strikes because the alternation carries over from strike to strike:
  // the second is the alternate one. The third is special, so it casts from the staff's head.
  auto rig = figure("ignis");
  for (int strike = 0; strike < 3; ++strike) {
    const bool special = strike == 2;
    wind_up(*rig, 0.9, special);
    const FigureLayers& f = *rig->layers;
    ASSERT_TRUE(f.active);
    ASSERT_GE(rig->pose_mix, 1.0);
    const Vec2 ember = piece(f, "hand")->placement.xform(Vec2(49, 120));
    const Vec2 head = piece(f, "staff")->placement.xform(Vec2(258, 54));
    const bool from_ember = f.alternate && !f.strong;
    EXPECT_EQ(from_ember, strike == 1) << strike;
    EXPECT_NEAR(f.tip.distance_to(from_ember ? ember : head), 0.0, 1e-6) << strike;
    // Playing the clip out lets the next strike start from rest.
    finish(*rig);
  }
}

TEST_F(StaffPoseFigure, EveryFrameOfAHeroDrawsItsPiecesInTheSameOrder) {
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    // The temporary rig lives until the end of this full statement, so the reference stays valid
    // throughout the call.
    layered_test::expect_steady_order(*figure(hero), true);
  }
}

}  // namespace
}  // namespace velkor
