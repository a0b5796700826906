/*
 * Checks the casting arm that `HandPose` gives to thirteen figures, from its tables through its
 * arithmetic to what is drawn. The arithmetic tests fill a `Frame` by hand, send it through
 * `envelopes` and then `angles`, and compare the result with the table's degrees turned into
 * radians. The figure tests bind a rig, tick or strike it, and work the same angles back out of
 * the placements in its layers' commands. The cuts are shared between figures, so the fixture
 * clears them around every test. Heroes that depart from the common rule, bombur above all, are
 * named in the expectations themselves.
 */
#include "arena/hand_pose.h"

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
#include "layered_fixtures.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Vec2;
using Kind = FigureLayers::Kind;
using Frame = HandPose::Frame;
using layered_test::nth_piece;

constexpr double PI = std::numbers::pi;
constexpr double FRAME = 1.0 / 60.0;
constexpr const char* HEROES[] = {"nyxar", "eid",  "nima", "saira", "lyra", "pest",  "aurea",
                                  "volt",  "orin", "solan", "rune", "bran", "bombur"};

// The response table is in degrees and the angles are in radians, so every table value passes
// through here before it is compared.
double rad(double degrees) { return degrees * PI / 180.0; }

// `pre` is the share of the wind-up done and `post` that of the recovery: 0 and 0 is between
// strikes, 1 and 0 the release. What a test leaves unset keeps the frame's defaults.
Frame at(std::string_view hero, double pre, double post) {
  Frame f;
  f.hero = hero;
  f.pre = pre;
  f.post = post;
  return f;
}

// The envelopes must come from the same frame as the angles, or the weights would belong to
// another moment of the strike.
HandPose::Angles angles_of(const Frame& f) { return HandPose::angles(f, HandPose::envelopes(f)); }

class HandPoseFigure : public ::testing::Test {
 protected:
  // Clearing before as well as after keeps a test independent of cuts made by whatever ran earlier
  // in the process.
  void SetUp() override { FigureLayers::clear_cuts(); }
  void TearDown() override { FigureLayers::clear_cuts(); }

  static std::unique_ptr<HeroRig> figure(std::string_view hero) {
    return rig_test::bound_rig(hero, FigurePerformers::make(hero), 300.0);
  }
  // Plays a strike of `rig` on until `until` seconds into it (or its end).
  static void play(HeroRig& rig, double until, bool special = false) {
    // Ticks whole frames and stops before one would pass `until`, so the strike ends up to a frame
    // short of it, or sooner if the clip is over. The clock is carried over between calls, so that
    // the time given to `tick` never runs backwards from one rig to the next.
    rig.strike(!rig.route.melee, special);
    double clock = _clock;
    while (rig.action_time + FRAME <= until && rig.clip_playing()) rig.tick(FRAME, clock += FRAME, 1, 0, false);
    _clock = clock;
  }
  static inline double _clock = 0.0;
};

TEST_F(HandPoseFigure, TheThirteenCastersGetItWithTheirPiecesAllCut) {
  const HandPose pose;
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    // Asks the factory rather than building the pose directly, so a caster wired to another
    // performer is caught.
    EXPECT_NE(dynamic_cast<HandPose*>(FigurePerformers::make(hero).get()), nullptr);
    const auto parts = pose.parts(hero);
    ASSERT_FALSE(parts.empty());
    std::set<std::string> names;
    for (const auto& [name, contour] : parts) {
      names.insert(name);
      // The contour is a flat list of numbers, so these sizes count coordinates, not points.
      EXPECT_GE(contour.size(), 8u) << name;
      EXPECT_LE(contour.size(), 52u) << name;
      for (const double v : contour) EXPECT_TRUE(v >= 0.0 && v <= 300.0) << name << " " << v;
    }
    for (const char* placed : {"upper", "hand"}) EXPECT_TRUE(names.count(placed)) << placed;
    EXPECT_EQ(names.count("back"), std::string_view(hero) == "bombur" ? 0u : 1u);
    // Only these six have a `second` piece; a missing one and a surplus one both fail.
    const bool stretched = std::set<std::string_view>{"saira", "lyra", "pest", "aurea", "orin", "rune"}.count(hero) == 1;
    EXPECT_EQ(names.count("second"), stretched ? 1u : 0u);
    auto rig = figure(hero);
    EXPECT_TRUE(rig->layers->cut().errors.empty());
    // As many pieces as contours and no errors: a contour that could not be cut would show in one
    // or the other.
    EXPECT_EQ(rig->layers->cut().pieces.size(), parts.size());
  }
  // A hero without this pose, or no name at all, gets an empty list and not some other hero's
  // contours.
  EXPECT_TRUE(pose.parts("ignis").empty());
  EXPECT_TRUE(pose.parts("").empty());
}

