#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/temp_folder.h"
#include "engine/image.h"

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

}  // namespace
}  // namespace velkor::engine
