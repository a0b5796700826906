#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/temp_folder.h"
#include "engine/image.h"
#include "engine/picture_header.h"

namespace velkor::engine {
namespace {

// Pictures are read only in the formats the game's files come in; a file that
// holds another format the library knows is no picture.
TEST(ImageFormats, OnlyPngJpegAndWebpDecode) {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
  Error error = Error::ok;
  EXPECT_TRUE(Image::decode(svg, &error).is_empty());
  EXPECT_EQ(error, Error::corrupt_file);
  EXPECT_FALSE(Image::is_picture("P3\n1 1\n255\n0 0 0\n"));  // a plain PPM

  TempFolder temp;
  Image picture(4, 3, Color(1, 0, 0, 1));
  for (const auto& [name, saved] : {std::pair{"p.png", picture.save_png(temp.path() / "p.png")},
                                    std::pair{"p.jpg", picture.save_jpeg(temp.path() / "p.jpg")}}) {
    ASSERT_EQ(saved, Error::ok) << name;
    std::ifstream in(temp.path() / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Image read = Image::decode(bytes, &error);
    EXPECT_EQ(error, Error::ok) << name;
    EXPECT_EQ(read.width(), 4) << name;
  }
}

// A cut PNG, or one whose chunk claims more bytes than the file holds, is
// refused before the library reads it (it would read on to the claimed end).
TEST(ImageFormats, ACutPngIsRefusedAtOnce) {
  TempFolder temp;
  ASSERT_EQ(Image(24, 16, Color(0, 1, 0, 1)).save_png(temp.path() / "p.png"), Error::ok);
  std::ifstream in(temp.path() / "p.png", std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(Image::decode(whole).is_empty());
  for (const size_t cut : {whole.size() - 1, whole.size() / 2, size_t{40}, size_t{9}}) {
    Error error = Error::ok;
    EXPECT_TRUE(Image::decode(whole.substr(0, cut), &error).is_empty()) << cut;
    EXPECT_EQ(error, Error::corrupt_file) << cut;
  }
  std::string lying = whole;
  lying[33] = 0x20;  // the first data chunk now claims half a gigabyte
  EXPECT_TRUE(Image::decode(lying).is_empty());
}

// The size a file declares is read before decoding, so a picture too large to
// hold is refused without the decoder allocating for it.
TEST(ImageFormats, DeclaredSizesAreReadAndCapped) {
  TempFolder temp;
  const Image picture(24, 16, Color(0, 0, 1, 1));
  ASSERT_EQ(picture.save_png(temp.path() / "p.png"), Error::ok);
  ASSERT_EQ(picture.save_jpeg(temp.path() / "p.jpg"), Error::ok);
  for (const char* name : {"p.png", "p.jpg"}) {
    std::ifstream in(temp.path() / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto size = PictureHeader::size(bytes);
    ASSERT_TRUE(size.has_value()) << name;
    EXPECT_EQ(size->x, 24) << name;
    EXPECT_EQ(size->y, 16) << name;
  }
  // A PNG that claims 10000 × 10000 pixels (more than the cap) is too large.
  std::ifstream in(temp.path() / "p.png", std::ios::binary);
  std::string huge{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const int at : {16, 20}) {
    huge[at + 2] = 0x27;
    huge[at + 3] = 0x10;
  }
  Error error = Error::ok;
  EXPECT_TRUE(Image::decode(huge, &error).is_empty());
  EXPECT_EQ(error, Error::too_large);
  EXPECT_FALSE(PictureHeader::size("RIFF....WEBPVP8Z").has_value());
}

}  // namespace
}  // namespace velkor::engine