TEST(HandPoseTables, EveryContourShowsInTheFigureGuide) {
  const HandPose pose;
  for (const char* hero : HEROES) {
    const std::string svg = FigureGuide::svg(hero);
    for (const auto& [name, contour] : pose.parts(hero)) {
      // The closing quote is part of the search, so that a name cannot be matched by a longer one
      // beginning the same.
      EXPECT_NE(svg.find("<path id=\"" + name + "\""), std::string::npos) << hero << " " << name;
    }
  }
}

TEST(HandPoseTables, KeepTheirBoundsAndNameOnlyTheHerosOwnPatches) {
  const HandPose pose;
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    const HandPose::Arm* arm = HandPose::arm(hero);
    ASSERT_NE(arm, nullptr);
    // These four have their arm's upper joint in the left half, below 150; the others have it
    // between 182 and 239.
    const bool left = std::set<std::string_view>{"aurea", "orin", "bran", "bombur"}.count(hero) == 1;
    if (left) {
      EXPECT_LT(arm->a.x, 150.0);
    } else {
      EXPECT_TRUE(arm->a.x >= 182.0 && arm->a.x <= 239.0) << arm->a.x;
    }
    EXPECT_EQ(arm->off_hand, std::string_view(hero) != "bombur");
    ASSERT_NE(HandPose::RESPONSES.find(hero), nullptr);
    const auto parts = pose.parts(hero);
    const auto has = [&](std::string_view name) {
      return std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first == name; });
    };
    for (const auto& list : HandPose::REPAIRS) {
      if (list.hero != hero) continue;
      for (const auto& step : list.steps) {
        // A step without a patch is a fill drawn from its own points. It has no turn or scale
        // worth bounding, so the loop goes on to the next step.
        if (step.patch.empty()) {
          EXPECT_GE(step.points.size(), 6u);
          continue;
        }
        EXPECT_TRUE(has(step.patch)) << step.patch;
        // Patches are turned by 0.28 rad at most, about 16 degrees. Bombur's strap alone may turn
        // by up to 1.01, about 58 degrees.
        const double turn_limit = std::string_view(hero) == "bombur" && step.patch == "+strap" ? 1.01 : 0.28;
        EXPECT_LE(std::abs(step.angle), turn_limit + 1e-12) << step.patch;
        for (const double s : {step.scale.x, step.scale.y}) {
          // A negative scale mirrors the patch, so the bounds hold for the size alone.
          EXPECT_TRUE(std::abs(s) >= 0.72 && std::abs(s) <= 2.42) << step.patch << " " << s;
        }
      }
    }
    for (const auto& o : HandPose::OVERLAYS) {
      if (o.hero != hero) continue;
      // An empty name is an unused place in the overlay's list and passes; any other must be one
      // of the hero's own parts.
      for (const auto patch : o.patches) EXPECT_TRUE(patch.empty() || has(patch)) << patch;
    }
    if (const auto* lining = HandPose::LINING.find(hero)) {
      EXPECT_TRUE(has("+lining"));
      for (const double s : {(*lining)[4], (*lining)[5]}) EXPECT_TRUE(s >= 0.87 && s <= 1.25) << s;
    }
  }
}

