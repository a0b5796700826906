/*
 * Checks how text is broken into lines, cut with an ellipsis, measured, aligned and shrunk to fit,
 * using a fake font whose widths can be added up by hand. Tables of cases feed the wrapping,
 * ellipsis, line limit and fitting tests, and single tests cover heights, baselines and the size
 * search. Cutting and fitting meet in the fitting table: a size is settled first, and the line is
 * then laid out at that size. Widths scale with the size, so at 20 px a letter takes 10 px.
 */
#include "engine/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fake_font.h"

namespace velkor::engine {
namespace {

// At size 10 the fake font advances 5 px per code point and 2.5 px per space.
constexpr int SIZE = 10;

// A width of -1 means no limit, so only hard breaks in the text end a line.
struct WrapCase {
  std::string name;
  std::string text;
  double width;
  std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

// Lays out the text with wrapping on by default and compares the line texts. For "aa bb cc" at 30
// px, "aa bb" takes 10 + 2.5 + 10 = 22.5 px, and adding " cc" makes 35 px, so "cc" moves down.
TEST_P(Wrapping, BreaksWhereTheRulesAllow) {
  const FakeFont font;
  const WrapCase& c = GetParam();
  TextLayout::Options options;
  options.width = c.width;
  const TextLayout::Result result = TextLayout::layout(font, SIZE, c.text, options);
  std::vector<std::string> lines;
  for (const auto& line : result.lines) lines.push_back(line.text);
  EXPECT_EQ(lines, c.lines);
  // The reported width belongs to the text as shown: the space at which a line was broken is
  // neither in the text nor in the width.
  for (const auto& line : result.lines) EXPECT_DOUBLE_EQ(line.width, font.width(line.text, SIZE));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wrapping,
    ::testing::Values(
        WrapCase{"fits", "aa bb", 30, {"aa bb"}},
        WrapCase{"at_a_space", "aa bb cc", 30, {"aa bb", "cc"}},
        WrapCase{"no_limit", "aa bb cc", -1, {"aa bb cc"}},
        WrapCase{"plain_spaces_narrow", "aa bb cc", 20, {"aa", "bb", "cc"}},
        // U+00A0 never breaks: "aa bb" is one word, broken inside only because it alone is too wide.
        WrapCase{"no_break_space_kept", "aa\u00a0bb cc", 25, {"aa\u00a0bb", "cc"}},
        WrapCase{"no_break_space_word_too_wide", "aa\u00a0bb cc", 20, {"aa\u00a0b", "b cc"}},
        // A space beside U+2060 is no break either.
        WrapCase{"word_joiner_after_space", "xx yy \u2060zz", 30, {"xx", "yy \u2060zz"}},
        WrapCase{"word_joiner_before_space", "xx yy\u2060 zz", 30, {"xx", "yy\u2060 zz"}},
        WrapCase{"without_joiner", "xx yy zz", 30, {"xx yy", "zz"}},
        WrapCase{"hard_breaks", "aa\n\nbb\r\ncc", -1, {"aa", "", "bb", "cc"}},
        WrapCase{"hard_break_then_wrap", "aa bb\ncc dd ee", 30, {"aa bb", "cc dd", "ee"}},
        // Inside a word only when the word alone does not fit.
        WrapCase{"word_moves_down_whole", "xx abcd", 22, {"xx", "abcd"}},
        WrapCase{"over_long_word", "abcdefgh", 22, {"abcd", "efgh"}},
        WrapCase{"over_long_word_after_text", "x abcdefghij", 22, {"x", "abcd", "efgh", "ij"}},
        WrapCase{"rest_of_long_word_shares_a_line", "abcdef gh", 23, {"abcd", "ef gh"}},
        WrapCase{"cut_avoids_a_word_joiner", "abc\u2060def", 17, {"ab", "c\u2060de", "f"}},
        WrapCase{"one_glyph_wider_than_the_box", "W", 3, {"W"}},
        WrapCase{"cyrillic_counts_code_points", "Жжжж", 10, {"Жж", "жж"}},
        WrapCase{"leading_spaces_stay", "  aa", -1, {"  aa"}},
        WrapCase{"trailing_spaces_go", "aa  ", -1, {"aa"}},
        WrapCase{"inner_spaces_stay", "aa  bb", -1, {"aa  bb"}},
        WrapCase{"empty", "", 30, {""}}),
    [](const auto& info) { return info.param.name; });

struct EllipsisCase {
  std::string name;
  std::string text;
  double width;
  std::string expected;
};

class Ellipsis : public ::testing::TestWithParam<EllipsisCase> {};

TEST_P(Ellipsis, CutsToTheWidth) {
  const FakeFont font;
  const EllipsisCase& c = GetParam();
  const std::string cut = TextLayout::ellipsize(font, SIZE, c.text, c.width);
  EXPECT_EQ(cut, c.expected);
  // The ellipsis is the least that is ever returned, even where its own 5 px are wider than the
  // box, so the width check leaves that result out.
  if (cut != "\u2026") {
    EXPECT_LE(font.width(cut, SIZE), c.width);
  }
}

// The ellipsis takes 5 px like any code point. "abcdefg" needs 35 px, and at 30 px five letters
// and the ellipsis fit exactly. In "ab cdefg" at 22 px, keeping "c" would take 22.5 px, so the cut
// falls after the space, and the space goes as well.
INSTANTIATE_TEST_SUITE_P(Table, Ellipsis,
                         ::testing::Values(EllipsisCase{"fits_exactly", "abcdef", 30, "abcdef"},
                                           EllipsisCase{"cut", "abcdefg", 30, "abcde\u2026"},
                                           EllipsisCase{"spaces_before_the_cut_go", "ab cdefg", 22, "ab\u2026"},
                                           EllipsisCase{"no_break_space_kept_inside", "ab\u00a0cdefg", 25, "ab\u00a0c\u2026"},
                                           EllipsisCase{"nothing_fits", "abc", 2, "\u2026"},
                                           EllipsisCase{"cyrillic", "Победа!", 20, "Поб\u2026"},
                                           EllipsisCase{"already_ends_in_ellipsis", "abcdef\u2026", 20, "abc\u2026"}),
                         [](const auto& info) { return info.param.name; });

// The limit counts shown lines, whether a line ended by wrapping or at a hard break.
struct LimitCase {
  std::string name;
  std::string text;
  double width;
  int max_lines;
  std::vector<std::string> lines;
};

class LineLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LineLimit, TheLastShownLineTakesTheEllipsis) {
  const FakeFont font;
  const LimitCase& c = GetParam();
  TextLayout::Options options;
  options.width = c.width;
  options.max_lines = c.max_lines;
  const TextLayout::Result result = TextLayout::layout(font, SIZE, c.text, options);
  std::vector<std::string> lines;
  for (const auto& line : result.lines) lines.push_back(line.text);
  EXPECT_EQ(lines, c.lines);
  // The cut flag and a final ellipsis must agree, in the cases where everything fits too.
  EXPECT_EQ(result.cut, lines.back().ends_with("\u2026"));
}

// The ellipsis has to fit on the last line together with its text. "aaaa" and the ellipsis take 25
// px, which fits a width of 25, while at 24 the line gives up one more letter.
INSTANTIATE_TEST_SUITE_P(
    Table, LineLimit,
    ::testing::Values(LimitCase{"all_fit", "aa bb cc dd", 30, 2, {"aa bb", "cc dd"}},
                      LimitCase{"one_line", "aa bb cc dd", 30, 1, {"aa bb\u2026"}},
                      LimitCase{"two_of_three", "aa bb cc dd ee", 30, 2, {"aa bb", "cc dd\u2026"}},
                      LimitCase{"room_for_the_ellipsis", "aaaa bbbb cccc", 25, 1, {"aaaa\u2026"}},
                      LimitCase{"shortened_for_the_ellipsis", "aaaa bbbb cccc", 24, 1, {"aaa\u2026"}},
                      LimitCase{"hard_breaks_count", "a\nb\nc", -1, 2, {"a", "b\u2026"}}),
    [](const auto& info) { return info.param.name; });

TEST(TextLayout, OverrunWithoutWrappingIsCutWithAnEllipsis) {
  const FakeFont font;
  TextLayout::Options options;
  options.width = 30;
  options.wrap = false;
  options.ellipsis = true;
  const auto result = TextLayout::layout(font, SIZE, "aa bb cc dd", options);
  ASSERT_EQ(result.lines.size(), 1u);
  // The whole text takes 47.5 px. "aa bb" with the ellipsis takes 27.5 px, and one more space and
  // letter would make 35 px.
  EXPECT_EQ(result.lines[0].text, "aa bb\u2026");
  EXPECT_TRUE(result.cut);
}

TEST(TextLayout, HeightsCountTheFirstLineThenTheLineSkips) {
  const FakeFont font;
  EXPECT_DOUBLE_EQ(TextLayout::content_height(font, SIZE, 0), 0.0);
  EXPECT_DOUBLE_EQ(TextLayout::content_height(font, SIZE, 1), 10.0);
  // The first line counts 10 px and each further one a line skip of 12 px: 10 + 2 * 12 = 34. Extra
  // spacing applies only between lines, so -3 takes away 6 px, not 9. Zero lines have no height.
  EXPECT_DOUBLE_EQ(TextLayout::content_height(font, SIZE, 3), 34.0);
  EXPECT_DOUBLE_EQ(TextLayout::content_height(font, SIZE, 3, -3.0), 28.0);
  EXPECT_EQ(TextLayout::line_count(font, SIZE, "aa bb cc", 30), 2);
  EXPECT_DOUBLE_EQ(TextLayout::height_at(font, SIZE, "aa bb cc", 30), 22.0);
  TextLayout::Options options;
  options.width = 30;
  options.line_spacing = -2;
  EXPECT_DOUBLE_EQ(TextLayout::layout(font, SIZE, "aa bb cc", options).height, 20.0);
}

TEST(TextLayout, BaselinesAlignInABoxByAscentAndDescent) {
  const FakeFont font;  // 8 above the baseline, 2 below, 12 between lines at size 10
  EXPECT_DOUBLE_EQ(TextLayout::first_baseline(font, SIZE, 1, 30, VAlign::top), 8.0);
  // One line is 10 px high, so centring leaves 10 px above it, and the baseline lies 8 px further
  // down at 18. Two lines take 22 px, which leaves 4 px above them and puts the first baseline at
  // 12.
  EXPECT_DOUBLE_EQ(TextLayout::first_baseline(font, SIZE, 1, 30, VAlign::center), 18.0);
  EXPECT_DOUBLE_EQ(TextLayout::first_baseline(font, SIZE, 1, 30, VAlign::bottom), 28.0);
  EXPECT_DOUBLE_EQ(TextLayout::first_baseline(font, SIZE, 2, 30, VAlign::center), 12.0);
}

TEST(TextLayout, FitFindsTheLargestSizeThatFits) {
  const FakeFont font;
  // Ten letters at half the size each take five times the size, so 300 px allow size 60. The start
  // is an upper bound: from 40 the text does not grow although there is room. The floor is a lower
  // bound and is returned even when the text overruns, as with 10 px.
  EXPECT_EQ(TextLayout::fit_size(font, "abcdefghij", 76, 8, 300), 60);
  EXPECT_EQ(TextLayout::fit_size(font, "abcdefghij", 40, 8, 300), 40);
  EXPECT_EQ(TextLayout::fit_size(font, "abcdefghij", 76, 8, 10), 8);
  // Two lines of 13 px take 13 + 15.6 px; at 14 px they take 30.8 px.
  EXPECT_EQ(TextLayout::fit_size_in_box(font, "aa bb cc dd", 20, 8, Vec2(50, 30)), 13);
  // A word that only fits broken does not count as fitting.
  EXPECT_EQ(TextLayout::fit_size_in_box(font, "abcdefghij", 20, 8, Vec2(40, 200)), 8);
}

struct FitCase {
  std::string name;
  std::string text;
  int start;
  int floor;
  double width;
  int size;           // the size settled on
  std::string shown;  // the line a label cut with an ellipsis shows at that size
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

// What every shrink-to-fit label does: the largest size that fits, then the
// line cut with "…" at that size when even the floor overruns.
TEST_P(Fitting, SettlesOnTheLargestSizeAndCutsOnlyAtTheFloor) {
  const FakeFont font;
  const FitCase& c = GetParam();
  // Only the size is settled here; whether the text fits at it shows in the layout below, because
  // the floor is returned in either case.
  const int size = TextLayout::fit_size(font, c.text, c.start, c.floor, c.width);
  EXPECT_EQ(size, c.size);
  TextLayout::Options options;
  options.width = c.width;
  options.wrap = false;
  options.ellipsis = true;
  const TextLayout::Result result = TextLayout::layout(font, size, c.text, options);
  ASSERT_EQ(result.lines.size(), 1u);
  EXPECT_EQ(result.lines[0].text, c.shown);
  // The flag is set exactly when the shown line differs from the given text.
  EXPECT_EQ(result.cut, c.shown != c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Fitting,
    ::testing::Values(
        // 4 code points at 20 px take 40 px.
        FitCase{"fits_at_the_start_size", "abcd", 20, 12, 100, 20, "abcd"},
        // Exactly as wide as the box counts as fitting: 10 code points at 12 px.
        FitCase{"shrinks_to_the_largest_that_fits", "abcdefghij", 20, 8, 60, 12, "abcdefghij"},
        FitCase{"fits_exactly_at_the_floor", "abcdefghij", 20, 8, 40, 8, "abcdefghij"},
        // 40 px at the floor in a 30 px box: six code points and "…" take 28 px.
        FitCase{"floor_reached_with_ellipsis", "abcdefghij", 20, 8, 30, 8, "abcdef\u2026"},
        FitCase{"nothing_but_the_ellipsis", "abcdefghij", 20, 8, 3, 8, "\u2026"},
        FitCase{"empty_text_keeps_the_start_size", "", 20, 8, 30, 20, ""},
        FitCase{"start_at_the_floor", "abcdefghij", 8, 8, 30, 8, "abcdef\u2026"}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The search tries sizes downwards one by one and stops at the first that fits. The floor is
// returned whatever the predicate says, yet it is still asked, so a caller that keeps the layout
// computed inside the predicate is left with the one for the returned size.
TEST(TextLayout, TheSearchAsksDownToTheFloorSoItsWorkBelongsToTheAnswer) {
  std::vector<int> asked;
  int last = 0;
  const auto never = [&](int size) {
    asked.push_back(size);
    last = size;
    return false;
  };
  EXPECT_EQ(TextLayout::largest_fitting(14, 11, never), 11);
  EXPECT_EQ(asked, (std::vector<int>{14, 13, 12, 11}));
  EXPECT_EQ(last, 11);  // what the predicate computed is the floor's
  asked.clear();
  EXPECT_EQ(TextLayout::largest_fitting(14, 11, [&](int size) {
              asked.push_back(size);
              return size <= 12;
            }),
            12);
  EXPECT_EQ(asked, (std::vector<int>{14, 13, 12}));
  // A start not above the floor never grows past the start when the caller
  // passes min(start, floor), as fitted labels do.
  EXPECT_EQ(TextLayout::largest_fitting(9, std::min(9, 11), never), 9);
}

}  // namespace
}  // namespace velkor::engine
