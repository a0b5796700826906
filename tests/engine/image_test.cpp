/*
 * Drives Image through its whole life: decoding from bytes, pixel edits, resizing, encoding and
 * saving. The expected values are worked out by hand from tiny pictures, mostly compared as packed
 * RGBA with red in the top byte and alpha in the lowest. The tests share two helpers, one that
 * loads a file and one that paints a 4x4 picture, and keep no state between them. Bad input is
 * expected to give an empty picture or an error code.
 */
#include "engine/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "base/temp_folder.h"

namespace velkor::engine {
namespace {

// Made with Debian's cwebp (-lossless -exact) from a 4x3 picture whose rows
// are red, green, blue, white.
std::string fixture(const char* name) {
  // The path hangs off this source file's own location, so the source tree has to be readable at
  // run time. EXPECT is used because ASSERT needs a function returning void; after a failed read
  // the caller's decoding checks fail too.
  std::string bytes;
  const auto path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
  EXPECT_EQ(FileIO::read(path, 1 << 20, bytes), Error::ok) << path;
  return bytes;
}

// Opaque blue, with a red 2x2 block at the top left and one half-transparent green pixel at (3,
// 3). That pixel makes a round trip prove that alpha survives as well as colour.
Image quarters() {
  Image image(4, 4, Color(0, 0, 1));
  image.fill_rect(Rect2i(0, 0, 2, 2), Color(1, 0, 0, 1));
  image.set_pixel(3, 3, Color(0, 1, 0, 0.5f));
  return image;
}

TEST(Image, DecodesTheWebpFixture) {
  // Starts as a failure, so that ok afterwards proves decode wrote the result.
  Error error = Error::io_failed;
  const Image image = Image::decode(fixture("tiny_lossless.webp"), &error);
  ASSERT_EQ(error, Error::ok);
  ASSERT_EQ(image.size(), Vec2i(4, 3));
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(image.pixel_rgba(0, y), 0xff0000ffu);
    EXPECT_EQ(image.pixel_rgba(1, y), 0x00ff00ffu);
    EXPECT_EQ(image.pixel_rgba(2, y), 0x0000ffffu);
    EXPECT_EQ(image.pixel_rgba(3, y), 0xffffffffu);
  }
}

TEST(Image, PngKeepsEveryPixelAndJpegKeepsTheSize) {
  const Image original = quarters();
  const Image png = Image::decode(original.encode_png());
  EXPECT_EQ(png, original);
  // JPEG is lossy and stores no alpha, so only the size and the rough colour of two corners can be
  // compared.
  const Image jpeg = Image::decode(original.encode_jpeg(95));
  ASSERT_EQ(jpeg.size(), original.size());
  EXPECT_GT(jpeg.pixel(0, 0).r, 0.7f);
  EXPECT_GT(jpeg.pixel(3, 0).b, 0.7f);
}

TEST(Image, BytesThatAreNoPictureDecodeToNothing) {
  const std::string png = quarters().encode_png();
  // Empty, plain text, a PNG cut in half and the bare eight-byte PNG signature: the last two start
  // correctly, so looking at the signature alone would not be enough to reject them.
  for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2),
                                   std::string("\x89PNG\r\n\x1a\n", 8)}) {
    Error error = Error::ok;
    EXPECT_TRUE(Image::decode(bytes, &error).is_empty());
    EXPECT_EQ(error, Error::corrupt_file);
    EXPECT_FALSE(Image::is_picture(bytes));
  }
  EXPECT_TRUE(Image::is_picture(png));
}

