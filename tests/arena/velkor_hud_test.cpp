/*
 * Draws HUD parts into a recorded canvas and reads the commands back, so texts, sizes, colours and
 * positions are checked without looking at pixels. A fixture test calls a VelkorHud function on
 * the shared canvas, then queries the recording by draw kind or as joined lines of text. Where a
 * test draws again, restart() comes first, so that counts concern one drawing. The loss, ink and
 * mana text checks compare returned values and need no recording. Several checks read commands by
 * index, so they also fix the order in which the HUD draws.
 */
#include "arena/velkor_hud.h"

#include <gtest/gtest.h>

#include "arena/hud_recording.h"
#include "arena/velkor_hud_ink.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;
using Ink = VelkorHudInk;

using VelkorHudLabel = HudRecording;

// The size gives way before the text does: letters are cut only once the size has reached 16 px.
// At 30 px "abcdef" would need 6 x 0.5 x 30 = 90 px, so a 60 px field brings it to 20 px and keeps
// every letter. The ellipsis counts towards the two characters that remain in the narrowest field.
TEST_F(VelkorHudLabel, FitShrinksToTheFloorThenCutsWithAnEllipsis) {
  struct Case {
    std::string text;
    double width;
    int px;
    std::string fitted;
    int fitted_px;
  };
  const std::vector<Case> cases = {
      {"abc", 100, 20, "abc", 20},                 // fits: unchanged
      {"abcdef", 60, 30, "abcdef", 20},            // 6 x 0.5 x 20 = 60: shrinks only
      {"abcdefghij", 50, 30, "abcde\u2026", 16},   // floor 16, then 6 characters of 8 px
      {"ab", 1, 30, "ab", 16},                     // two characters are never cut
      {"abc", 1, 30, "a\u2026", 16},               // cut down to two characters
      {"Щит здоровья", 70, 20, "Щит здор\u2026", 16},  // Cyrillic counts characters, not bytes
  };
  for (const Case& c : cases) {
    const VelkorHud::Fit fit = VelkorHud::fit(c.text, c.width, c.px);
    EXPECT_EQ(fit.text, c.fitted) << c.text;
    EXPECT_EQ(fit.px, c.fitted_px) << c.text;
  }
}

// The whole label is drawn first and serves as the reference for the one drawn by words. Fitting
// has to happen on the full text before it is split, otherwise each word would find its own size
// and the cut would fall elsewhere.
TEST_F(VelkorHudLabel, ByWordsDrawsEachWordWhereTheWholeLabelPutsIt) {
  struct Case {
    std::string text;
    double width;
    std::string drawn;  // as fitted
    int px;
  };
  const std::vector<Case> cases = {
      {"Герой \u221230   Существо \u221212", 400, "Герой \u221230   Существо \u221212", 23},
      {"\u221240 HP  \u00b7  Поджог 3 с", 400, "\u221240 HP  \u00b7  Поджог 3 с", 23},
      {"Атака позже на 0,50 с", 160, "Атака позже на 0,50 с", 16},  // shrunk to fit
      {"Перезарядка до \u22124 с", 60, "Переза\u2026", 16},           // cut at the floor
  };
  for (const Case& c : cases) {
    restart();
    VelkorHud::label(canvas, c.text, Vec2(10.4, 20.6), c.width, 23, Color::white());
    const std::vector<std::string> whole = lines();
    // The starting point is copied out here, because the next restart() begins another recording
    // and the comparison comes after it.
    const engine::Vec2 pen = list.points(*of(DrawKind::text)[0])[0];
    restart();
    VelkorHud::label_by_words(canvas, c.text, Vec2(10.4, 20.6), c.width, 23, Color::white());
    const auto words = of(DrawKind::text);
    // A fatal check, since words[0] is read further down.
    ASSERT_FALSE(words.empty()) << c.text;
    std::size_t runs = 0;  // the drawn text's words
    // A word starts at a non-space byte that is first or follows a space, so a run of three spaces
    // still separates just two words. Walking bytes is fine for Cyrillic, as no byte of a
    // multi-byte UTF-8 character equals a space. The text with "Поджог 3 с" gives six: the amount,
    // HP, the middle dot and three more.
    for (std::size_t i = 0; i < c.drawn.size(); ++i) runs += c.drawn[i] != ' ' && (i == 0 || c.drawn[i - 1] == ' ');
    EXPECT_EQ(words.size(), runs) << c.text << ": one text per word";
    // lines() must give one string again although each word is its own command, so a lost gap or a
    // word on another row shows up here.
    EXPECT_EQ(lines(), whole) << c.text;
    EXPECT_EQ(lines(), std::vector<std::string>{c.drawn}) << c.text;
    EXPECT_DOUBLE_EQ(list.points(*words[0])[0].x, pen.x) << c.text;
    for (const engine::DrawCommand* word : words) {
      EXPECT_EQ(word->size, c.px) << c.text;
      EXPECT_EQ(word->outline_size, VelkorHud::LABEL_OUTLINE) << c.text;
    }
  }
}

