/*
 * Checks how Label measures, breaks, shortens and draws its text. With the fake font's fixed
 * letter widths, the expected sizes can be worked out by hand. Most tests add a label, set its
 * options, run layout() and then read back lines and sizes. The drawing tests call
 * record_drawing() before stepping the driver and then inspect the recorded text commands.
 */
#include "engine/label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_container.h"
#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

// The fake font at 16 px: 8 px per letter, 4 per space; one line is 16 px
// tall (ascent 12.8), each further line adds 19.2.
constexpr double LINE = 16.0;
// The first line counts 16 and each later one 19.2, so n lines are LINE + SKIP * (n - 1) tall:
// three lines make 54.4.
constexpr double SKIP = 19.2;

using Lines = std::vector<std::string>;

class LabelTest : public GuiFixture {
 protected:
  // With no size given the label is left to size itself from its text; a given size is set before
  // the layout runs.
  Label* label(std::string text, Vec2 size = {}) {
    auto* l = add<Label>(std::move(text), "Label");
    if (size != Vec2()) l->set_size(size);
    return l;
  }
};

TEST_F(LabelTest, APlainLabelIsAsLargeAsItsText) {
  auto* l = label("Бой\nПобеда");
  layout();
  // The widest line decides: "Победа" has six letters of 8 px, 48 in all, against 24 for "Бой".
  EXPECT_EQ(l->minimum_size(), Vec2(48, LINE + SKIP));
  EXPECT_EQ(l->size(), Vec2(48, LINE + SKIP));
  EXPECT_EQ(l->line_count(), 2);
  l->set_font_size(32);
  layout();
  EXPECT_EQ(l->size().x, 96) << "a size override re-measures";
}

struct WrapCase {
  const char* name;
  std::string text;
  double width;
  Lines lines;
};

TEST_F(LabelTest, AutowrapBreaksAtTheWidth) {
  // "один два" is 32 + 4 + 24 = 60 px, so a line that fills the width exactly still fits. At 40 px
  // a line holds five letters, which splits the eleven-letter word into 5, 5 and 1.
  const WrapCase cases[] = {
      {"at spaces", "один два три", 60, {"один два", "три"}},
      {"every word alone", "один два три", 40, {"один", "два", "три"}},
      {"never at a no-break space", "один\u00a0два три", 64, {"один\u00a0два", "три"}},
      {"inside a word that alone does not fit", "ааааааааааа", 40, {"ааааа", "ааааа", "а"}},
      {"hard breaks stay", "один\nдва", 500, {"один", "два"}},
  };
  for (const WrapCase& c : cases) {
    auto* l = label(c.text, Vec2(c.width, 0));
    l->set_autowrap(true);
    layout();
    EXPECT_EQ(l->lines(), c.lines) << c.name;
    EXPECT_DOUBLE_EQ(l->size().y, LINE + SKIP * static_cast<double>(c.lines.size() - 1)) << c.name;
    EXPECT_EQ(l->minimum_size().x, 0) << "a wrapping label takes the width it is given";
    // Each case removes its label and steps once, so the next one starts without it.
    l->queue_free();
    driver.step();
  }
}

TEST_F(LabelTest, AWrappingLabelsHeightSettlesTheLayout) {
  auto* box = add<BoxContainer>(BoxContainer::Orientation::vertical, "Box");
  box->set_separation(0);
  box->set_size(Vec2(60, 0));
  auto* l = add_to<Label>(*box, "один два три четыре", "Text");
  l->set_autowrap(true);
  auto* below = add_to<Control>(*box, "Below");
  layout();
  EXPECT_EQ(l->lines(), (Lines{"один два", "три", "четыре"}));
  // The wrapped height is known only once the box has given the label its width; the control below
  // must then follow it, to 54.4 here and back up to 16 when the wider box needs one line.
  EXPECT_DOUBLE_EQ(below->position().y, LINE + 2 * SKIP);
  EXPECT_DOUBLE_EQ(l->content_height_at(1000), LINE) << "the height at another width";

  box->set_size(Vec2(200, 0));
  layout();
  EXPECT_EQ(l->line_count(), 1);
  EXPECT_DOUBLE_EQ(below->position().y, LINE);
}