TEST(Image, SavesAtomicallyAndReportsAFolderThatIsNotThere) {
  TempFolder folder;
  const Image image = quarters();
  const auto png = folder.path() / "shot.png";
  ASSERT_EQ(image.save_png(png), Error::ok);
  std::string bytes;
  ASSERT_EQ(FileIO::read(png, 1 << 20, bytes), Error::ok);
  EXPECT_EQ(Image::decode(bytes), image);
  // A successful save must leave nothing at the temporary path that belongs to the target.
  EXPECT_FALSE(std::filesystem::exists(FileIO::tmp_path(png)));
  ASSERT_EQ(image.save_jpeg(folder.path() / "shot.jpg", 80), Error::ok);
  EXPECT_NE(image.save_png(folder.path() / "missing" / "shot.png"), Error::ok);
  EXPECT_EQ(Image().save_png(folder.path() / "empty.png"), Error::invalid_data);
}

TEST(Image, PixelOperationsStayInsideThePicture) {
  Image image(3, 2);
  image.set_pixel(-1, 0, Color::white());
  image.set_pixel(3, 0, Color::white());
  EXPECT_EQ(image.pixel_rgba(5, 5), 0u);
  // Columns 1 to 10 and rows -5 to 0 are asked for; clipped to the 3x2 picture, that leaves (1, 0)
  // and (2, 0), so row 1 stays empty.
  image.fill_rect(Rect2i(1, -5, 10, 6), Color(1, 0, 0));
  EXPECT_EQ(image.pixel_rgba(0, 0), 0u);
  EXPECT_EQ(image.pixel_rgba(1, 0), 0xff0000ffu);
  EXPECT_EQ(image.pixel_rgba(1, 1), 0u);

  // The 10x10 request shrinks to the 3x3 that remains from (1, 1). Crop pixel (1, 1) is therefore
  // source (2, 2), which is blue.
  const Image crop = quarters().cropped(Rect2i(1, 1, 10, 10));
  EXPECT_EQ(crop.size(), Vec2i(3, 3));
  EXPECT_EQ(crop.pixel_rgba(0, 0), 0xff0000ffu);
  EXPECT_EQ(crop.pixel_rgba(1, 1), 0x0000ffffu);

  Image target(4, 4);
  // Each source pixel lands one to the left and two down: source column 0 falls off the left edge,
  // and source rows 2 and 3 fall off the bottom.
  target.blit(quarters(), Rect2i(0, 0, 4, 4), Vec2i(-1, 2));
  EXPECT_EQ(target.pixel_rgba(0, 2), 0xff0000ffu);  // source (1, 0)
  EXPECT_EQ(target.pixel_rgba(2, 3), 0x0000ffffu);  // source (3, 1)
  EXPECT_EQ(target.pixel_rgba(0, 1), 0u);
}