// "abc" needs 3 x 0.5 x 20 = 30 px of the 100, so the size stays 20. Right alignment travels in
// the command's align and align_width, and the height 20.6 is rounded to 21.
TEST_F(VelkorHudLabel, DrawsOutlinedTextRoundedAndAlignedInItsField) {
  VelkorHud::label(canvas, "abc", Vec2(10.4, 20.6), 100, 20, Color(1, 0, 0, 0.5f), engine::HAlign::right);
  const auto texts = of(DrawKind::text);
  ASSERT_EQ(texts.size(), 1u);
  const DrawCommand& text = *texts[0];
  EXPECT_EQ(list.text(text), "abc");
  EXPECT_EQ(text.size, 20);
  EXPECT_EQ(text.outline_size, 4);
  EXPECT_EQ(text.align, engine::HAlign::right);
  EXPECT_DOUBLE_EQ(text.align_width, 100);
  expect_color(text.outline_color, Color(0.02f, 0.025f, 0.06f, 0.45f));
  EXPECT_DOUBLE_EQ(list.points(text)[0].y, 21);
}

// Zero and negative losses read "0", while a real loss under one half reads "<1" and so is not
// mistaken for none. Halves go away from zero: 2.5 gives 3, where rounding to even would give 2.
// The sign is U+2212, not the ASCII hyphen.
TEST(VelkorHudLoss, LossTextRoundsHalfAwayWithTheMinusSign) {
  EXPECT_EQ(VelkorHud::_loss(0), "0");
  EXPECT_EQ(VelkorHud::_loss(-3), "0");
  EXPECT_EQ(VelkorHud::_loss(0.4), "<1");
  EXPECT_EQ(VelkorHud::_loss(0.5), "\u22121");
  EXPECT_EQ(VelkorHud::_loss(2.5), "\u22123");
  EXPECT_EQ(VelkorHud::_loss(41.49), "\u221241");
}

// Lightening moves each channel towards 1 by the given share, so 0.2 becomes 0.2 + 0.8 x 0.5 =
// 0.6, and darkening scales it towards 0; both keep alpha. at_alpha replaces the alpha instead of
// multiplying it: 0.3, not 0.6 x 0.3. smoothstep takes its two edges first and the value last, and
// holds 0 and 1 outside them.
TEST(VelkorHudInkTerms, ColourTermsAndSmoothstep) {
  const Color c(0.5f, 0.2f, 1.0f, 0.6f);
  expect_color(Ink::lightened(c, 0.5), Color(0.75f, 0.6f, 1.0f, 0.6f));
  expect_color(Ink::darkened(c, 0.5), Color(0.25f, 0.1f, 0.5f, 0.6f));
  expect_color(Ink::at_alpha(c, 0.3), Color(0.5f, 0.2f, 1.0f, 0.3f));
  EXPECT_DOUBLE_EQ(Ink::smoothstep(1, 2, 0.5), 0);
  EXPECT_DOUBLE_EQ(Ink::smoothstep(1, 2, 1.5), 0.5);
  EXPECT_DOUBLE_EQ(Ink::smoothstep(1, 2, 3), 1);
}