TEST_F(LabelTest, EllipsisAndLineLimit) {
  auto* cut = label("Победитель турнира", Vec2(60, 0));
  cut->set_ellipsis(true);
  layout();
  // Six letters and the ellipsis take 56 px; a seventh letter would make 64, over the 60 allowed.
  EXPECT_EQ(cut->lines(), (Lines{"Победи…"}));
  EXPECT_EQ(cut->minimum_size().x, 0);

  auto* limited = label("один два три четыре", Vec2(60, 0));
  limited->set_autowrap(true);
  limited->set_max_lines(2);
  layout();
  // The line limit marks the cut by itself: "три" would fit whole, yet it gets an ellipsis because
  // a word was dropped after it.
  EXPECT_EQ(limited->lines(), (Lines{"один два", "три…"}));
  EXPECT_DOUBLE_EQ(limited->size().y, LINE + SKIP);
}

TEST_F(LabelTest, FitToWidthShrinksTheSizeDownToAFloor) {
  struct Case {
    double width;
    int expected;
  };
  // At 100 px the text already fits and is not enlarged. 30 / 3 gives size 10, and 20 / 3 would
  // give 6, which the floor raises to 8.
  const Case cases[] = {{100, 16}, {30, 10}, {20, 8}};  // "Победа": 3 px per point of size
  for (const Case& c : cases) {
    auto* l = label("Победа", Vec2(c.width, 0));
    l->set_fit_to_width(true, 8);
    layout();
    EXPECT_EQ(l->effective_font_size(), c.expected) << c.width;
    EXPECT_EQ(l->font_size(), 16);
    l->queue_free();
    driver.step();
  }
}

TEST_F(LabelTest, UpperCaseAndLineSpacing) {
  auto* l = label("бой\nёж");
  l->set_uppercase(true);
  l->set_line_spacing(-3);
  layout();
  EXPECT_EQ(l->lines(), (Lines{"БОЙ", "ЁЖ"}));
  EXPECT_EQ(l->displayed_text(), "бой\nёж") << "tests find the text as set";
  EXPECT_DOUBLE_EQ(l->size().y, LINE + SKIP - 3);
}

TEST_F(LabelTest, DrawsEachLineAlignedWithItsOutlineAndShadow) {
  record_drawing();
  auto* l = label("один\nдва", Vec2(200, 100));
  l->set_h_align(HAlign::center);
  l->set_v_align(VAlign::center);
  l->set_outline(2, Color::black());
  l->set_shadow(Color(0, 0, 0, 0.55f), Vec2(1, 1));
  l->set_font_color(Color::hex(0x336699ff));
  driver.step();
  const auto texts = drawn(*l).of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 2u);
  // Text is placed by its baseline: half of the spare height, (100 - 35.2) / 2 = 32.4, plus the
  // ascent of 12.8 puts the first at 45.2.
  const double first = 12.8 + (100 - (LINE + SKIP)) / 2;
  EXPECT_DOUBLE_EQ(drawn(*l).points(*texts[0])[0].y, first);
  EXPECT_DOUBLE_EQ(drawn(*l).points(*texts[1])[0].y, first + SKIP);
  EXPECT_EQ(texts[0]->align, HAlign::center);
  // The centring is handed on with the command, as an alignment and the label's full width.
  EXPECT_EQ(texts[0]->align_width, 200);
  EXPECT_EQ(texts[0]->outline_size, 2);
  EXPECT_EQ(texts[0]->shadow_color, Color(0, 0, 0, 0.55f));
  EXPECT_EQ(texts[0]->color, Color::hex(0x336699ff));
  EXPECT_EQ(drawn(*l).text(*texts[1]), "два");
}

TEST_F(LabelTest, ClippedTextTakesNoWidthAndDrawsInsideItsRectangle) {
  record_drawing();
  auto* l = label("очень длинный текст", Vec2(50, 0));
  l->set_clip_text(true);
  driver.step();
  EXPECT_EQ(l->minimum_size(), Vec2(0, LINE));
  const auto texts = drawn(*l).of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0]->clipped);
  // The clip rectangle is in the label's own coordinates, and its height has grown from the given
  // 0 to one line.
  EXPECT_EQ(texts[0]->clip, Rect2(0, 0, 50, LINE));
}

}  // namespace
}  // namespace velkor::engine