TEST(HandPoseMotion, BetweenStrikesOnlyTheIdleSwayMovesTheArm) {
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    Frame f = at(hero, 0.0, 0.0);
    f.time = 0.9;
    const auto e = HandPose::envelopes(f);
    EXPECT_EQ(e.ready + e.gather + e.reach + e.cast, 0.0);
    EXPECT_EQ(e.rest, 1.0);
    // The joint's x serves as the phase, so figures whose joints differ do not sway in step even
    // at the same time.
    const double idle = std::sin(2.71 * 0.9 + HandPose::arm(hero)->a.x);
    EXPECT_DOUBLE_EQ(e.idle, idle);
    const auto a = HandPose::angles(f, e);
    // Bombur has smaller gains of his own and no off-hand, so the common expectations below are
    // skipped for him.
    if (std::string_view(hero) == "bombur") {
      EXPECT_NEAR(a.upper, 0.04 * idle, 1e-12);
      EXPECT_NEAR(a.hand, 0.026 * idle, 1e-12);
      continue;
    }
    const double hand_gain = std::string_view(hero) == "solan" || std::string_view(hero) == "bran" ? 0.84 : 1.0;
    EXPECT_NEAR(a.upper, 0.055 * idle, 1e-12);
    EXPECT_NEAR(a.hand, 0.05 * idle * hand_gain, 1e-12);
    // The minus sign makes the off-hand swing against the casting arm.
    EXPECT_NEAR(a.off, -0.088 * idle, 1e-12);
    EXPECT_DOUBLE_EQ(a.span, 1.0);
  }
}

TEST(HandPoseMotion, AFullGuardBetweenStrikesReachesTheBraceAndTheCastShutsItOut) {
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    const auto& r = *HandPose::RESPONSES.find(hero);
    Frame f = at(hero, 0.0, 0.0);
    f.time = 0.4;
    f.guard = 1.0;
    const auto a = angles_of(f);
    const bool solan = std::string_view(hero) == "solan";
    // No sway is left in the expected value although the time is 0.4: a full guard replaces the
    // idle motion instead of adding to it.
    EXPECT_NEAR(a.upper, rad(r[0]), 1e-12);
    // Solan's extra term comes to about 2e-17 here, far below the tolerance, so at full guard his
    // hand too stands at the table's angle.
    EXPECT_NEAR(a.hand, rad(r[1]) - (solan ? 0.18 * std::sin(PI) : 0.0), 1e-12);
    if (HandPose::arm(hero)->off_hand) {
      EXPECT_NEAR(a.off, rad(r[2]), 1e-12);
    }
    EXPECT_NEAR(a.span, solan ? 1.34 : 1.0, 1e-12);

    // From 91 % of the wind-up to 8 % of the recovery the cast owns the arm.
    for (const auto& [pre, post] : {std::pair{0.92, 0.0}, std::pair{1.0, 0.0}, std::pair{1.0, 0.079}}) {
      Frame calm = at(hero, pre, post);
      Frame guarded = calm;
      // All four responses are set to full together, so one that leaked into the cast would show.
      // The moments tried lie just inside the window: 0.92 after its start at 0.91, and 0.079
      // before its end at 0.08. The comparison is exact because the responses must be shut out,
      // not merely weakened.
      guarded.guard = 1.0;
      guarded.hurt = 1.0;
      guarded.evade = 1.0;
      guarded.recoil = 1.0;
      const auto quiet = angles_of(calm), busy = angles_of(guarded);
      EXPECT_DOUBLE_EQ(busy.upper, quiet.upper) << pre << " " << post;
      EXPECT_DOUBLE_EQ(busy.hand, quiet.hand) << pre << " " << post;
      EXPECT_DOUBLE_EQ(busy.span, quiet.span);
    }
    Frame later = at(hero, 1.0, 0.2);
    Frame later_guarded = later;
    later_guarded.guard = 1.0;
    EXPECT_NE(angles_of(later_guarded).upper, angles_of(later).upper) << "the guard is back after 8 % of the recovery";
  }
}