using VelkorHudBar = HudRecording;

// 672 x 0.0007 is about 0.47 px, too little for a fill, so the gloss, top line and edge that go
// with a fill are left out too.
TEST_F(VelkorHudBar, BelowOnePixelOnlyFrameAndTrack) {
  VelkorHud::bar(canvas, Rect2(0, 0, 672, 16), 0.0007, VelkorHud::VITAL);
  EXPECT_EQ(of(DrawKind::rect).size(), 2u);
  EXPECT_TRUE(of(DrawKind::polygon).empty());
}

// A share above 1 is held at the box's width, 10 to 110. In reverse a quarter of 100 px is
// measured back from the right end: 110 - 25 = 85.
TEST_F(VelkorHudBar, OverfullFillsTheBoxAndReverseFillsFromTheRight) {
  VelkorHud::bar(canvas, Rect2(10, 0, 100, 16), 1.5, VelkorHud::MANA);
  auto fills = of(DrawKind::polygon);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_DOUBLE_EQ(list.points(*fills[0])[0].x, 10);
  EXPECT_DOUBLE_EQ(list.points(*fills[0])[1].x, 110);
  // Corner 0 is lighter than the bar's colour and corner 2 darker, so the fill's shading lives in
  // its corner colours.
  expect_color(list.colors(*fills[0])[0], Ink::lightened(VelkorHud::MANA, 0.08));
  expect_color(list.colors(*fills[0])[2], Ink::darkened(VelkorHud::MANA, 0.49));

  restart();
  VelkorHud::bar(canvas, Rect2(10, 0, 100, 16), 0.25, VelkorHud::MANA, true);
  fills = of(DrawKind::polygon);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_DOUBLE_EQ(list.points(*fills[0])[0].x, 85);
  const auto rects = of(DrawKind::rect);
  ASSERT_EQ(rects.size(), 5u);  // frame, track, gloss, top line, edge
  EXPECT_DOUBLE_EQ(rects.back()->rect.position.x, 85);  // the bright edge leads on the left
  EXPECT_DOUBLE_EQ(rects.back()->rect.size.x, 2);
}

using VelkorHudLife = HudRecording;

// The number is rounded up but the colour is chosen from the exact health. So 26.9 reads "27 /
// 100" and is already LOW, while a true 27 is still VITAL, and 0.2 reads 1 because only zero
// health is shown as defeated.
TEST_F(VelkorHudLife, ValueTextAndColourAtTheThresholds) {
  struct Case {
    double hp;
    std::string text;
    Color ink;
  };
  const std::vector<Case> cases = {{0, "Повержен", VelkorHud::LOW},
                                   {0.2, "1 / 100", VelkorHud::LOW},
                                   {27, "27 / 100", VelkorHud::VITAL},
                                   {26.9, "27 / 100", VelkorHud::LOW}};
  for (const Case& c : cases) {
    restart();
    VelkorHud::life(canvas, Rect2(0, 0, 178, 24), {c.hp, 0}, 100, true);
    const auto texts = of(DrawKind::text);
    ASSERT_EQ(texts.size(), 1u) << c.hp;
    EXPECT_EQ(list.text(*texts[0]), c.text);
    EXPECT_DOUBLE_EQ(texts[0]->align_width, 178);  // no shield: centred over the whole bar
    const auto fills = of(DrawKind::polygon);
    if (c.hp >= 1) {  // 0.2 of 178 px rounds to no fill
      ASSERT_EQ(fills.size(), 1u);
      expect_color(list.colors(*fills[0])[0], Ink::lightened(c.ink, 0.08));
    }
  }
}

