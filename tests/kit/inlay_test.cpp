// The skill card's frame layer: corner brackets, the stretched split-card
// picture, the rarity plate and the outcome ribbon.
#include <gtest/gtest.h>

#include "engine/texture.h"
#include "kit/inlay.h"
#include "painted_fixture.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

class InlayTest : public PaintedFixture {
 protected:
  Inlay* inlay(Vec2 size) { return put(std::make_unique<Inlay>(), Rect2(Vec2(), size)); }
};

TEST_F(InlayTest, BracketsPointIntoTheCardAndNoFramePictureIsFetched) {
  // A frame picture is put within reach, so the null texture below shows that the inlay does not
  // look for one, rather than that none was there.
  put_picture("assets/ui/card_frame.png", 64, 64);
  Inlay* frame = inlay(Vec2(108, 96));
  frame->border = 5;
  frame->metal = UiKit::GOLD;
  const auto& list = paint(*frame);
  EXPECT_EQ(frame->texture, nullptr);
  EXPECT_TRUE(list.of_kind(DrawKind::texture_rect).empty());
  const auto hooks = list.of_kind(DrawKind::polyline);
  ASSERT_EQ(hooks.size(), 4u);
  // With b = 5 the first point is 2.8 * 5 = 14 down. The last bracket mirrors it in both
  // directions: 108 - 3 = 105 and 96 - 14 = 82.
  EXPECT_EQ(list.points(*hooks[0])[0], Vec2(3, 14)) << "top left, (3, 2.8 b)";
  EXPECT_EQ(list.points(*hooks[3])[0], Vec2(105, 82)) << "bottom right, mirrored";
  const auto dots = list.of_kind(DrawKind::circle);
  ASSERT_EQ(dots.size(), 4u);
  EXPECT_NEAR(dots[0]->radius, 1.1, 1e-9);
  EXPECT_EQ(list.of_kind(DrawKind::line).size(), 4u);
}

TEST_F(InlayTest, TheSplitPictureIsStretchedCellByCellWithPlateAndRibbon) {
  Inlay* frame = inlay(Vec2(222, 316));
  // The texture is assigned directly, so no file is needed. Its 100 x 200 size differs in
  // proportion from the 222 x 316 card, which keeps source and target measures apart.
  frame->texture = engine::Texture::create(engine::Image(100, 200, Color(0.5f, 0.4f, 0.3f, 1)));
  frame->divided = true;
  frame->purchased = true;
  frame->ribbon = Color::hex(0x842e21ff);
  const auto& list = paint(*frame);
  const auto cells = list.of_kind(DrawKind::texture_rect);
  ASSERT_EQ(cells.size(), 20u) << "5 columns by 4 rows";
  // 0.127 * 222 = 28.19 and 0.454 * 316 = 143.46 are rounded to whole pixels. The source region
  // below is not rounded: 19.3 of 100 across and 108.8 of 200 down.
  EXPECT_EQ(cells[0]->rect, Rect2(0, 0, 28, 143)) << "the post and the window: 0.127 w, 0.454 h rounded";
  EXPECT_NEAR(cells[0]->region.size.x, 19.3, 1e-9);
  EXPECT_NEAR(cells[0]->region.size.y, 108.8, 1e-9);
  expect_color(cells[0]->color, Color(0.8f, 0.79f, 0.78f, 1), "purchased");
  const auto banners = list.of_kind(DrawKind::polygon);
  ASSERT_FALSE(banners.empty());
  // The ribbon is the last polygon drawn. Its first point lies at x = 111 - 103.008 = 7.992 and y
  // = 0.941 * 316 = 297.356.
  const auto banner = list.points(*banners.back());
  ASSERT_EQ(banner.size(), 6u);
  EXPECT_NEAR(banner[0].x, 111 - 0.464 * 222, 1e-9);
  EXPECT_NEAR(banner[0].y, (0.91 + 0.031) * 316, 1e-9);

  // A transparent colour means no ribbon. With the split picture still set, the corner dots of the
  // bracket style are absent too, so the circle count falls to zero.
  frame->ribbon = Color::transparent();
  const auto& plain = paint(*frame);
  EXPECT_EQ(plain.of_kind(DrawKind::circle).size(), 0u) << "no ribbon, no studs";
}

}  // namespace
}  // namespace velkor