TEST(HandPoseMotion, AtTheReleaseTheArmReachesAndCasts) {
  const Frame f = at("nyxar", 1.0, 0.0);
  const auto e = HandPose::envelopes(f);
  EXPECT_DOUBLE_EQ(e.cast, 1.0);
  EXPECT_DOUBLE_EQ(e.reach, 1.0);
  EXPECT_EQ(e.ready, 0.0);
  EXPECT_EQ(e.gather, 0.0);
  const auto a = HandPose::angles(f, e);
  EXPECT_NEAR(a.upper, rad(27), 1e-12);
  EXPECT_NEAR(a.hand, rad(17), 1e-12);
  EXPECT_NEAR(a.off, rad(-39), 1e-12);
  // The tilt follows the off-hand at 0.53 of its angle: from -39 degrees, about -20.7.
  EXPECT_NEAR(a.tilt, 0.53 * rad(-39), 1e-12);

  Frame aimed = f;
  aimed.aim = 0.2;
  // Aim turns the hand by 0.65 of its own angle, here 0.13 rad.
  EXPECT_NEAR(angles_of(aimed).hand - a.hand, 0.65 * 0.2, 1e-12);
  Frame strong = f;
  strong.strong = true;
  // A strong strike scales the release, 27 degrees becoming 29.16 and 17 becoming 18.7, whereas
  // the alternate one below takes a fixed amount in radians off each angle.
  EXPECT_NEAR(angles_of(strong).upper, 1.08 * rad(27), 1e-12);
  EXPECT_NEAR(angles_of(strong).hand, 1.1 * rad(17), 1e-12);
  Frame alternate = f;
  alternate.alternate = true;
  EXPECT_NEAR(angles_of(alternate).upper, rad(27) - 0.16, 1e-12);
  EXPECT_NEAR(angles_of(alternate).hand, rad(17) - 0.24, 1e-12);
  // pest tilts her off-hand by her own rule.
  EXPECT_NEAR(angles_of(at("pest", 1.0, 0.0)).tilt, 0.35, 1e-12);
  // Held from hold − 0.09 of the wind-up: the lift is full there.
  EXPECT_DOUBLE_EQ(HandPose::envelopes(at("eid", 0.44, 0.0)).ready, 1.0);
  EXPECT_DOUBLE_EQ(HandPose::envelopes(at("rune", 0.56, 0.0)).ready, 1.0);
}

TEST(HandPoseMotion, TheSlipTakesTheAvoidPoseOfItsSideAndTheGuardAbsorbsTheFlinch) {
  const auto& r = *HandPose::RESPONSES.find("saira");
  Frame f = at("saira", 0.0, 0.0);
  f.evade = 1.0;
  f.side = 1.0;
  // The sway is not zero at time 0, as its phase is the joint's x, so the resting angle is
  // subtracted to leave what the slip adds.
  const double rest = angles_of(at("saira", 0.0, 0.0)).upper;
  EXPECT_NEAR(angles_of(f).upper - rest, rad(r[8]), 1e-12);
  f.side = -1.0;
  EXPECT_NEAR(angles_of(f).upper - rest, rad(r[12]), 1e-12) << "the flipped side takes the other pose";
  // Side 0 counts with the negative side: only a positive one takes the first pose.
  f.side = 0.0;
  EXPECT_NEAR(angles_of(f).upper - rest, rad(r[12]), 1e-12);

  Frame hit = at("saira", 0.0, 0.0);
  hit.hurt = 1.0;
  hit.settle = 0.5;
  // Half settled, the flinch keeps 0.915 of its table angle.
  EXPECT_NEAR(angles_of(hit).hand - angles_of(at("saira", 0.0, 0.0)).hand, rad(r[5]) * (1.0 - 0.085), 1e-12);
  hit.guard = 1.0;
  // With the guard full, 0.28 of that is left, about 0.256 of the table's flinch, on top of the
  // brace. There is no resting angle to subtract, since the guard has removed the sway.
  EXPECT_NEAR(angles_of(hit).upper, rad(r[0]) + rad(r[4]) * 0.915 * 0.28, 1e-12);

  // solan's shield: only his arm feels the blow on it.
  Frame knocked = at("solan", 0.0, 0.0);
  knocked.recoil = 1.0;
  const auto a = angles_of(knocked), calm = angles_of(at("solan", 0.0, 0.0));
  EXPECT_NEAR(a.upper - calm.upper, 0.11, 1e-12);
  EXPECT_NEAR(a.span, 1.14, 1e-12);
  Frame other = at("eid", 0.0, 0.0);
  other.recoil = 1.0;
  EXPECT_DOUBLE_EQ(angles_of(other).upper, angles_of(at("eid", 0.0, 0.0)).upper);
}