// The shield is rounded up like health, 12.2 to 13. Its badge takes 68 px, and the health text is
// centred in the remaining 110 px so that the two do not overlap.
TEST_F(VelkorHudLife, ShieldBadgeTakesTheRightEnd) {
  VelkorHud::life(canvas, Rect2(0, 0, 178, 24), {50, 12.2}, 100, true);
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], "50 / 100");
  EXPECT_EQ(t[1], "+13");
  EXPECT_DOUBLE_EQ(of(DrawKind::text)[0]->align_width, 178 - 68);
}

using VelkorHudFracture = HudRecording;

// A trace holds age, share before and share after. The lost piece is their difference times the
// bar's width: (0.54 - 0.5) x 200 = 8 px is too narrow to crack, (0.6 - 0.5) x 200 = 20 px is wide
// enough. Three rectangles are the plain piece, and the flash adds a fourth. Reduced effects drop
// the flash but keep the cracks.
TEST_F(VelkorHudFracture, TimingWidthAndCrackThresholds) {
  const Rect2 box(0, 0, 200, 16);
  struct Case {
    VelkorHud::LossTrace trace;
    bool reduced;
    size_t rects;
    size_t cracks;
  };
  const std::vector<Case> cases = {
      {{0.78, 0.9, 0.5}, false, 0, 0},  // gone at its lifetime
      {{0.1, 0.5, 0.5}, false, 0, 0},   // before not above after
      {{0.1, 0.54, 0.5}, false, 3, 0},  // 8 px: no crack, no flash
      {{0.1, 0.6, 0.5}, false, 4, 2},   // 20 px at 0.13: crack and flash
      {{0.1, 0.6, 0.5}, true, 3, 2},    // reduced: no flash
      {{0.5, 0.6, 0.5}, false, 3, 2},   // past the flash
  };
  for (const Case& c : cases) {
    restart();
    VelkorHud::fracture(canvas, box, 0.5, c.trace, c.reduced);
    EXPECT_EQ(of(DrawKind::rect).size(), c.rects) << c.trace.before << " " << c.trace.age;
    EXPECT_EQ(of(DrawKind::polyline).size(), c.cracks) << c.trace.before << " " << c.trace.age;
  }
  restart();
  // This trace cracks in the 16 px bar above, so the height alone suppresses the cracks here.
  VelkorHud::fracture(canvas, Rect2(0, 0, 200, 6), 0.5, VelkorHud::LossTrace{0.1, 0.6, 0.5}, false);
  EXPECT_TRUE(of(DrawKind::polyline).empty());  // a bar lower than 7 px
  restart();
  VelkorHud::fracture(canvas, box, 0.5, std::nullopt, false);
  EXPECT_TRUE(end().empty());
}

// The control message needs both full mana and control time left. At 99.9 the stun goes
// unmentioned and the amount is rounded down to 99, so the text does not claim a full bar too
// early. Mana above the maximum is shown as the maximum, 140 as 100. The second argument picks the
// short wording.
TEST(VelkorHudMana, ManaTextForms) {
  VelkorHud::Gauge stunned{100, 100, 1.5, "stun", 0};
  EXPECT_EQ(VelkorHud::mana_text(stunned), "100 / 100  \u00b7  Ульте мешает оглушение");
  VelkorHud::Gauge frozen{100, 100, 0.2, "freeze", 0};
  EXPECT_EQ(VelkorHud::mana_text(frozen, true), "100/100  \u00b7  Заморозка");
  EXPECT_EQ(VelkorHud::mana_text(frozen), "100 / 100  \u00b7  Ульте мешает заморозка");
  VelkorHud::Gauge almost{99.9, 100, 1.0, "stun", 0};
  EXPECT_EQ(VelkorHud::mana_text(almost), "Мана для ульты    99 / 100");
  EXPECT_EQ(VelkorHud::mana_text(almost, true), "Ульта   99 / 100");
  VelkorHud::Gauge over{140, 100, 0, "", 0};
  EXPECT_EQ(VelkorHud::mana_text(over, true), "Ульта   100 / 100");
}

using VelkorHudCharge = HudRecording;

