/*
 * Checks the name plates from the text rules up to the painted result. Captions and widths are
 * measured with the fake font, so the expected values can be worked out by counting characters.
 * The static rules for health text, bands and the phone layout need no canvas, while the plate
 * tests record label() and mark() and read the shapes back.
 */
#include "arena/name_tag.h"

#include <gtest/gtest.h>

#include "arena/hud_recording.h"

namespace velkor {
namespace {

using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

// The tag key is left out when there is no tag, rather than stored as an empty string.
Value row(std::string name, std::string tag = "") {
  Value r{{"name", std::move(name)}};
  if (!tag.empty()) r["nick_tag"] = std::move(tag);
  return r;
}

using NameTagCaption = HudRecording;  // fake font: 0.5 x px a character, 0.25 x px a space

TEST_F(NameTagCaption, TagsAndMiddleEllipsis) {
  NameTag tags(false);
  struct Case {
    Value row;
    double width;
    std::string caption;
  };
  // At size 20 a character is 10 px wide. The full name needs 100 px, so at 90 it becomes nine
  // characters with the ellipsis near the end; with the tag, five characters take 50 of the 52 px.
  // A two-letter name stays whole even in 10 px.
  const std::vector<Case> cases = {
      {row("Вика"), 200, "Вика"},
      {row("Александра"), 90, "Алекса\u2026ра"},  // 10 px a character: nine fit
      {row("Александра", "A1"), 52, "А\u2026#A1"},  // the tag stays, the name goes
      {row("Александра", "A1"), 45, "#A1"},  // at worst the tag alone
      {row("Ян"), 10, "Ян"},
  };
  for (const Case& c : cases) EXPECT_EQ(tags.caption(c.row, false, c.width, 20), c.caption) << c.caption;
  EXPECT_GT(tags.cached_captions(), 0u);
  tags.clear();
  EXPECT_EQ(tags.cached_captions(), 0u);
}

TEST_F(NameTagCaption, DuelWidthBounds) {
  NameTag tags(false);
  // Two letters would need 2 * 14 + 112 = 140 px, so the lower bound applies. The long name runs
  // into the upper bound, and the last argument caps even that.
  EXPECT_DOUBLE_EQ(tags.duel_width(row("Ян"), true, 900), NameTag::DUEL_MIN_WIDTH);
  EXPECT_DOUBLE_EQ(tags.duel_width(row("Александра"), true, 900), 10 * 14 + 112);
  EXPECT_DOUBLE_EQ(tags.duel_width(row("Александра Великолепная"), true, 900), NameTag::DUEL_MAX_WIDTH);
  EXPECT_DOUBLE_EQ(tags.duel_width(row("Александра Великолепная"), true, 300), 300);
}

TEST(NameTagRules, HealthTextBandsSizesAndPhoneRule) {
  // A living hero never reads 0%, and 100% is kept for full health: 0.995 gives 99%.
  EXPECT_EQ(NameTag::health_text(0.001), "1%");
  EXPECT_EQ(NameTag::health_text(0), "0%");
  EXPECT_EQ(NameTag::health_text(0.995), "99%");
  EXPECT_EQ(NameTag::health_text(1), "100%");
  EXPECT_EQ(NameTag::band(true, true), 23);
  EXPECT_EQ(NameTag::band(false, true), 15);
  EXPECT_EQ(NameTag::band(false), 0);
  EXPECT_DOUBLE_EQ(NameTag(true).team_size().x, 276);
  EXPECT_DOUBLE_EQ(NameTag(false).team_size().y, 41);
  EXPECT_TRUE(NameTag::phone_for(true, false, false, {}));
  EXPECT_TRUE(NameTag::phone_for(false, true, false, {}));
  EXPECT_TRUE(NameTag::phone_for(false, false, true, {"--touch-match"}));
  EXPECT_FALSE(NameTag::phone_for(false, false, false, {"--touch-match"}));
  EXPECT_FALSE(NameTag::phone_for(false, false, true, {"--touch-preview"}));
}

using NameTagPlate = HudRecording;

TEST_F(NameTagPlate, LivingHeroShowsAtLeastTwoPixels) {
  NameTag tags(false);
  const Rect2 plate(0, 0, 300, NameTag::DUEL_HEIGHT);
  tags.label(canvas, row("Вика"), plate, true, NameTag::YOU, false, NameTag::Vitals{0.1, 100, 0}, std::nullopt,
             false);
  const auto fills = of(DrawKind::polygon);
  ASSERT_EQ(fills.size(), 1u);
  // The first two points span the fill's width. A tenth of a percent of a 300 px plate would be
  // well under one pixel, so it is raised to 2; at zero health no fill is drawn at all.
  EXPECT_DOUBLE_EQ(list.points(*fills[0])[1].x - list.points(*fills[0])[0].x, 2);
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1], "1%");

  restart();
  tags.label(canvas, row("Вика"), plate, true, NameTag::YOU, false, NameTag::Vitals{0, 100, 0}, std::nullopt, false);
  EXPECT_TRUE(of(DrawKind::polygon).empty());
  EXPECT_EQ(texts()[1], "0%");
}

TEST_F(NameTagPlate, MarkTakesTheBandOffThePlate) {
  // The 23 px band comes off the top of the 64 px rectangle, which leaves 41. Without a band the
  // rectangle comes back at the same place.
  const Rect2 below = NameTag::mark(canvas, Rect2(0, 0, 242, 64), true, NameTag::YOU);
  EXPECT_DOUBLE_EQ(below.position.y, 23);
  EXPECT_DOUBLE_EQ(below.size.y, 41);
  const Rect2 same = NameTag::mark(canvas, Rect2(0, 0, 242, 41), false, NameTag::RIVAL);
  EXPECT_DOUBLE_EQ(same.position.y, 0);
}

}  // namespace
}  // namespace velkor
