#include "engine/fake_font.h"

#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

TEST(FakeFont, HasFixedMetricsAndAdvances) {
  const FakeFont font;
  const FontMetrics m = font.metrics(20);
  EXPECT_DOUBLE_EQ(m.ascent, 16.0);
  EXPECT_DOUBLE_EQ(m.descent, 4.0);
  EXPECT_DOUBLE_EQ(m.height, 20.0);
  EXPECT_DOUBLE_EQ(m.line_skip, 24.0);
  // Code points, not bytes: Cyrillic letters advance like Latin ones.
  EXPECT_DOUBLE_EQ(font.measure_line("ab c", 10), 17.5);
  EXPECT_DOUBLE_EQ(font.measure_line("Жё", 10), 10.0);
  EXPECT_DOUBLE_EQ(font.measure_line("a\u00a0b", 10), 12.5);
  EXPECT_DOUBLE_EQ(font.measure_line("a\u2060b\u200b", 10), 10.0);
  EXPECT_DOUBLE_EQ(font.width("ab c", 10), 17.5);
}

TEST(FakeFont, LacksOnlyTheGlyphsATestMarks) {
  FakeFont font;
  EXPECT_TRUE(font.has_glyph(0x1F512));
  font.set_missing({0x1F512});
  EXPECT_FALSE(font.has_glyph(0x1F512));
  EXPECT_TRUE(font.has_glyph(U'✓'));
}

TEST(FakeFont, DrawsBoxesWhereTheGlyphsGo) {
  const FakeFont font;
  const Font::Rendered outlined = font.render_line("a b", 10, 1);
  EXPECT_EQ(outlined.image.size(), Vec2i(15, 12));
  EXPECT_EQ(outlined.origin, Vec2(-1, -9));
  const Font::Rendered r = font.render_line("a b", 10);
  EXPECT_GT(r.image.pixel(2, 5).a, 0.0f);   // inside "a"
  EXPECT_EQ(r.image.pixel(6, 5).a, 0.0f);   // the space
  EXPECT_GT(r.image.pixel(9, 5).a, 0.0f);   // inside "b"
  EXPECT_TRUE(font.render_line("\u2060", 10).image.is_empty());
}

}  // namespace
}  // namespace velkor::engine