// The two amounts sit on either side of the amber limit, which includes 85 itself.
TEST_F(VelkorHudCharge, AmberFromEightyFiveAndTheRitualBar) {
  for (const auto& [mana, ink] : std::vector<std::pair<double, Color>>{{85, UiKit::HUD_MANA_AMBER},
                                                                       {84.9, VelkorHud::MANA}}) {
    restart();
    VelkorHud::charge(canvas, Rect2(0, 0, 178, 22), VelkorHud::Gauge{mana, 100, 0, "", 0}, false, true);
    const auto fills = of(DrawKind::polygon);
    ASSERT_EQ(fills.size(), 1u);
    expect_color(list.colors(*fills[0])[0], Ink::lightened(ink, 0.08));
  }
  restart();
  // 10 / 1 is held at a full bar, 178 px. The gauge's last value, 50, fills half of the ritual
  // bar: 89 px.
  VelkorHud::charge(canvas, Rect2(0, 0, 178, 22), VelkorHud::Gauge{10, 0, 0, "", 50}, true, true);
  const auto fills = of(DrawKind::polygon);
  ASSERT_EQ(fills.size(), 2u);  // zero max mana divides as 1: full
  EXPECT_DOUBLE_EQ(list.points(*fills[0])[1].x, 178);
  EXPECT_DOUBLE_EQ(list.points(*fills[1])[0].y, 27);  // ritual bar 5 px under the box
  EXPECT_DOUBLE_EQ(list.points(*fills[1])[1].x, 89);
}

using VelkorHudNotice = HudRecording;

// The end is exclusive: at an age equal to DURATION nothing at all is drawn. An effect without a
// creature part stays on one line, making three lines with the heading and the name.
TEST_F(VelkorHudNotice, OpaqueUntilTheFadeAndGoneAtTheEnd) {
  VelkorHud::UltimateNotice info;
  info.hero = "Вика";
  info.hero_id = "ignis";
  info.name = "Пламя";
  info.school = "fire";
  info.color = Color::hex(0xff7320ff);
  info.effect = "\u221240 HP";
  info.age = 2.41;
  VelkorHud::notice(canvas, Rect2(0, 23, 540, 112), info, "УЛЬТА", true, false);
  const auto t = lines();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], "УЛЬТА  \u00b7  Вика");
  EXPECT_EQ(t[2], "\u221240 HP");
  EXPECT_FLOAT_EQ(of(DrawKind::text)[2]->color.a, 1.0f);
  EXPECT_DOUBLE_EQ(list.points(*of(DrawKind::text)[0])[0].y, 23 + 27);  // one-line layout

  restart();
  info.age = VelkorHud::DURATION;
  VelkorHud::notice(canvas, Rect2(0, 23, 540, 112), info, "УЛЬТА", true, false);
  EXPECT_TRUE(end().empty());
}

// The effect is split after the creature's part, and the middle dot between the two parts
// disappears with the split. The sweep must be the only rectangle that depends on the reduced
// flag, because the counts may differ by exactly one.
TEST_F(VelkorHudNotice, TwoLinesForACreaturePartAndNoSweepWhenReduced) {
  VelkorHud::UltimateNotice info;
  info.age = 0.1;
  info.hero = "Вика";
  info.name = "Пламя";
  info.effect = "Герой \u221230   Существо \u221212  \u00b7  Поджог 3 с";
  VelkorHud::notice(canvas, Rect2(0, 0, 540, 112), info, "УЛЬТА", false, false);
  const auto t = lines();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[2], "Герой \u221230   Существо \u221212");
  EXPECT_EQ(t[3], "Поджог 3 с");
  const size_t pulsing = of(DrawKind::rect).size();
  restart();
  VelkorHud::notice(canvas, Rect2(0, 0, 540, 112), info, "УЛЬТА", false, true);
  EXPECT_EQ(of(DrawKind::rect).size() + 1, pulsing);
}

}  // namespace
}  // namespace velkor
