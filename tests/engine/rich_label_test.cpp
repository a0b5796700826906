/*
 * Follows rich text from markup to drawn pieces. The parser is checked first, by comparing its
 * runs with expected ones put together by small builder functions, then escaping and plain text.
 * The fixture tests go on to line wrapping, centring and mixed font sizes, with positions that
 * follow from the fake font's fixed letter widths.
 */
#include "engine/rich_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

using Styled = RichLabel::Run;  // one run of the markup

// The base of the run builders: the others take a run, set one field and hand it back, so they
// nest in whatever order reads best, as in colored(bold(text("x")), 0x00ff00ff).
Styled text(std::string t) {
  Styled r;
  r.text = std::move(t);
  return r;
}
Styled line_break() {
  Styled r;
  r.line_break = true;
  return r;
}
Styled bold(Styled r) {
  r.bold = true;
  return r;
}
Styled colored(Styled r, uint32_t rgba) {
  r.color = Color::hex(rgba);
  return r;
}
Styled sized(Styled r, int size) {
  r.font_size = size;
  return r;
}
Styled centered(Styled r) {
  r.centered = true;
  return r;
}

struct ParseCase {
  const char* name;
  std::string markup;
  std::vector<Styled> runs;
};

class RichParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichParseTest, ParsesTheSubset) {
  EXPECT_EQ(RichLabel::parse(GetParam().markup), GetParam().runs) << GetParam().name;
}

// Markup the parser refuses stays in the text and does not split it: "[i]x[/i] [url=a]" is a
// single run. Closing an outer tag also ends what was opened inside it, so in
// "[b][font_size=30]x[/b]y" the y is neither bold nor 30. A six-digit colour gets full alpha:
// #ff8000 becomes ff8000ff.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichParseTest,
    ::testing::Values(
        ParseCase{"plain", "Победа", {text("Победа")}},
        ParseCase{"bold", "a[b]б[/b]c", {text("a"), bold(text("б")), text("c")}},
        ParseCase{"colour", "[color=#ff8000]огонь[/color]", {colored(text("огонь"), 0xff8000ff)}},
        ParseCase{"size", "[font_size=24]24[/font_size]", {sized(text("24"), 24)}},
        ParseCase{"centre across a break",
                  "[center]a\nb[/center]c",
                  {centered(text("a")), centered(line_break()), centered(text("b")), text("c")}},
        ParseCase{"nested",
                  "[b][color=#00ff00]x[/color]y[/b]",
                  {colored(bold(text("x")), 0x00ff00ff), bold(text("y"))}},
        ParseCase{"closing the outer closes the inner",
                  "[b][font_size=30]x[/b]y",
                  {sized(bold(text("x")), 30), text("y")}},
        ParseCase{"unclosed runs to the end", "[b]до конца", {bold(text("до конца"))}},
        ParseCase{"unknown tags stay text", "[i]x[/i] [url=a]", {text("[i]x[/i] [url=a]")}},
        ParseCase{"a close with nothing open stays", "x[/b]", {text("x[/b]")}},
        ParseCase{"bad colour stays", "[color=red]x", {text("[color=red]x")}},
        ParseCase{"short colour stays", "[color=#fff]x", {text("[color=#fff]x")}},
        ParseCase{"size out of range stays",
                  "[font_size=0]a[font_size=9999]b",
                  {text("[font_size=0]a[font_size=9999]b")}},
        ParseCase{"escaped bracket", "[lb]b]", {text("[b]")}},
        ParseCase{"a bracket left open", "a [ b", {text("a [ b")}},
        ParseCase{"a break inside a tag", "[b\n]", {text("[b"), line_break(), text("]")}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only ASCII letters, digits and underscores in these names, and they
      // must stay distinct after the replacement. The cast is needed because isalnum is undefined
      // for negative char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(RichLabelEscape, OutsideTextShowsAsItIs) {
  const std::string nasty[] = {"[b]Ник[/b]", "[[lb]]", "a]b[", "[color=#ff0000]", "[center]", "обычный"};
  for (const std::string& s : nasty) {
    // The surrounding bold tag shows that the escaped text neither opens nor closes anything: one
    // bold run with the exact input must come back, even for "[[lb]]", which contains the escape
    // sequence itself.
    const std::string markup = "[b]" + RichLabel::escape(s) + "[/b]";
    const std::vector<Styled> runs = RichLabel::parse(markup);
    ASSERT_EQ(runs.size(), 1u) << s;
    EXPECT_EQ(runs[0], bold(text(s))) << s;
  }
  EXPECT_EQ(RichLabel::plain_text("[center][b]Итог[/b]\n[color=#aabbcc]3:1[/color][/center]"), "Итог\n3:1");
}

// The fake font at 16 px: 8 px per letter, 4 per space, line skip 19.2.
class RichLabelTest : public GuiFixture {};

TEST_F(RichLabelTest, WrapsAtItsWidthAndCentresCentredLines) {
  auto* rich = place<RichLabel>(app.root(), "Rich", Rect2(0, 0, 100, 200));
  rich->set_text("[center]один два[/center]\nтри четыре пять шесть");
  layout();
  const auto& lines = rich->lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].centered);
  // Seven letters and a space make 7 * 8 + 4 = 60, which leaves (100 - 60) / 2 = 20 on the left.
  // The baseline lies at 0.8 * 16 = 12.8.
  EXPECT_EQ(lines[0].width, 60);
  EXPECT_EQ(lines[0].pieces[0].pen, Vec2(20, 12.8)) << "centred in 100";
  // These nine letters and a space take 76; another space and the four letters of the next word
  // would make 112, more than the 100 available.
  EXPECT_EQ(lines[1].pieces[0].text, "три четыре");
  EXPECT_EQ(lines[2].pieces[0].text, "пять шесть");
  EXPECT_FALSE(lines[1].centered) << "the centre ended before the break";
  EXPECT_DOUBLE_EQ(lines[2].baseline, 12.8 + 2 * 19.2);
  EXPECT_EQ(rich->minimum_size(), Vec2()) << "not fitted to its content";
}

TEST_F(RichLabelTest, StylesBecomePiecesOnOneBaseline) {
  record_drawing();
  auto* rich = place<RichLabel>(app.root(), "Rich", Rect2(0, 0, 500, 200));
  rich->set_text("Урон [color=#ff4040][font_size=32]120[/font_size][/color] [b]крит[/b]");
  driver.step();
  const auto& lines = rich->lines();
  ASSERT_EQ(lines.size(), 1u);
  // The space between the coloured number and the bold word has a style of its own, so it counts
  // as a piece: word with space, number, space, word.
  ASSERT_EQ(lines[0].pieces.size(), 4u);
  EXPECT_EQ(lines[0].baseline, 0.8 * 32) << "the tallest piece sets the baseline";
  // The first piece is four letters and a space at 16 px, 4 * 8 + 4 = 36, and the pen of the small
  // text is lowered to the large text's baseline too.
  EXPECT_EQ(lines[0].pieces[1].pen, Vec2(36, 25.6));
  EXPECT_EQ(lines[0].pieces[1].size, 32);
  EXPECT_EQ(lines[0].pieces[1].color, Color::hex(0xff4040ff));
  EXPECT_TRUE(lines[0].pieces[3].bold);
  const auto texts = drawn(*rich).of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(drawn(*rich).text(*texts[1]), "120");
  EXPECT_EQ(texts[1]->size, 32);
  EXPECT_EQ(rich->displayed_text(), "Урон 120 крит");
}

}  // namespace
}  // namespace velkor::engine
