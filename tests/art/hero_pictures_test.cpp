// The hero pictures the art build rendered, checked against the figure data
// they are drawn to: every joint mark the rig fits to a picture (head,
// wrists, soles, prop tip) lands on paint, every piece a performer cuts out
// holds paint and no joint of the standing body, the faces of the sheet
// heroes fall inside their portrait squares, and every familiar cell holds a
// creature. The checks are coarse (alpha samples), never pixel equality.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "art/art_test_support.h"
#include "catalog/game_database.h"
#include "kit/asset_loader.h"

namespace velkor {
namespace {

using engine::Image;
using engine::Vec2;

// The hero's picture as the figure code sees it: its own file, or its
// region of a sheet.
Image hero_picture(std::string_view hero) {
  if (const auto region = AssetLoader::atlas_figure(hero)) {
    const std::string sheet(std::find(AssetLoader::CHAMPIONS.begin(), AssetLoader::CHAMPIONS.end(), hero) !=
                                    AssetLoader::CHAMPIONS.end()
                                ? AssetLoader::CHAMPION_ATLAS
                                : AssetLoader::ADEPT_SHEET);
    const Image whole = art_test::rendered(sheet);
    if (whole.is_empty()) return {};
    const engine::Vec2i at = region->position;
    const engine::Vec2i size = region->size;
    Image part(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) part.set_pixel(x, y, whole.pixel(at.x + x, at.y + y));
    }
    return part;
  }
  return art_test::rendered("assets/heroes/hero_" + std::to_string(AssetLoader::HERO_ART_INDEX.at(std::string(hero))) + ".png");
}

// Alpha at an art point of the 300 x 300 square stretched over the picture.
float alpha_at(const Image& picture, Vec2 art) {
  const int x = std::clamp(static_cast<int>(art.x / 300.0 * picture.width()), 0, picture.width() - 1);
  const int y = std::clamp(static_cast<int>(art.y / 300.0 * picture.height()), 0, picture.height() - 1);
  return picture.pixel(x, y).a;
}

bool inside(const FigurePerformer::Contour& c, Vec2 p) {
  bool in = false;
  const size_t n = c.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a(c[2 * i], c[2 * i + 1]);
    const Vec2 b(c[2 * j], c[2 * j + 1]);
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The share of the contour's interior, sampled every art unit, that is painted.
double painted_share(const Image& picture, const FigurePerformer::Contour& c) {
  int samples = 0;
  int painted = 0;
  for (double y = 0.5; y < 300.0; y += 1.0) {
    for (double x = 0.5; x < 300.0; x += 1.0) {
      if (!inside(c, Vec2(x, y))) continue;
      ++samples;
      if (alpha_at(picture, Vec2(x, y)) > 0.5f) ++painted;
    }
  }
  return samples == 0 ? 0.0 : static_cast<double>(painted) / samples;
}

bool holds(const engine::Rect2i& r, engine::Vec2i p) {
  return p.x >= r.position.x && p.x < r.position.x + r.size.x && p.y >= r.position.y && p.y < r.position.y + r.size.y;
}

struct Mark {
  const char* name;
  HeroRig::Mark x;
  HeroRig::Mark y;
};
constexpr std::array<Mark, 6> MARKS = {{{"head", HeroRig::HEAD_X, HeroRig::HEAD_Y},
                                        {"back wrist", HeroRig::BACK_WRIST_X, HeroRig::BACK_WRIST_Y},
                                        {"front wrist", HeroRig::FRONT_WRIST_X, HeroRig::FRONT_WRIST_Y},
                                        {"back sole", HeroRig::BACK_SOLE_X, HeroRig::BACK_SOLE_Y},
                                        {"front sole", HeroRig::FRONT_SOLE_X, HeroRig::FRONT_SOLE_Y},
                                        {"prop tip", HeroRig::PROP_X, HeroRig::PROP_Y}}};

TEST(HeroPictures, EveryJointMarkLandsOnPaint) {
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    const Image picture = hero_picture(hero);
    ASSERT_FALSE(picture.is_empty()) << hero;
    const HeroRig::MarkRow& row = HeroRig::MARKS.row(hero);
    for (const Mark& mark : MARKS) {
      EXPECT_GT(alpha_at(picture, Vec2(row[mark.x], row[mark.y])), 0.9f) << hero << ": " << mark.name;
    }
  }
}

TEST(HeroPictures, StandOnTheirFeetAndAreNeverTrimmed) {
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    const Image picture = hero_picture(hero);
    ASSERT_FALSE(picture.is_empty()) << hero;
    int lowest = 0;
    bool edge = false;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y).a <= 0.05f) continue;
        lowest = y;
        edge = edge || x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
      }
    }
    EXPECT_FALSE(edge) << hero << " touches the edge of its picture";
    const double feet = lowest * 300.0 / picture.height();
    EXPECT_GE(feet, 286.0) << hero;
    EXPECT_LE(feet, 299.0) << hero;
  }
}

