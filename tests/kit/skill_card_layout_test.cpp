// The worked rectangles of a skill card's faces.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/skill_card_layout.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;

// Rectangles as placed: position rounded, size rounded down.
Rect2 placed(Rect2 r) {
  return Rect2(std::round(r.position.x), std::round(r.position.y), std::floor(r.size.x), std::floor(r.size.y));
}

TEST(SkillCardLayoutTest, PlainFaceAt222By372) {
  const auto face = SkillCardLayout::plain(Vec2(222, 372));
  EXPECT_EQ(placed(face.illustration), Rect2(4, 4, 214, 152));
  EXPECT_EQ(placed(face.effect), Rect2(15, 212, 192, 67));
  EXPECT_EQ(placed(face.purchase), Rect2(12, 313, 198, 47));
  EXPECT_EQ(SkillCardLayout::buy_caption_start(face.purchase.size.x), 20);
}

TEST(SkillCardLayoutTest, SplitFaceAt222By372) {
  const auto face = SkillCardLayout::split(Vec2(222, 372));
  // Compared without placed(), so the inlay must come out in whole pixels by itself.
  EXPECT_EQ(face.inlay, Rect2(0, 0, 222, 316));
  EXPECT_EQ(placed(face.illustration), Rect2(22, 24, 178, 122));
  EXPECT_EQ(placed(face.effect), Rect2(22, 225, 178, 57));
  EXPECT_EQ(placed(face.purchase), Rect2(4, 322, 214, 46));
  EXPECT_EQ(SkillCardLayout::buy_caption_start(face.purchase.size.x), 20);
  // The caption starts at 22 from a width of 233 on and at 20 below it, which is why the 214 px
  // area above gives 20.
  EXPECT_EQ(SkillCardLayout::buy_caption_start(233), 22);
  EXPECT_EQ(SkillCardLayout::buy_caption_start(232.9), 20);
}

TEST(SkillCardLayoutTest, OwnedFaceLeavesRoomForTheFirstFlagAndTheTemper) {
  const auto plain = SkillCardLayout::owned(Vec2(160, 96), 2, 0, false);
  const auto flagged = SkillCardLayout::owned(Vec2(160, 96), 2, 12, true);
  // Two stars take 16 * 2 + 2 = 34. A temper of 12 adds 17 plus 9 for each of its two digits,
  // giving 69.
  EXPECT_EQ(plain.stars_width, 16 * 2 + 2);
  EXPECT_EQ(flagged.stars_width, 16 * 2 + 2 + 17 + 18);
  // The room shrinks by 24 + 17 + 18 = 59, since the flag and the temper take their space from the
  // same row.
  EXPECT_EQ(plain.room - flagged.room, 24 + 17 + 18) << "the flag's 24 px and the temper's width";
  EXPECT_EQ(flagged.stars.end().x, 160 - 24 - 7);
  // 0.28 * 96 is 26.88, just under the lower limit of 27.
  EXPECT_EQ(plain.header, 27) << "0.28 h clamped";
  // The smaller value wins: 27 - 6 = 21 against 0.18 * 160 = 28.8.
  EXPECT_EQ(plain.diameter, 21) << "header − 6 beats 0.18 w";
  // The top is 96 - 35 = 61, and 5 px stay free on either side.
  EXPECT_EQ(plain.count, Rect2(5, 61, 150, 30)) << "the bottom 35 px stay for the upgrade button";
}

}  // namespace
}  // namespace velkor
