/*
 * Checks parsing of hex colours, component arithmetic and conversion to bytes.
 */
#include "engine/color.h"

#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

TEST(Color, HtmlNotation) {
  EXPECT_EQ(Color::from_html("#101f35"), Color::hex(0x101f35ff));
  EXPECT_EQ(Color::from_html("FF000080"), Color(1, 0, 0, 128.0f / 255.0f));
  // Only six or eight hex digits pass, with or without the leading mark; the rest yield no value
  // rather than a default colour.
  for (const char* bad : {"", "#", "#12345", "#1234567", "#12345g", "red", "#101f35ff00"}) {
    EXPECT_FALSE(Color::from_html(bad).has_value()) << bad;
  }
}

TEST(Color, ModulateBytesAndOverbrightTints) {
  EXPECT_EQ(Color(1, 0.5f, 0.5f, 1) * Color(0.5f, 1, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.25f, 0.5f));
  const Color bright(1.47f, 1.52f, 1.51f);  // tints above 1 are kept
  EXPECT_FLOAT_EQ(bright.g, 1.52f);
  EXPECT_EQ(bright.r8(), 255);  // and clamp only when turned into bytes
  // 0.5 * 255 = 127.5 rounds up to 128, while -1 clamps to 0.
  EXPECT_EQ(Color(0.5f, 0, -1, 1).r8(), 128);
  EXPECT_EQ(Color(0.5f, 0, -1, 1).b8(), 0);
  EXPECT_EQ(Color::black().lerp(Color::white(), 0.25), Color(0.25f, 0.25f, 0.25f, 1));
}

}  // namespace
}  // namespace velkor::engine
