/*
 * Binds HeroRig figures to synthetic pictures and checks the geometry, skin, joints and clips that
 * come out. A successful bind sets the extent, the mesh and its texture coordinates, picks a row
 * of marks for the hero, and from these derives the rest pose and clips. Heroes with layered
 * figures follow another skin rule than plain ones, so expect_skin takes the link cap and sole
 * height as arguments. The marks tests check the table itself, because a wrong row would bend the
 * figure without making bind fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "arena/figure_layers.h"
#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "catalog/game_database.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using engine::Rect2i;
using engine::Vec2;
using rig_test::banded;
using rig_test::bound_rig;

constexpr double EPS = 1e-9;

// For points that went through scaling or interpolation; those taken over unchanged are compared
// exactly.
void expect_near(Vec2 actual, Vec2 expected, double eps = 1e-6) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

// Supplies a performer without parts or script, so that layered heroes can bind without real
// artwork. Passing one does not make a figure layered: that still depends on the hero.
std::unique_ptr<FigurePerformer> empty_performer() {
  return std::make_unique<rig_test::ScriptedPerformer>(FigurePerformer::Parts{}, nullptr);
}

TEST(HeroRigBind, ExtentFollowsThePictureAndMapsTheArtSquareToTheFeet) {
  HeroRig rig;
  ASSERT_TRUE(rig.bind("ignis", banded(200, 400), 300));
  // The width follows the picture's shape: 200 / 400 of the height 300 is 150.
  expect_near(rig.extent, Vec2(150, 300));
  expect_near(rig.local_point(Vec2(150, 295.5)), Vec2(0, 0));
  // The art square is 300 units wide with the feet at (150, 295.5). Across, 300 units map to 150,
  // so x is (0 - 150) * 0.5 = -75; down, the scale is 1, so y is -295.5.
  expect_near(rig.local_point(Vec2(0, 0)), Vec2(-75, -295.5));
  expect_near(rig.local_point(Vec2(300, 300)), Vec2(75, 4.5));
  expect_near(rig.art_point(rig.local_point(Vec2(12, 250))), Vec2(12, 250));
  // 625 is a grid of 25 x 25 vertices. Its 24 x 24 cells of two triangles need 576 * 6 = 3456
  // indices.
  EXPECT_EQ(rig.points.size(), 625u);
  EXPECT_EQ(rig.uv.size(), 625u);
  EXPECT_EQ(rig.indices.size(), 3456u);
  // A second bind builds nothing.
  EXPECT_FALSE(rig.bind("kage", banded(200, 400), 300));
  // The refused bind must leave the first hero in place, not half replace it.
  EXPECT_EQ(rig.hero, "ignis");
}

TEST(HeroRigBind, RefusesMissingOrEmptyPicturesAndHeights) {
  const auto picture = banded(100, 100);
  HeroRig none;
  EXPECT_FALSE(none.bind("ignis", nullptr, 261));
  HeroRig zero_height;
  EXPECT_FALSE(zero_height.bind("ignis", picture, 0));
  HeroRig flat_region;
  EXPECT_FALSE(flat_region.bind("ignis", picture, Rect2i(0, 0, 50, 0), 261));
  HeroRig outside;
  // The region starts at 60 and is 50 wide, so it ends at 110, past the picture's width of 100.
  EXPECT_FALSE(outside.bind("ignis", picture, Rect2i(60, 0, 50, 100), 261));
  // A refused bind must leave nothing behind, so that bound() and the empty mesh agree.
  for (const HeroRig* rig : {&none, &zero_height, &flat_region, &outside}) {
    EXPECT_FALSE(rig->bound());
    EXPECT_TRUE(rig->points.empty());
    EXPECT_EQ(rig->layers, nullptr);
  }
  // Ticking, acting and drawing an unbound figure does nothing.
  none.tick(0.1, 0.1, 1, 0, false);
  EXPECT_FALSE(none.strike(false, false));
}

TEST(HeroRigBind, ARegionOfASheetSamplesOnlyInsideItsRegion) {
  HeroRig rig;
  ASSERT_TRUE(rig.bind("lyra", banded(400, 200), Rect2i(200, 0, 100, 200), 261));
  expect_near(rig.extent, Vec2(130.5, 261));
  // The region begins at 200 of 400 pixels and is 100 wide, hence an offset of 0.5 and a ratio of
  // 0.25.
  EXPECT_EQ(rig.texture_offset(), Vec2(0.5, 0.0));
  EXPECT_EQ(rig.texture_ratio(), Vec2(0.25, 1.0));
  // The bounds start inverted so that the first coordinate replaces them.
  double lo_x = 1, hi_x = 0, lo_y = 1, hi_y = 0;
  for (const Vec2 t : rig.uv) {
    lo_x = std::min(lo_x, t.x);
    hi_x = std::max(hi_x, t.x);
    lo_y = std::min(lo_y, t.y);
    hi_y = std::max(hi_y, t.y);
  }
  // Coordinates stop 0.003 of the region short of its edges, here 0.50075 to 0.74925 across. This
  // keeps the mesh from reaching the neighbouring picture on the sheet.
  EXPECT_NEAR(lo_x, 0.5 + 0.003 * 0.25, EPS);
  EXPECT_NEAR(hi_x, 0.5 + 0.997 * 0.25, EPS);
  EXPECT_NEAR(lo_y, 0.003, EPS);
  EXPECT_NEAR(hi_y, 0.997, EPS);
}

// Weights of every vertex sum to 1, within the link cap, and the rows at the
// feet belong to the soles alone.
void expect_skin(const HeroRig& rig, int cap, double soles_from) {
  for (int v = 0; v < HeroRig::VERTEX_COUNT; ++v) {
    const int links = rig.skin.link_count(v);
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // statement.
    ASSERT_GE(links, 1);
    ASSERT_LE(links, cap);
    double sum = 0.0;
    for (int l = 0; l < links; ++l) {
      sum += rig.skin.link_weight(v, l);
      if (l > 0) {
        // Links are stored from the heaviest to the lightest, so the first one is the strongest.
        EXPECT_LE(rig.skin.link_weight(v, l), rig.skin.link_weight(v, l - 1));
      }
      if (rig.skin.rest(v).y >= soles_from) {
        // Joints 9 and 12 are the soles. A link to another joint down here would let the feet
        // slide when the body moves.
        const int joint = rig.skin.link_joint(v, l);
        EXPECT_TRUE(joint == 9 || joint == 12) << "vertex " << v << " joint " << joint;
      }
    }
    EXPECT_NEAR(sum, 1.0, 1e-9);
  }
}

TEST(HeroRigBind, LayeredSkinKeepsEightLinksAndLeavesTheArmsToThePieces) {
  for (const std::string_view hero : {"ignis", "aurea", "volt", "bran", "selene"}) {
    HeroRig rig;
    // The full picture is given as an explicit region because this form of bind also takes the
    // performer.
    ASSERT_TRUE(rig.bind(hero, banded(200, 300), Rect2i(0, 0, 200, 300), 261, empty_performer()));
    ASSERT_TRUE(rig.layered());
    expect_skin(rig, 8, 261);
    for (int v = 0; v < HeroRig::VERTEX_COUNT; ++v) {
      for (int l = 0; l < rig.skin.link_count(v); ++l) {
        const int joint = rig.skin.link_joint(v, l);
        // The body mesh must not follow the arm joints 3 to 6 or the prop joint 14, since separate
        // pieces draw those and the body would stretch after them. Joints 18 and 19 are allowed
        // for aurea alone, and joint 15 for volt alone.
        EXPECT_TRUE(joint != 3 && joint != 4 && joint != 5 && joint != 6 && joint != 14) << hero;
        if (hero != "aurea") {
          EXPECT_TRUE(joint != 18 && joint != 19) << hero;
        }
        if (hero != "volt") {
          EXPECT_NE(joint, 15) << hero;
        }
      }
    }
  }
}

TEST(HeroRigBind, PlainSkinKeepsFourLinks) {
  // The plain rule allows half as many links, and its sole zone begins higher, at 257 instead of
  // 261.
  auto rig = bound_rig("kage");
  EXPECT_FALSE(rig->layered());
  expect_skin(*rig, 4, 257);
}

TEST(HeroRigBind, AnUnknownHeroStandsOnTheIgnisRowWithThePlainRule) {
  HeroRig rig;
  ASSERT_TRUE(rig.bind("nobody", banded(200, 300), Rect2i(0, 0, 200, 300), 261, empty_performer()));
  // A performer was passed in, yet the unknown hero has no layered kind, so the plain rule still
  // applies.
  EXPECT_FALSE(rig.layered());
  EXPECT_EQ(rig.marks, HeroRig::MARKS.row("ignis"));
  EXPECT_EQ(FigurePerformers::kind("nobody"), FigurePerformers::Kind::none);
  expect_skin(rig, 4, 257);
  // Thighs and knees come from the body model, not the row.
  EXPECT_EQ(rig.base[7], Vec2(122, HeroRig::belt("nobody") + 9));
  EXPECT_NE(rig.base[8], Vec2());
}

TEST(HeroRigBind, BranPestAndVladCarryThePropOnTheBackHand) {
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    HeroRig rig;
    ASSERT_TRUE(rig.bind(hero, banded(200, 300), 261));
    const bool back = hero == "bran" || hero == "pest" || hero == "vlad";
    // Joint 14 hangs from joint 4 for these three heroes and from joint 6 for the others. The
    // parents table and the node tree are both checked, because they must name the same parent.
    EXPECT_EQ(rig.parents[14], back ? 4 : 6) << hero;
    EXPECT_EQ(rig.nodes.parent(14), back ? 4 : 6) << hero;
  }
}

TEST(HeroRigBind, RestPoseFollowsTheJointRowAndBelt) {
  HeroRig rig;
  ASSERT_TRUE(rig.bind("bran", banded(200, 300), 261));
  EXPECT_EQ(rig.base[0], Vec2(151, 163));
  EXPECT_EQ(rig.base[1], Vec2(151, 106));
  EXPECT_EQ(rig.base[2], Vec2(160, 44));
  // The joint lies 55% of the way between two marks and is then lowered by 12: x is 103 - 31 *
  // 0.55 = 85.95 and y is 106 + 23 * 0.55 + 12 = 130.65.
  expect_near(rig.base[3], Vec2(103, 106).lerp(Vec2(72, 129), 0.55) + Vec2(0, 12));
  // The other arm is built the same way but lowered by 13, giving (227.1, 158.05).
  expect_near(rig.base[5], Vec2(193, 106).lerp(Vec2(255, 177), 0.55) + Vec2(0, 13));
  EXPECT_EQ(rig.base[14], Vec2(54, 211));
  EXPECT_EQ(rig.base[16], Vec2(106, 98));
  EXPECT_EQ(rig.base[17], Vec2(194, 98));
  EXPECT_EQ(rig.nodes.joint_count(), 20);
  EXPECT_EQ(rig.nodes.name(13), "Cloth");
}

TEST(HeroRigMarks, EveryHeroHasARowWithinTheTabledRanges) {
  struct Range {
    double lo, hi;
  };
  // One range per column, in the order of a row's values. A new hero whose marks fall outside them
  // needs the range widened here.
  constexpr Range RANGES[13] = {{132, 191}, {27, 94},  {43, 139},  {87, 224}, {204, 268}, {46, 215}, {33, 112},
                                {286, 295}, {184, 222}, {265, 296}, {41, 287}, {34, 212}, {0.6, 1.62}};
  std::set<std::string_view> seen;
  for (const auto& entry : HeroRig::MARKS.entries) {
    seen.insert(entry.hero);
    for (size_t i = 0; i < 13; ++i) {
      EXPECT_GE(entry.values[i], RANGES[i].lo) << entry.hero << " column " << i;
      EXPECT_LE(entry.values[i], RANGES[i].hi) << entry.hero << " column " << i;
    }
  }
  // Looking for the names in the table itself matters, because row() answers an unknown hero with
  // the ignis row and would hide a missing entry.
  for (const std::string_view hero : GameDatabase::HERO_ORDER) EXPECT_TRUE(seen.count(hero)) << hero;
}

TEST(HeroRigMarks, SheetHeroesKeepTheirHeadsAboveTheirFaces) {
  const std::pair<std::string_view, Vec2> FACES[] = {
      {"lyra", {146.5, 56.5}}, {"orin", {162.9, 61.3}}, {"saira", {132.4, 59.5}}, {"bran", {148.8, 65.8}},
      {"nima", {150.6, 69.8}}, {"eid", {131.3, 65.2}},  {"solan", {162, 47}},     {"vesna", {154, 47}},
      {"nyxar", {151, 47}}};
  for (const auto& [hero, face] : FACES) {
    const auto& row = HeroRig::MARKS.row(hero);
    // Here y grows downwards, so a positive difference puts the head mark above the face. For
    // orin, with a face at 61.3, the mark must lie between 26.3 and 46.3.
    const double above = face.y - row[HeroRig::HEAD_Y];
    EXPECT_GE(above, 15) << hero;
    EXPECT_LE(above, 35) << hero;
    EXPECT_LE(std::abs(row[HeroRig::HEAD_X] - face.x), 12) << hero;
  }
}

TEST(HeroRigBind, ClipsFollowTheCoilPeak) {
  auto rig = bound_rig("ignis");
  // The coil key follows the hero's peak within limits: a peak of 0.5 gives 0.325, one of 0.4 is
  // raised from 0.26 to 0.3, and one of 0.8 is cut from 0.52 to 0.49. The upper limit keeps it
  // ahead of the key at 0.65.
  const double c = std::clamp(0.65 * rig->route.column(DuelMotion::COIL_PEAK), 0.3, 0.49);
  // The number is the side to which the clip coils. It is opposite for the two attacks and for the
  // two spells, so alternating strikes mirror each other.
  for (const auto& [name, d] : {std::pair{"attack_a", -1.0}, {"attack_b", 1.0}, {"spell", 1.0},
                                 {"spell_b", -1.0}, {"ultimate", -1.0}}) {
    const auto* clip = rig->player.clip(name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_EQ(clip->keys.size(), 9u);
    EXPECT_DOUBLE_EQ(clip->keys[2].time, c);
    EXPECT_EQ(clip->keys[2].value, Vec2(-0.52, d));
    EXPECT_EQ(clip->keys[4].time, 0.65);
    // The second component changes sign against the coil: attack_a goes from -1 at the coil to
    // 0.46 here.
    EXPECT_EQ(clip->keys[4].value, Vec2(1.0, -0.46 * d));
  }
}

}  // namespace
}  // namespace velkor
