/*
 * Tests ForgePose, the performer shared by selene, ragnar and iskra. Its contours and its static
 * functions swing() and weapon_turn() are checked with plain numbers. The last two tests then bind
 * a whole rig, tick it and compare the recorded commands with values worked out again from the
 * layers' own pre, post, time and aim. Cuts are cleared around each test because they are shared
 * per hero.
 */
#include "arena/forge_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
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

class ForgePoseTest : public ::testing::Test {
 protected:
  void SetUp() override { FigureLayers::clear_cuts(); }
  void TearDown() override { FigureLayers::clear_cuts(); }
  static std::unique_ptr<HeroRig> figure(std::string_view hero) {
    return rig_test::bound_rig(hero, FigurePerformers::make(hero), 300.0);
  }
  // The direction of the transformed x axis in radians, from -pi to pi. Moving or evenly scaling
  // the piece does not change it.
  static double angle_of(const engine::Transform2D& t) { return std::atan2(t.x.y, t.x.x); }
};

TEST_F(ForgePoseTest, TheThreeForgeHeroesGetIt) {
  for (std::string_view hero : {"selene", "ragnar", "iskra"}) {
    EXPECT_NE(dynamic_cast<ForgePose*>(FigurePerformers::make(hero).get()), nullptr) << hero;
  }
}

TEST_F(ForgePoseTest, ContoursKeepTheirCountsAndBoundsAndAllCut) {
  // The expected vertex count of a contour and the box that must hold it. The contour itself is a
  // flat list of coordinates, so it has twice as many numbers as points.
  struct Row {
    const char* hero;
    const char* piece;
    size_t points;
    double x0, x1, y0, y1;
  };
  const Row rows[] = {
      {"selene", "light", 9, 0, 79, 91, 193},    {"selene", "palm", 8, 209, 300, 9, 94},
      {"ragnar", "shaft", 27, 39, 300, 26, 185}, {"ragnar", "grip", 9, 29, 97, 105, 157},
      {"ragnar", "cuff", 7, 176, 225, 94, 135},  {"iskra", "shaft", 27, 23, 300, 39, 183},
      {"iskra", "grip", 7, 26, 100, 108, 147},   {"iskra", "cuff", 7, 173, 230, 101, 127},
  };
  const ForgePose pose;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hero) + " " + row.piece);
    const auto parts = pose.parts(row.hero);
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == row.piece; });
    ASSERT_NE(it, parts.end());
    ASSERT_EQ(it->second.size(), row.points * 2);
    for (size_t k = 0; k < it->second.size(); k += 2) {
      EXPECT_TRUE(it->second[k] >= row.x0 && it->second[k] <= row.x1) << it->second[k];
      EXPECT_TRUE(it->second[k + 1] >= row.y0 && it->second[k + 1] <= row.y1) << it->second[k + 1];
    }
  }
  EXPECT_EQ(pose.parts("someone").size(), pose.parts("iskra").size()) << "any other hero is carried as iskra";
  for (std::string_view hero : {"selene", "ragnar", "iskra"}) {
    auto rig = figure(hero);
    // A contour can have the right count and bounds and still cross itself, so each hero's set is
    // also really cut.
    EXPECT_TRUE(rig->layers->cut().errors.empty()) << hero;
    EXPECT_EQ(rig->layers->cut().pieces.size(), pose.parts(hero).size());
  }
}

TEST_F(ForgePoseTest, WithoutAStrikeOnlyTheIdleSwayMoves) {
  const ForgePose::Swing idle = ForgePose::swing(0.0, 0.0, 0.7);
  EXPECT_EQ(idle.draw_back, 0.0);
  EXPECT_EQ(idle.strike, 0.0);
  EXPECT_EQ(idle.recoil, 0.0);
  EXPECT_DOUBLE_EQ(idle.pulse, std::sin(2.65 * 0.7));
  // An aim of 0.3 is passed and adds nothing, because aim counts only with a strike. The sway is
  // also free of the hero's gain.
  EXPECT_DOUBLE_EQ(ForgePose::weapon_turn("ragnar", idle, false, false, 0.3), 0.031 * idle.pulse);
}