// A cut piece carries paint; a patch is cloth to be copied, so it is mostly
// painted; no cut piece or eraser swallows the head or a sole, which stay
// with the body.
TEST(HeroPictures, CutPiecesHoldTheirOwnPart) {
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    const auto performer = FigurePerformers::make(hero);
    if (!performer) continue;
    const Image picture = hero_picture(hero);
    ASSERT_FALSE(picture.is_empty()) << hero;
    const HeroRig::MarkRow& row = HeroRig::MARKS.row(hero);
    for (const auto& [name, contour] : performer->parts(hero)) {
      if (name.front() != '-') {  // an eraser only takes away
        const double share = painted_share(picture, contour);
        EXPECT_GE(share, name.front() == '+' ? 0.6 : 0.1) << hero << " / " << name;
      }
      if (name.front() == '+') continue;
      for (const Mark& mark : {MARKS[0], MARKS[3], MARKS[4]}) {
        EXPECT_FALSE(inside(contour, Vec2(row[mark.x], row[mark.y]))) << hero << " / " << name << " holds the " << mark.name;
      }
    }
  }
}

// The sheets' portraits are squares cut around the faces: the face must be
// painted and inside its square.
TEST(HeroPictures, SheetFacesSitInTheirPortraitSquares) {
  for (size_t i = 0; i < AssetLoader::ADEPTS.size(); ++i) {
    const std::string_view hero = AssetLoader::ADEPTS[i];
    const Image sheet = art_test::rendered(std::string(AssetLoader::ADEPT_SHEET));
    ASSERT_FALSE(sheet.is_empty());
    const engine::Vec2i face = AssetLoader::FACES[i];
    EXPECT_GT(sheet.pixel(face.x, face.y).a, 0.9f) << hero;
    const auto square = AssetLoader::atlas_portrait(hero);
    ASSERT_TRUE(square.has_value()) << hero;
    EXPECT_TRUE(holds(*square, face)) << hero;
  }
  const Image champions = art_test::rendered(std::string(AssetLoader::CHAMPION_ATLAS));
  ASSERT_FALSE(champions.is_empty());
  for (const std::string_view hero : AssetLoader::CHAMPIONS) {
    const auto figure = AssetLoader::atlas_figure(hero);
    const auto square = AssetLoader::atlas_portrait(hero);
    ASSERT_TRUE(figure && square) << hero;
    const HeroRig::MarkRow& row = HeroRig::MARKS.row(hero);
    // the face: a little below the head mark
    const engine::Vec2i face(
        figure->position.x + static_cast<int>(row[HeroRig::HEAD_X] / 300.0 * figure->size.x),
        figure->position.y + static_cast<int>((row[HeroRig::HEAD_Y] + 18.0) / 300.0 * figure->size.y));
    EXPECT_GT(champions.pixel(face.x, face.y).a, 0.9f) << hero;
    EXPECT_TRUE(holds(*square, face)) << hero;
  }
}

TEST(HeroPictures, PortraitsAreOpaqueSquares) {
  for (const auto& [hero, number] : AssetLoader::HERO_ART_INDEX) {
    const Image portrait = art_test::rendered("assets/portraits/hero_" + std::to_string(number) + ".png");
    ASSERT_FALSE(portrait.is_empty()) << hero;
    EXPECT_EQ(portrait.width(), portrait.height()) << hero;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{511, 0}, std::pair{256, 256}, std::pair{0, 511}}) {
      EXPECT_GT(portrait.pixel(x, y).a, 0.99f) << hero << " at " << x << "," << y;
    }
  }
}

// Each cell of the familiar sheets holds a creature with a clear gutter
// around it; the three heroes with their own pictures leave theirs empty.
TEST(HeroPictures, FamiliarCellsHoldACreatureInsideTheirGutters) {
  for (size_t position = 0; position < GameDatabase::HERO_ORDER.size(); ++position) {
    const std::string_view hero = GameDatabase::HERO_ORDER[position];
    const Image sheet = art_test::rendered("assets/heroes/friends" + std::to_string(position / 9) + "130.png");
    ASSERT_FALSE(sheet.is_empty()) << hero;
    const int x0 = static_cast<int>(position % 3) * 418 + 1;
    const int y0 = static_cast<int>((position % 9) / 3) * 418 + 1;
    int painted = 0;
    for (int y = y0; y < y0 + 416; y += 4) {
      for (int x = x0; x < x0 + 416; x += 4) painted += sheet.pixel(x, y).a > 0.5f ? 1 : 0;
    }
    const bool own = AssetLoader::HERO_ART_INDEX.contains(std::string(hero)) &&
                     (hero == "selene" || hero == "ragnar" || hero == "iskra");
    if (own) {
      EXPECT_EQ(painted, 0) << hero;
      const Image picture = art_test::rendered(
          "assets/heroes/familiar_" + std::to_string(AssetLoader::HERO_ART_INDEX.at(std::string(hero))) + ".png");
      ASSERT_FALSE(picture.is_empty()) << hero;
      EXPECT_GT(picture.pixel(208, 260).a + picture.pixel(208, 230).a, 0.5f) << hero;
    } else {
      EXPECT_GT(painted, 400) << hero << " has an empty familiar cell";
    }
    for (int k = 0; k < 416; k += 8) {  // the gutter column and row before the cell
      EXPECT_EQ(sheet.pixel(x0 - 1, y0 + k).a, 0.0f) << hero;
      EXPECT_EQ(sheet.pixel(x0 + k, y0 - 1).a, 0.0f) << hero;
    }
  }
}

}  // namespace
}  // namespace velkor
