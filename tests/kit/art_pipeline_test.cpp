/*
 * Checks picture clean-up steps on small images painted in the tests, often with one shape exactly
 * at a limit and a twin one pixel or one alpha step past it. The clean-up, removal and fitting
 * steps change the image they are given, while trimming, portraits and keyed cut-outs return a new
 * one whose coordinates are shifted by the crop. The checks mostly read single alpha values, where
 * 0 means removed. The fixture at the end reads source files from a resource folder filled by the
 * test itself.
 */
#include "kit/art_pipeline.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "kit/temp_resources.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Image;
using engine::Rect2i;

// Takes channels as 0 to 255 so the tests can state limits in byte steps. The expectations need
// the bytes to survive the trip through float: an alpha of 16 must read back as 16.
Color rgb(int r, int g, int b, int a = 255) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

// pixel_rgba packs red into the highest byte and alpha into the lowest (opaque red is 0xff0000ff),
// so the mask leaves alpha alone.
uint8_t alpha(const Image& image, int x, int y) { return static_cast<uint8_t>(image.pixel_rgba(x, y) & 0xff); }

int visible_count(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += alpha(image, x, y) > 0;
  }
  return count;
}

// A horizontal run of `length` pixels from (x, y): a component of that size.
void run(Image& image, int x, int y, int length, Color color) { image.fill_rect(Rect2i(x, y, length, 1), color); }

// The border backdrop has 10 x 21 = 210 pixels and must survive because three of the four corners
// are clear, which marks the painting as already cut out. The alphas 15 and 16 are neighbours on
// either side of the faintness limit.
TEST(ArtPipeline, HeroWithClearCornersKeepsItsBackdropAndLosesOnlyFaintPixelsAndSpecks) {
  Image hero(64, 64, Color::transparent());
  hero.fill_rect(Rect2i(0, 20, 10, 21), rgb(30, 30, 30));  // an opaque backdrop touching the border
  hero.fill_rect(Rect2i(20, 10, 30, 40), rgb(200, 80, 40, 16));
  hero.set_pixel(60, 5, rgb(255, 255, 255, 15));  // faint
  run(hero, 2, 60, 40, rgb(200, 200, 200));        // a 40-pixel speck
  hero.set_pixel(63, 63, rgb(255, 0, 0));           // one opaque corner: three stay clear
  ArtPipeline::clean_hero(hero);
  EXPECT_EQ(alpha(hero, 0, 20), 255) << "the backdrop stays";
  EXPECT_EQ(alpha(hero, 25, 20), 16) << "alpha 16 stays";
  EXPECT_EQ(alpha(hero, 60, 5), 0);
  EXPECT_EQ(alpha(hero, 10, 60), 0);
  EXPECT_EQ(alpha(hero, 63, 63), 0) << "a lone pixel is a small component";
}

// Here all four corners are opaque, so the backdrop is taken away. The exact count of 32 x 48 =
// 1536 shows both that no half-softened rim is left around the figure and that the figure lost
// nothing.
TEST(ArtPipeline, HeroOnAPlainBackdropLosesIt) {
  Image hero(64, 64, rgb(240, 240, 240));
  hero.fill_rect(Rect2i(16, 8, 32, 48), rgb(150, 20, 20));
  ArtPipeline::clean_hero(hero);
  EXPECT_EQ(alpha(hero, 0, 0), 0);
  EXPECT_EQ(alpha(hero, 5, 40), 0);
  EXPECT_EQ(alpha(hero, 30, 30), 255);
  EXPECT_EQ(visible_count(hero), 32 * 48);
}