TEST(HandPoseMotion, BomburStrikesAlikeWhateverTheKindAndIgnoresOffHandResponses) {
  // The pairs sample the early and late wind-up, the release and the recovery, so a kind that
  // mattered in just one phase would still be found.
  for (const auto& [pre, post] : {std::pair{0.3, 0.0}, std::pair{0.7, 0.0}, std::pair{1.0, 0.0}, std::pair{1.0, 0.4}}) {
    const Frame basic = at("bombur", pre, post);
    Frame strong = basic, alternate = basic;
    strong.strong = true;
    alternate.alternate = true;
    const auto a = angles_of(basic);
    EXPECT_DOUBLE_EQ(angles_of(strong).upper, a.upper);
    EXPECT_DOUBLE_EQ(angles_of(strong).hand, a.hand);
    EXPECT_DOUBLE_EQ(angles_of(alternate).upper, a.upper);
    EXPECT_DOUBLE_EQ(angles_of(alternate).hand, a.hand);
    EXPECT_EQ(a.off, 0.0);
  }
}

TEST_F(HandPoseFigure, BetweenStrikesTheArmRestsInThePictureAndNoWeaveIsDrawn) {
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    auto rig = figure(hero);
    rig->tick(0.4, 0.4, 1, 0, false);
    const FigureLayers& f = *rig->layers;
    ASSERT_FALSE(f.active);
    const HandPose::Arm& arm = *HandPose::arm(hero);
    const auto* hand = nth_piece(f, "hand");
    ASSERT_NE(hand, nullptr);
    // The frame takes the time from the layers themselves: the sway depends on it, and another
    // time would give other angles than those drawn.
    const HandPose::Angles a = angles_of([&] {
      Frame in = at(hero, 0.0, 0.0);
      in.time = f.time;
      return in;
    }());
    // The placement's x axis is the picture's x axis after turning, so its direction gives back
    // the hand's angle.
    EXPECT_NEAR(std::atan2(hand->placement.x.y, hand->placement.x.x), a.hand, 1e-9);
    const Vec2 elbow = f.body(arm.a) + (arm.b - arm.a).rotated(a.upper);
    // The hand piece must carry its own joint to where the turned upper arm ends; otherwise the
    // arm would come apart at the elbow.
    EXPECT_NEAR(hand->placement.xform(arm.b).distance_to(elbow), 0.0, 1e-9);
    // Pest casts from her off-hand, so here her tip is compared with itself; the weave's test
    // measures it.
    const Vec2 shot = std::string_view(hero) == "pest" ? f.tip : elbow + (arm.muzzle - arm.b).rotated(a.hand);
    EXPECT_NEAR(f.tip.distance_to(shot), 0.0, 1e-9);
    size_t dots = 0;
    // Lyra's three beads are two dots each, which makes the six; for the others a dot this small
    // would be a mote of the weave.
    for (const auto& c : f.commands()) dots += c.kind == Kind::dot && c.size < 4.0;
    EXPECT_EQ(dots, std::string_view(hero) == "lyra" ? 6u : 0u) << "no motes between strikes (lyra: her beads)";
  }
}

