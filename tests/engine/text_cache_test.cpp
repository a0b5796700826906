/*
 * Runs TextCache with fonts whose widths are known in advance and counts how often a lookup falls
 * through to real measuring. Widths are kept per font, text and size, and the least recently used
 * one goes first; rendered runs are shared as one texture per outline width; a wrapped line count
 * is kept, so a second counting function no longer decides the answer.
 */
#include "engine/text_cache.h"

#include <gtest/gtest.h>

#include "engine/fake_font.h"

namespace velkor::engine {
namespace {

// Counts how often it is really measured.
class CountingFont : public FakeFont {
 public:
  double measure_line(std::string_view text, int size) const override {
    ++measured;
    return FakeFont::measure_line(text, size);
  }
  // Mutable because measure_line is const and the tests hold the font as const.
  mutable int measured = 0;
};

TEST(TextCache, MeasuresEachLineOnceUntilItIsPushedOut) {
  TextCache cache(2, 2);
  const CountingFont font;
  EXPECT_DOUBLE_EQ(cache.width(font, "abc", 10), 15.0);
  EXPECT_DOUBLE_EQ(cache.width(font, "abc", 10), 15.0);
  EXPECT_EQ(font.measured, 1);
  cache.width(font, "abc", 12);  // another size is another entry
  EXPECT_EQ(font.measured, 2);
  cache.width(font, "abc", 10);   // touched: now the most recent
  cache.width(font, "xyz", 10);   // pushes out "abc" at 12
  EXPECT_EQ(cache.measure_entries(), 2u);
  cache.width(font, "abc", 10);
  EXPECT_EQ(font.measured, 3);
  cache.width(font, "abc", 12);
  EXPECT_EQ(font.measured, 4);
}

TEST(TextCache, FontsAreKeptApart) {
  TextCache cache;
  const FakeFont a;
  const CountingFont b;
  cache.width(a, "abc", 10);
  cache.width(b, "abc", 10);
  EXPECT_EQ(b.measured, 1);
  EXPECT_EQ(cache.measure_entries(), 2u);
}

TEST(TextCache, RenderedRunsAreSharedPerOutline) {
  TextCache cache;
  const FakeFont font;
  const auto first = cache.run(font, "Бой", 16, 0).texture;
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.run(font, "Бой", 16, 0).texture, first);
  const auto outlined = cache.run(font, "Бой", 16, 2).texture;
  ASSERT_TRUE(outlined);
  EXPECT_NE(outlined, first);
  // An outline of 2 px adds 2 px on the left and on the right, hence 4.
  EXPECT_EQ(outlined->width(), first->width() + 4);
  // A lone word joiner has nothing to draw, so the run carries no texture.
  EXPECT_FALSE(cache.run(font, "\u2060", 16, 0).texture);
  const int counted = cache.line_count(font, "a b", 10, 5.0, [] { return 2; });
  EXPECT_EQ(counted, 2);
  EXPECT_EQ(cache.line_count(font, "a b", 10, 5.0, [] { return 99; }), 2);
}

}  // namespace
}  // namespace velkor::engine