TEST(Image, BlendingDrawsOverWithAlpha) {
  Image base(1, 1, Color(0, 0, 1, 1));
  base.blend(Image(1, 1, Color(1, 0, 0, 0.5f)), Vec2i());
  const Color c = base.pixel(0, 0);
  // Half of red over blue leaves half of each. The tolerance is there because 0.5 has no exact
  // eight-bit value: 128 / 255 is about 0.502.
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0.5f, 0.01f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST(Image, BleedingGivesEmptyNeighboursTheVisibleColour) {
  Image image(4, 1);
  image.set_pixel(0, 0, Color(1, 0.5f, 0, 1));
  image.bleed_alpha_edges(2);
  // The colour spreads one pixel per ring while alpha stays 0, so a filter sampling across the
  // edge mixes in orange instead of black.
  EXPECT_EQ(image.pixel_rgba(1, 0), 0xff8000'00u);
  EXPECT_EQ(image.pixel_rgba(2, 0), 0xff8000'00u);
  EXPECT_EQ(image.pixel_rgba(3, 0), 0u);  // beyond the two rings
}

struct ResizeCase {
  Image::Interpolation interpolation;
  Vec2i from;
  Vec2i to;
};

class Resize : public ::testing::TestWithParam<ResizeCase> {};

// Filter weights that did not add up to one, above all at the borders, would shift a flat colour,
// so each output pixel must equal the source exactly.
TEST_P(Resize, KeepsAFlatColourFlat) {
  const ResizeCase& c = GetParam();
  const Image flat(c.from.x, c.from.y, Color(0.2f, 0.6f, 0.8f, 1));
  const Image out = flat.resized(c.to.x, c.to.y, c.interpolation);
  ASSERT_EQ(out.size(), c.to);
  for (int y = 0; y < c.to.y; ++y) {
    for (int x = 0; x < c.to.x; ++x) ASSERT_EQ(out.pixel_rgba(x, y), flat.pixel_rgba(0, 0)) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Resize,
    ::testing::Values(ResizeCase{Image::Interpolation::nearest, {5, 3}, {17, 9}},
                      ResizeCase{Image::Interpolation::bilinear, {16, 16}, {5, 7}},
                      ResizeCase{Image::Interpolation::bilinear, {3, 4}, {30, 41}},
                      ResizeCase{Image::Interpolation::lanczos3, {64, 40}, {9, 13}},
                      ResizeCase{Image::Interpolation::lanczos3, {4, 4}, {33, 21}},
                      ResizeCase{Image::Interpolation::lanczos3, {1, 1}, {3, 2}}));

TEST(Image, ShrinkingAveragesAndTransparencyNeverDarkens) {
  Image checker(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) checker.set_pixel(x, y, (x + y) % 2 ? Color::white() : Color::black());
  }
  for (auto how : {Image::Interpolation::bilinear, Image::Interpolation::lanczos3}) {
    const Color mid = checker.resized(2, 2, how).pixel(0, 0);
    // Each output pixel stands for a 4x4 block of eight white and eight black pixels. The mean is
    // taken of the stored values; averaging in linear light would give about 0.73.
    EXPECT_NEAR(mid.r, 0.5f, 0.06f);
  }
  // White columns beside fully transparent black ones: what stays visible stays white.
  Image stripes(8, 2);
  for (int x = 0; x < 8; x += 2) stripes.fill_rect(Rect2i(x, 0, 1, 2), Color::white());
  for (auto how : {Image::Interpolation::bilinear, Image::Interpolation::lanczos3}) {
    const Image out = stripes.resized(3, 1, how);
    for (int x = 0; x < 3; ++x) {
      const Color c = out.pixel(x, 0);
      ASSERT_GT(c.a, 0.2f);
      // A plain average with the clear columns' black would pull red towards 0.5; it stays near 1
      // only when colours are weighted by their alpha.
      EXPECT_GT(c.r, 0.95f) << x;
    }
  }
}

TEST(Image, SizesBeyondTheLimitGiveEmptyPictures) {
  EXPECT_TRUE(Image(Image::MAX_SIDE + 1, 4).is_empty());
  EXPECT_TRUE(Image(4, 4).resized(4, Image::MAX_SIDE + 1).is_empty());
  EXPECT_TRUE(Image(2, 2).resized(0, 3).is_empty());
  // Two by two pixels at four bytes each need 16 bytes, so 15 is one short.
  EXPECT_TRUE(Image::from_rgba(2, 2, std::vector<uint8_t>(15)).is_empty());
}

TEST(Image, HalvingAndTheGlowSprite) {
  // Odd sides round down, 5 to 2 and 3 to 1, but a side of 1 stays 1, so repeated halving never
  // reaches an empty picture.
  EXPECT_EQ(Image(5, 3).halved().size(), Vec2i(2, 1));
  EXPECT_EQ(Image(1, 1).halved().size(), Vec2i(1, 1));
  const Image glow = Image::radial_glow(32);
  EXPECT_EQ(glow.size(), Vec2i(32, 32));
  EXPECT_GT(glow.pixel(16, 16).a, 0.9f);
  // The corner lies about 22 pixels from the centre, beyond the radius of 16, so its alpha is
  // exactly 0.
  EXPECT_EQ(glow.pixel(0, 0).a, 0.0f);
  EXPECT_NEAR(glow.pixel(24, 16).a, 0.25f, 0.05f);  // half way out: (1 - 0.5)^2
}

}  // namespace
}  // namespace velkor::engine