// The tolerance t is 19/255 and 2t is 38/255. The pale test pixels differ from white only in blue,
// so their distances are easy to read: 236 is 19 steps away and joins the hole, 225 is 30 away and
// may be softened, 205 is 50 away and is left alone.
TEST(ArtPipeline, BackgroundFloodsFromTheBorderWithItsToleranceAndTheNearBlackRule) {
  Image image(40, 40, rgb(255, 255, 255));
  image.fill_rect(Rect2i(15, 15, 12, 12), rgb(200, 30, 30));  // the figure
  image.set_pixel(20, 20, rgb(10, 10, 10));                      // dark inside the figure
  run(image, 0, 30, 16, rgb(10, 10, 10));                        // a dark shadow reaching the border
  image.set_pixel(30, 30, rgb(10, 10, 10));                      // a dark speck in the backdrop
  image.set_pixel(5, 5, rgb(255, 255, 236));                     // exactly at the tolerance
  // Of these nine pixels only the middle one, (5, 11), has no cleared neighbour. It keeps its
  // alpha of 255, so softening must look at the flooded hole and not at pixels it has just
  // softened.
  image.fill_rect(Rect2i(4, 10, 3, 3), rgb(255, 255, 225));      // between t and 2t: softened where it borders the hole
  image.set_pixel(34, 10, rgb(255, 255, 225, 5));                // faint and near the backdrop
  image.set_pixel(34, 20, rgb(255, 255, 205));                   // 2t away or more: left as it is
  // Derived from the same 236 as the pixel at (5, 5); change both together or that pixel no longer
  // sits on the limit.
  const double tolerance = 1.0 - 236 / 255.0;

  ArtPipeline::remove_connected_background(image, tolerance);
  EXPECT_EQ(alpha(image, 0, 0), 0);
  EXPECT_EQ(alpha(image, 5, 5), 0) << "a distance of exactly t joins";
  EXPECT_EQ(alpha(image, 3, 30), 0) << "near-black joins whatever its colour";
  EXPECT_EQ(alpha(image, 30, 30), 0) << "near-black reached through the backdrop";
  EXPECT_EQ(alpha(image, 20, 20), 255) << "dark inside the figure is not reached";
  EXPECT_EQ(alpha(image, 18, 18), 255);
  EXPECT_EQ(alpha(image, 15, 15), 255) << "the figure's colour is far from the backdrop: not softened";
  EXPECT_EQ(alpha(image, 4, 10), 114) << "an opaque edge pixel is softened to 114";
  EXPECT_EQ(alpha(image, 5, 11), 255) << "softening does not spread inward";
  EXPECT_EQ(alpha(image, 34, 10), 16) << "a faint edge pixel is raised to 16";
  EXPECT_EQ(alpha(image, 34, 20), 255);
}

TEST(ArtPipeline, ComponentSizesAtTheirLimits) {
  // Ratios of 0 leave the floors: 60 for small components, 80 for specks, 48 for islands.
  Image parts(200, 20, Color::transparent());
  // The runs lie two rows apart, so a blank row keeps them from joining into one larger component,
  // even diagonally.
  run(parts, 0, 0, 60, rgb(90, 90, 200));
  run(parts, 0, 2, 59, rgb(90, 90, 200));
  ArtPipeline::remove_small_components(parts, 0.0);
  EXPECT_EQ(alpha(parts, 0, 0), 255) << "exactly the minimum stays";
  EXPECT_EQ(alpha(parts, 0, 2), 0);

  Image specks(200, 20, Color::transparent());
  run(specks, 0, 0, 80, rgb(240, 240, 235));
  run(specks, 0, 2, 81, rgb(240, 240, 235));
  run(specks, 0, 4, 80, rgb(240, 60, 60));  // saturated
  // These two runs touch and form one component of 80 pixels, small enough to go. Its mean
  // brightness is (255 + 60) / 2 = 157.5, about 0.62 of full and below the 0.72 passed in, so the
  // white half stays too.
  run(specks, 0, 6, 40, rgb(255, 255, 255));
  run(specks, 40, 6, 40, rgb(60, 60, 60));  // mean too dark
  ArtPipeline::remove_white_specks(specks, 0.0, 0.72, 0.22);
  EXPECT_EQ(alpha(specks, 0, 0), 0) << "a speck of exactly the largest size goes";
  EXPECT_EQ(alpha(specks, 0, 2), 255);
  EXPECT_EQ(alpha(specks, 0, 4), 255);
  EXPECT_EQ(alpha(specks, 0, 6), 255) << "the component's mean decides, not its pixels";

  Image figure(120, 20, Color::transparent());
  // The white runs are enclosed by the red figure and belong to the same opaque shape, so an
  // island has to be measured by its white pixels alone: 48 go, 49 stay.
  figure.fill_rect(Rect2i(0, 0, 120, 9), rgb(150, 40, 40));
  run(figure, 5, 2, 48, rgb(250, 250, 250));
  run(figure, 5, 5, 49, rgb(250, 250, 250));
  ArtPipeline::remove_white_islands(figure, 0.0, 0.8, 0.16);
  EXPECT_EQ(alpha(figure, 5, 2), 0) << "an island of exactly the largest size goes";
  EXPECT_EQ(alpha(figure, 5, 5), 255);
  EXPECT_EQ(alpha(figure, 0, 0), 255) << "only white pixels go";
}

