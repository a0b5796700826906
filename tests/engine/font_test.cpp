#include "engine/font.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"
#include "engine/bundled_fonts.h"

namespace velkor::engine {
namespace {

// Every glyph the interface uses: Cyrillic, digits and the symbols.
const std::u32string INTERFACE_GLYPHS =
    U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789"
    U"★✦✧✓✕×›‹•·→«»…−—–◇▶▾▴№\u00a0";

TEST(Font, TheBundledBodyFacesProvideEveryInterfaceGlyph) {
  for (double weight : {400.0, 700.0}) {
    const auto font = bundled_fonts().body(weight);
    ASSERT_EQ(font->face_count(), 1);
    for (char32_t c : INTERFACE_GLYPHS) {
      EXPECT_TRUE(font->face(0)->provides(c)) << "U+" << std::hex << static_cast<uint32_t>(c) << " at " << weight;
    }
  }
}

TEST(Font, GlyphsTheFirstFaceLacksComeFromTheNext) {
  const auto heading = bundled_fonts().font({"DejaVu Serif"}, 700);
  ASSERT_EQ(heading->face_count(), 2);
  EXPECT_FALSE(heading->face(0)->provides(U'✓'));
  EXPECT_TRUE(heading->has_glyph(U'✓'));
  EXPECT_FALSE(heading->has_glyph(0x1F512));  // no bundled face has the lock: callers fall back to "✓"
  EXPECT_GT(heading->measure_line("✓", 20), 5.0);
  const Font::Rendered mixed = heading->render_line("Да ✓", 20);
  EXPECT_GT(mixed.image.width(), static_cast<int>(heading->measure_line("Да ", 20)) + 5);
}

TEST(Font, MeasuresDrawsAndSkipsFormatCharacters) {
  const auto font = bundled_fonts().body();
  const FontMetrics m = font->metrics(16);
  EXPECT_GT(m.ascent, 10.0);
  EXPECT_GT(m.descent, 2.0);
  EXPECT_GE(m.line_skip, m.height);
  EXPECT_GT(font->measure_line("Победа", 32), font->measure_line("Победа", 16) * 1.8);
  EXPECT_DOUBLE_EQ(font->measure_line("а\u2060б\u200bв", 16), font->measure_line("абв", 16));
  EXPECT_TRUE(font->render_line("\u2060\u200b", 16).image.is_empty());
  const Font::Rendered fill = font->render_line("Бой", 24);
  const Font::Rendered outline = font->render_line("Бой", 24, 3);
  ASSERT_FALSE(fill.image.is_empty());
  EXPECT_GE(outline.image.width(), fill.image.width() + 6);
  EXPECT_EQ(outline.origin, fill.origin - Vec2(3, 3));
  EXPECT_NEAR(-fill.origin.y, font->metrics(24).ascent, 0.5);
  // Glyphs are white: the colour comes from the vertices.
  bool found = false;
  for (int y = 0; y < fill.image.height() && !found; ++y) {
    for (int x = 0; x < fill.image.width() && !found; ++x) {
      const Color c = fill.image.pixel(x, y);
      if (c.a > 0.99f) {
        found = true;
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.b, 1.0f);
      }
    }
  }
  EXPECT_TRUE(found);
}

TEST(Font, SizesAreClampedAndMalformedTextIsSafe) {
  const auto font = bundled_fonts().body();
  EXPECT_DOUBLE_EQ(font->measure_line("ab", 0), font->measure_line("ab", Font::MIN_SIZE));
  EXPECT_DOUBLE_EQ(font->measure_line("ab", 100000), font->measure_line("ab", Font::MAX_SIZE));
  EXPECT_GT(font->measure_line("a\xff\xfe b", 16), 0.0);
  EXPECT_FALSE(font->render_line("\xc3", 16).image.is_empty());  // drawn as the replacement glyph
}

}  // namespace
}  // namespace velkor::engine
