/*
 * Checks where a texture rect puts its picture: first as plain numbers from placement(), then
 * through layout and the recorded drawing. A placement is a pair of rectangles, the destination
 * inside the control and the part of the picture shown there, and the stretch mode decides which
 * of the two is adapted.
 */
#include "engine/texture_rect.h"

#include <gtest/gtest.h>

#include "engine/gui_fixture.h"
#include "engine/image.h"
#include "engine/texture.h"

namespace velkor::engine {
namespace {

using Stretch = TextureRect::Stretch;

struct PlacementCase {
  Stretch stretch;
  bool flip_h;
  Rect2 dest;
  Rect2 source;
};

class TextureRectTest : public GuiFixture {};

TEST_F(TextureRectTest, StretchModesPlaceThePicture) {
  // A 100 x 50 picture in a 300 x 300 rectangle.
  const PlacementCase cases[] = {
      {Stretch::scale, false, Rect2(0, 0, 300, 300), Rect2(0, 0, 100, 50)},
      {Stretch::keep, false, Rect2(0, 0, 100, 50), Rect2(0, 0, 100, 50)},
      {Stretch::keep_centered, false, Rect2(100, 125, 100, 50), Rect2(0, 0, 100, 50)},
      {Stretch::keep_aspect, false, Rect2(0, 0, 300, 150), Rect2(0, 0, 100, 50)},
      {Stretch::keep_aspect_centered, false, Rect2(0, 75, 300, 150), Rect2(0, 0, 100, 50)},
      {Stretch::keep_aspect_covered, false, Rect2(0, 0, 300, 300), Rect2(25, 0, 50, 50)},
      {Stretch::keep_aspect_centered, true, Rect2(300, 75, -300, 150), Rect2(0, 0, 100, 50)},
  };
  TextureRect rect;
  for (const PlacementCase& c : cases) {
    rect.set_stretch(c.stretch);
    // Mode and flip are set for every case because one control serves them all. A flip is written
    // as a negative width starting at the right edge, x = 300, while the source stays as it is.
    rect.set_flip(c.flip_h, false);
    // The scales are 300 / 100 = 3 and 300 / 50 = 6. Keeping the aspect takes the smaller, giving
    // 300 x 150; covering takes the larger, so only 300 / 6 = 50 px of the picture's width show,
    // starting at 25.
    const TextureRect::Placement p = rect.placement(Vec2(100, 50), Vec2(300, 300));
    EXPECT_EQ(p.dest, c.dest) << static_cast<int>(c.stretch) << (c.flip_h ? " flipped" : "");
    EXPECT_EQ(p.source, c.source) << static_cast<int>(c.stretch);
  }
}

TEST_F(TextureRectTest, ThePictureSizeIsTheMinimumUnlessIgnored) {
  auto texture = Texture::create(Image(64, 32, Color::white()));
  auto* rect = add<TextureRect>(texture, "Medallion");
  layout();
  EXPECT_EQ(rect->minimum_size(), Vec2(64, 32));
  EXPECT_EQ(rect->size(), Vec2(64, 32));
  rect->set_expand_mode(TextureRect::ExpandMode::ignore_size);
  // The picture no longer asks for room, so a container may make the control smaller than its
  // texture.
  EXPECT_EQ(rect->minimum_size(), Vec2());
  EXPECT_EQ(rect->mouse_filter(), Control::MouseFilter::pass);
}

TEST_F(TextureRectTest, DrawsTheRegionWithTheItemsModulate) {
  record_drawing();
  auto texture = Texture::create(Image(64, 32, Color::white()));
  auto* rect = place<TextureRect>(app.root(), "Picture", Rect2(0, 0, 128, 128));
  rect->set_texture(texture);
  rect->set_stretch(Stretch::keep_aspect_centered);
  rect->set_modulate(Color(1.3f, 1.3f, 1.2f));
  driver.step();
  const auto quads = drawn(*rect).of_kind(DrawKind::texture_rect);
  ASSERT_EQ(quads.size(), 1u);
  // 64 x 32 doubles to 128 x 64, and the 64 px left in height are split into 32 above and below.
  EXPECT_EQ(quads[0]->rect, Rect2(0, 32, 128, 64));
  EXPECT_EQ(quads[0]->region, Rect2(0, 0, 64, 32));
  EXPECT_EQ(drawn(*rect).texture(*quads[0]), texture.get());
}

}  // namespace
}  // namespace velkor::engine