TEST(ArtPipeline, TrimAndFit) {
  const Image empty(10, 10, Color::transparent());
  EXPECT_EQ(ArtPipeline::trim_transparent(empty), empty) << "nothing visible: the image itself";

  Image image(50, 40, Color::transparent());
  image.fill_rect(Rect2i(20, 3, 5, 6), rgb(10, 200, 10));
  // The visible box spans x 20 to 25 and y 3 to 9, ends excluded. A margin of 4 gives x 16 to 29
  // and y -1 to 13, and the top is clamped to 0, so the figure starts at (4, 3) in the result.
  const Image trimmed = ArtPipeline::trim_transparent(image, 4);
  EXPECT_EQ(trimmed.size(), engine::Vec2i(13, 13)) << "left 16, top clamped to 0, right 29, bottom 13";
  EXPECT_EQ(alpha(trimmed, 4, 3), 255);
  EXPECT_EQ(alpha(trimmed, 3, 3), 0);
  EXPECT_EQ(alpha(image, 20, 3), 255) << "the source is unchanged";

  struct Case {
    int w, h, max_w, max_h;
    engine::Vec2i want;
  };
  // In order: a shrink by a mere 0.999 is skipped, the tighter side sets the scale, a smaller
  // picture is not enlarged, 10 rows at 0.3 become 3, and a single row at 0.5 stays 1 instead of
  // vanishing.
  for (const Case c : {Case{1000, 1000, 999, 999, {1000, 1000}}, Case{1000, 500, 500, 500, {500, 250}},
                       Case{100, 80, 400, 400, {100, 80}}, Case{3000, 10, 900, 900, {900, 3}},
                       Case{2000, 1, 1000, 1000, {1000, 1}}}) {
    Image fitted(c.w, c.h, rgb(1, 2, 3));
    ArtPipeline::fit_max(fitted, c.max_w, c.max_h);
    EXPECT_EQ(fitted.size(), c.want) << c.w << "x" << c.h << " into " << c.max_w << "x" << c.max_h;
  }
  Image nothing;
  ArtPipeline::fit_max(nothing, 10, 10);
  EXPECT_TRUE(nothing.is_empty());
}

TEST(ArtPipeline, PortraitCropsTheTopCentreIntoAFeatheredCircle) {
  EXPECT_TRUE(ArtPipeline::make_portrait(Image(1024, 1024, Color::transparent())).is_empty());
  EXPECT_TRUE(ArtPipeline::make_portrait(Image()).is_empty());
  EXPECT_TRUE(ArtPipeline::make_portrait(Image(1, 1, rgb(9, 9, 9))).is_empty()) << "no crop side left";

  Image hero(1024, 1024, rgb(0, 0, 255));
  // The red square is exactly the area the portrait should take: centred across, (1024 - 645) / 2
  // rounded down to 189, and starting 35 rows from the top. A crop that strayed would bring blue
  // into the result.
  hero.fill_rect(Rect2i(189, 35, 645, 645), rgb(255, 0, 0));  // the crop
  const Image portrait = ArtPipeline::make_portrait(hero, 512);
  ASSERT_EQ(portrait.size(), engine::Vec2i(512, 512));
  EXPECT_EQ(portrait.pixel_rgba(256, 256), 0xff0000ffu);
  // The shift drops alpha, so this looks at colour alone, whatever the feathering does near the
  // rim.
  EXPECT_EQ(portrait.pixel_rgba(256, 20) >> 8, 0xff0000u) << "the crop's top edge region is red too";
  EXPECT_EQ(alpha(portrait, 0, 0), 0) << "outside the circle";
  EXPECT_EQ(alpha(portrait, 256, 256), 255);
  // Only a value strictly between the ends is asked for, which leaves the exact curve of the
  // feather open.
  const int feathered = alpha(portrait, 506, 256);  // 250.5 from the centre, inside the 9.2 px band
  EXPECT_GT(feathered, 0);
  EXPECT_LT(feathered, 255);
}