TEST_F(HandPoseFigure, RepairsAndLiningLieBehindTheTorsoAndOverlaysOverTheArms) {
  struct Case {
    const char* hero;
    int behind;  // the repair steps and lining
    std::vector<std::string_view> over;
  };
  // The count includes the lining where there is one: solan's 7 are six repair steps and his
  // lining, while eid's and pest's 1 is the lining alone.
  const Case cases[] = {{"eid", 1, {}}, {"pest", 1, {}}, {"solan", 7, {}}, {"rune", 5, {"+shoulder", "+rim"}},
                        {"nyxar", 2, {"+rim"}}, {"orin", 6, {"+rim"}}, {"bombur", 10, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    auto rig = figure(c.hero);
    const FigureLayers& f = *rig->layers;
    EXPECT_EQ(f.under_count(), c.behind);
    const auto& cmds = f.commands();
    const auto hand = std::find_if(cmds.begin(), cmds.end(),
                                   [&](const auto& k) { return k.kind == Kind::piece && k.piece == f.cut().find("hand"); });
    ASSERT_NE(hand, cmds.end());
    for (size_t k = 0; k < c.over.size(); ++k) {
      // Overlays must follow the hand at once and in the listed order; one drawn before it would
      // be covered by the arm.
      const auto& next = *(hand + 1 + static_cast<long>(k));
      EXPECT_EQ(next.piece, f.cut().find(c.over[k]));
      EXPECT_TRUE(next.draped);
      EXPECT_TRUE(next.placement.xform(Vec2(40, 70)).distance_to(Vec2(40, 70)) < 1e-9) << "laid in place";
    }
  }
  // eid and pest: no repairs, but the lining.
  for (const char* hero : {"eid", "pest"}) {
    auto rig = figure(hero);
    EXPECT_EQ(rig->layers->commands().front().piece, rig->layers->cut().find("+lining")) << hero;
  }
  // solan's listed steps come in their order: fill, four patches, fill, then the lining.
  auto rig = figure("solan");
  const auto& s = rig->layers->commands();
  EXPECT_EQ(s[0].kind, Kind::fill);
  EXPECT_EQ(s[0].color, Color::hex(0x8f4826ff));
  EXPECT_EQ(s[4].piece, rig->layers->cut().find("+fold"));
  EXPECT_NEAR(s[4].placement.xform(Vec2(66, 196)).distance_to(Vec2(202, 159)), 0.0, 1e-9);
  // One step to the right in the patch goes 0.9998 to the left in the figure: mirrored at full
  // width and turned by 0.02 rad.
  EXPECT_NEAR(s[4].placement.xform(Vec2(67, 196)).x - 202.0, -std::cos(0.02), 1e-9) << "mirrored";
  EXPECT_EQ(s[5].color, Color::hex(0x64351eff));
  EXPECT_EQ(s[6].piece, rig->layers->cut().find("+lining"));
  EXPECT_NEAR(s[6].placement.xform(Vec2(164, 122)).distance_to(Vec2(194, 118)), 0.0, 1e-9);
}

TEST_F(HandPoseFigure, BomburLaysHisBracerTwice) {
  auto rig = figure("bombur");
  const FigureLayers& f = *rig->layers;
  const auto* first = nth_piece(f, "+bracer", 0);
  const auto* second = nth_piece(f, "+bracer", 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(nth_piece(f, "+bracer", 2), nullptr);
  // The same cut piece is used twice, so the distance shows that the two lie in different places
  // and not on top of each other.
  EXPECT_GT(first->placement.xform(Vec2(250, 150)).distance_to(second->placement.xform(Vec2(250, 150))), 50.0);
  EXPECT_EQ(f.cut().find("back"), -1);
}

TEST_F(HandPoseFigure, SolanWritesWhereBlowsLandOnHisShieldEveryFrame) {
  auto rig = figure("solan");
  const FigureLayers& f = *rig->layers;
  const auto* hand = nth_piece(f, "hand");
  ASSERT_NE(hand, nullptr);
  // The guard is down, and the point must still follow the hand's placement: it is written in
  // every frame, not only while he blocks.
  EXPECT_EQ(rig->reaction.guard, 0.0);
  EXPECT_NEAR(f.guard_point.distance_to(hand->placement.xform(Vec2(253, 118))), 0.0, 1e-9);
  EXPECT_NE(f.guard_point, Vec2());
  for (const char* hero : {"eid", "bran"}) EXPECT_EQ(figure(hero)->layers->guard_point, Vec2()) << hero;
}

TEST_F(HandPoseFigure, LyraHangsHerRibbonBetweenHerHandsAndWearsHerChain) {
  auto rig = figure("lyra");
  rig->tick(0.0, 0.0, 1, 0, false);
  const FigureLayers& f = *rig->layers;
  // The ribbon's hang is checked below for time 0, so the test first makes sure that the layers
  // stand there.
  ASSERT_EQ(f.time, 0.0);
  const auto& c = f.commands();
  // The chain right after behind_torso: three lines and three beads of two dots.
  const size_t chain = static_cast<size_t>(f.under_count());
  ASSERT_GT(c.size(), chain + 9);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(c[chain + k].kind, Kind::line);
  EXPECT_DOUBLE_EQ(c[chain].size, 6.2);
  EXPECT_EQ(c[chain + 2].color, Color::hex(0xffdc77ff));
  EXPECT_DOUBLE_EQ(c[chain + 3].size, 3.7);
  // The ribbon: the last three lines, of nineteen points.
  const auto& ribbon = c[c.size() - 3];
  ASSERT_EQ(ribbon.kind, Kind::line);
  const auto points = f.stroke_points(ribbon);
  ASSERT_EQ(points.size(), 19u);
  EXPECT_NEAR(ribbon.color.a, 160.0 / 255.0, 1e-6);
  const Vec2 chord = (points.front() + points.back()) * 0.5;
  // Of nineteen points the tenth is the middle one, so its drop below the midpoint of the two ends
  // is the sag. The sine term is practically zero at this moment, leaving 53.
  EXPECT_NEAR(points[9].y - chord.y, 53.0 + 4.0 * std::sin(PI), 1e-9) << "hangs 53 at rest";
  EXPECT_NEAR(points.back().distance_to(f.tip), 0.0, 1e-9) << "to the casting hand";
}

TEST_F(HandPoseFigure, TheWeavePlaysOnlyWithAStrikeAndPestCastsFromHerOffHand) {
  for (const char* hero : {"pest", "nyxar", "orin"}) {
    SCOPED_TRACE(hero);
    auto rig = figure(hero);
    play(*rig, 0.95 * rig->wind);
    const FigureLayers& f = *rig->layers;
    ASSERT_TRUE(f.active);
    // The pose must be fully blended in, or the tip would lie somewhere between rest and cast and
    // the exact positions below would not hold.
    ASSERT_GE(rig->pose_mix, 1.0);
    std::vector<const FigureLayers::Command*> motes;
    for (const auto& c : f.commands()) {
      // Motes are told from other dots by their exact size, 3.8.
      if (c.kind == Kind::dot && c.size == 3.8) motes.push_back(&c);
    }
    if (std::string_view(hero) == "orin") {
      // Orin strikes without motes, so there is no centre to measure for him.
      EXPECT_TRUE(motes.empty());
      continue;
    }
    ASSERT_EQ(motes.size(), 5u);
    const HandPose::Arm& arm = *HandPose::arm(hero);
    const auto* second = nth_piece(f, "second");
    const auto* back = nth_piece(f, "back");
    ASSERT_NE(back, nullptr);
    // pest's spell leaves from the off-hand point on her held hand.
    if (std::string_view(hero) == "pest") {
      ASSERT_NE(second, nullptr);
      const double tilt = std::atan2(back->placement.x.y, back->placement.x.x);
      const Vec2 other = back->placement.xform(arm.grip);
      // The offset is given for an upright hand, so it is turned by the tilt read back from the
      // drawn piece before it is added to the grip.
      EXPECT_NEAR(f.tip.distance_to(other + Vec2(-24, -34).rotated(tilt)), 0.0, 1e-6);
    } else {
      const auto* hand = nth_piece(f, "hand");
      EXPECT_NEAR(f.tip.distance_to(hand->placement.xform(arm.muzzle)), 0.0, 1e-6);
    }
    // The motes ride an ellipse about the tip moved along the cast.
    double sum_x = 0.0, sum_y = 0.0;
    // Points spread evenly around an ellipse average to its centre, so the mean gives that centre
    // without knowing how far the motes have turned.
    for (const auto* m : motes) {
      sum_x += f.stroke_points(*m)[0].x;
      sum_y += f.stroke_points(*m)[0].y;
    }
    const double open = HandPose::envelopes(at(hero, f.pre, f.post)).cast;
    // The centre runs ahead of the tip by up to 10 as the cast opens, and stays level with it.
    EXPECT_NEAR(sum_x / 5.0, f.tip.x + 10.0 * open, 1e-6);
    EXPECT_NEAR(sum_y / 5.0, f.tip.y, 1e-6);
  }
}

TEST_F(HandPoseFigure, EveryFrameOfAHeroDrawsItsPiecesInTheSameOrder) {
  for (const char* hero : HEROES) {
    SCOPED_TRACE(hero);
    // The rig is a temporary that lives until the call returns, so every hero starts from a fresh
    // figure.
    layered_test::expect_steady_order(*figure(hero), false);
  }
}

}  // namespace
}  // namespace velkor