TEST_F(ForgePoseTest, TheRecoveryEndsAtRest) {
  // The arguments are wind-up, recovery and time. Time 0 makes the idle pulse sin(0) = 0, so any
  // turn left over would come from the strike.
  const ForgePose::Swing rest = ForgePose::swing(1.0, 1.0, 0.0);
  EXPECT_EQ(rest.draw_back, 0.0);
  EXPECT_EQ(rest.strike, 0.0);
  EXPECT_NEAR(rest.recoil, 0.0, 1e-12);
  EXPECT_NEAR(ForgePose::weapon_turn("iskra", rest, true, false, 0.2), 0.0, 1e-12);
  const ForgePose::Swing release = ForgePose::swing(1.0, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(release.strike, 1.0);
  EXPECT_EQ(release.draw_back, 0.0);
  EXPECT_GT(ForgePose::swing(0.3, 0.0, 0.0).draw_back, 0.5) << "drawn back early in the wind-up";
}

TEST_F(ForgePoseTest, TheSwingScalesByHeroAndStrikeKind) {
  ForgePose::Swing s;
  s.strike = 1.0;
  struct Case {
    const char* hero;
    bool strong, alternate;
    double gain;
  };
  // The gain is the hero's factor times 1.24 for a strong strike or 0.87 for a plain one; an
  // alternate strike has no second factor. A strong iskra strike turns 0.19 * 1.18 * 1.24, about
  // 0.278 radians, and an unknown hero gets iskra's 1.18.
  for (const Case& c : {Case{"iskra", true, false, 1.18 * 1.24}, Case{"ragnar", false, false, 0.93 * 0.87},
                        Case{"ragnar", false, true, 0.93}, Case{"someone", false, false, 1.18 * 0.87}}) {
    SCOPED_TRACE(c.hero);
    EXPECT_NEAR(ForgePose::weapon_turn(c.hero, s, c.strong, c.alternate, 0.0), 0.19 * c.gain, 1e-12);
  }
  // Aim is added outside the gain: 0.21 * 0.2 = 0.042 radians, not reduced by ragnar's 0.93.
  EXPECT_NEAR(ForgePose::weapon_turn("ragnar", s, false, true, 0.2) - ForgePose::weapon_turn("ragnar", s, false, true, 0.0),
              0.21 * 0.2, 1e-12);
}

TEST_F(ForgePoseTest, TheWeaponIsStrappedBehindAndHeldByBothForearms) {
  auto rig = figure("ragnar");
  rig->strike(false, false);
  // A third of a second: still in the wind-up, so pre is above 0, but late enough for the
  // transition into the strike to be over.
  for (int k = 0; k < 20; ++k) rig->tick(1.0 / 60.0, (k + 1) / 60.0, 1, 0, false);
  const FigureLayers& f = *rig->layers;
  ASSERT_GT(f.pre, 0.0);
  const auto& c = f.commands();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].kind, Kind::fill);
  EXPECT_EQ(c[0].color, engine::Color::hex(0x3b2e2aff));
  EXPECT_EQ(c[1].kind, Kind::line);
  EXPECT_DOUBLE_EQ(c[1].size, 2.6);
  EXPECT_EQ(c[2].kind, Kind::dot);
  EXPECT_EQ(c[3].kind, Kind::dot);
  // The strap's fill, line and two dots lie under the torso. Grip, cuff and shaft follow over it,
  // with the shaft last and so on top of both forearms.
  EXPECT_EQ(f.under_count(), 4);
  const auto& cut = f.cut();
  EXPECT_EQ(c[4].piece, cut.find("grip"));
  EXPECT_EQ(c[5].piece, cut.find("cuff"));
  EXPECT_EQ(c[6].piece, cut.find("shaft"));

  const ForgePose::Swing s = ForgePose::swing(f.pre, f.post, f.time);
  const double turn = ForgePose::weapon_turn("ragnar", s, f.strong, f.alternate, f.aim);
  // Below 1 the placement would still be a blend with the captured pose, and its angle would not
  // equal the turn computed above.
  ASSERT_GE(rig->pose_mix, 1.0);
  EXPECT_NEAR(angle_of(c[6].placement), turn, 1e-9);
  // The forearms end where the haft's ends are.
  const Vec2 lower = c[6].placement.xform(Vec2(91, 145));
  // The same picture point, carried by the grip and by the shaft, has to land in one place, or the
  // hand would come off the haft.
  EXPECT_NEAR(c[4].placement.xform(Vec2(91, 145)).distance_to(lower), 0.0, 1e-6);
  EXPECT_NEAR(f.tip.distance_to(c[6].placement.xform(Vec2(281, 84))), 0.0, 1e-9);
}

TEST_F(ForgePoseTest, SeleneHangsHerLightAndPalmOverTheTorso) {
  auto rig = figure("selene");
  rig->tick(0.5, 0.5, 1, 0, false);
  const FigureLayers& f = *rig->layers;
  const auto& c = f.commands();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(f.under_count(), 0);
  EXPECT_EQ(c[0].piece, f.cut().find("light"));
  EXPECT_EQ(c[1].piece, f.cut().find("palm"));
  // The two pieces sway against each other, the light by up to 0.1 radians and the palm by up to
  // 0.06.
  EXPECT_NEAR(angle_of(c[0].placement), 0.1 * std::sin(2.65 * f.time), 1e-9);
  EXPECT_NEAR(angle_of(c[1].placement), -0.06 * std::sin(2.65 * f.time), 1e-9);
  // The light hangs from (43, 94), near its upper edge. That point must follow the body while the
  // rest of the piece swings about it.
  EXPECT_NEAR(c[0].placement.xform(Vec2(43, 94)).distance_to(f.body(Vec2(43, 94))), 0.0, 1e-9);
  EXPECT_NEAR(f.tip.distance_to(c[1].placement.xform(Vec2(278, 41))), 0.0, 1e-9);
}

}  // namespace
}  // namespace velkor