TEST(ArtPipeline, KeyedCutOutFillsFromEachSeedByItsOwnColour) {
  Image art(40, 30, rgb(0, 0, 0));
  // This corner is 100 away from black, inside the limit of 110, so the fill from a black corner
  // takes it. Had it started a fill of its own, the (200, 0, 0) block, only 100 away from it,
  // would be lost as well.
  art.set_pixel(39, 0, rgb(100, 0, 0));                // cleared by the first fill, so it starts none
  art.fill_rect(Rect2i(30, 0, 9, 1), rgb(100, 0, 0));
  art.fill_rect(Rect2i(30, 1, 10, 3), rgb(200, 0, 0));  // within 110 of (100, 0, 0) only
  run(art, 0, 15, 8, rgb(0, 0, 0));
  // The reds are 0, 40, 80, 120 and 160. Each is 40 from its neighbour, but 120 exceeds 110 when
  // measured from the black seed, so the fill stops at x = 3.
  for (int x = 0; x < 5; ++x) art.set_pixel(x, 29, rgb(x * 40, 0, 0));  // a gradient that drifts away
  art.fill_rect(Rect2i(10, 8, 20, 14), rgb(20, 200, 20));  // the picture
  const Image cut = ArtPipeline::cut_out_keyed(art, false);
  // The crop keeps the gradient's far end (x 3..4, y 29), the red block and the picture.
  ASSERT_FALSE(cut.is_empty());
  EXPECT_EQ(cut.size(), engine::Vec2i(37, 29)) << "x from 3, y from 1";
  EXPECT_EQ(alpha(cut, 30 - 3, 0), 255) << "the block the cleared corner's colour would reach stays";
  EXPECT_EQ(alpha(cut, 0, 28), 255) << "compared with the seed, not the neighbour: 120 stays";
  EXPECT_EQ(alpha(cut, 10 - 3, 8 - 1), 255);
  EXPECT_EQ(alpha(cut, 0, 0), 0);

  Image arch(30, 30, rgb(0, 0, 0));
  arch.fill_rect(Rect2i(5, 2, 20, 26), rgb(20, 180, 20));
  arch.fill_rect(Rect2i(10, 6, 10, 8), rgb(240, 240, 240));  // inside the arch
  // All three channels are off by 40 and this still counts as 40, so the distance is the largest
  // channel difference; a root of squares would give about 69 and miss the limit.
  arch.set_pixel(15, 7, rgb(200, 200, 200));                  // 40 away: keyed with limit 48
  arch.set_pixel(16, 7, rgb(180, 180, 180));                  // 60 away: stays
  const Image framed = ArtPipeline::cut_out_keyed(arch, true);
  ASSERT_EQ(framed.size(), engine::Vec2i(20, 26));
  EXPECT_EQ(alpha(framed, 10 - 5, 10 - 2), 0) << "the arch is cut out";
  EXPECT_EQ(alpha(framed, 15 - 5, 7 - 2), 0);
  EXPECT_EQ(alpha(framed, 16 - 5, 7 - 2), 255);
  EXPECT_EQ(alpha(framed, 0, 0), 255);
  // A cleared pixel keeps a colour beneath its zero alpha, and texture filtering can blend that
  // colour into the edge. Leaving the pale key colour there would show as a light fringe.
  EXPECT_NE(framed.pixel_rgba(10 - 5, 10 - 2) >> 8, 0xf0f0f0u) << "transparent edges take their neighbours' colour";

  EXPECT_TRUE(ArtPipeline::cut_out_keyed(Image(8, 8, rgb(9, 9, 9)), false).is_empty()) << "everything keyed away";
}

class ArtPipelineFiles : public TempResources {};

// A missing file gives an empty image, and the same path works once the file exists, so the miss
// is not remembered here. A file that cannot be decoded also gives an empty image, but with a
// warning that names it.
TEST_F(ArtPipelineFiles, LoadsRawSourcesThroughTheResourceTree) {
  EXPECT_TRUE(ArtPipeline::load_rgba("assets/raw/hero_1.png").is_empty());
  put_png("assets/raw/hero_1.png", Image(3, 2, rgb(1, 2, 3)));
  EXPECT_EQ(ArtPipeline::load_rgba("assets/raw/hero_1.png").size(), engine::Vec2i(3, 2));
  put("assets/raw/hero_2.png", "not a picture");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(ArtPipeline::load_rgba("assets/raw/hero_2.png").is_empty());
  const std::string warning = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("ArtPipeline: cannot load assets/raw/hero_2.png ("), std::string::npos) << warning;
  // A path that climbs out of the resource tree is answered like a missing file.
  EXPECT_TRUE(ArtPipeline::load_rgba("../outside.png").is_empty());
}

}  // namespace
}  // namespace velkor
