/*
 * Checks how a texture box divides a rectangle into up to nine patches, each pairing a destination
 * with a part of the source, and what it records when drawn. Patches are listed row by row, so
 * with all nine present index 4 is the centre and 8 the bottom right corner.
 */
#include "engine/texture_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/texture.h"

namespace velkor::engine {
namespace {

TEST(TextureBox, NineSlicesKeepTheCornersAndStretchTheRest) {
  TextureBox box;
  // The order is left, top, right, bottom, as the corner sizes below show. The centre gets 200 -
  // 10 - 30 = 160 by 300 - 20 - 40 = 240.
  box.set_slice_margins(10, 20, 30, 40);
  const auto patches = box.patches(Rect2(0, 0, 200, 300), Rect2(5, 5, 100, 100));
  ASSERT_EQ(patches.size(), 9u);
  EXPECT_EQ(patches[0].dest, Rect2(0, 0, 10, 20));
  EXPECT_EQ(patches[0].source, Rect2(5, 5, 10, 20));
  EXPECT_EQ(patches[4].dest, Rect2(10, 20, 160, 240)) << "the centre stretches";
  EXPECT_EQ(patches[4].source, Rect2(15, 25, 60, 40));
  EXPECT_EQ(patches[8].dest, Rect2(170, 260, 30, 40));
  EXPECT_EQ(patches[8].source, Rect2(75, 65, 30, 40));
  EXPECT_EQ(box.content_margin(Side::right), 30) << "content margins default to the slices";
}

TEST(TextureBox, SmallRectanglesShrinkTheSlicesAndTheCentreMayBeLeftOut) {
  TextureBox box;
  box.set_slice_margins(20, 20, 20, 20);
  box.set_draw_center(false);
  const auto patches = box.patches(Rect2(0, 0, 20, 100), Rect2(0, 0, 64, 64));
  // Left and right slices want 40 px but have 20, so each shrinks to 10. That leaves two columns
  // of three rows.
  ASSERT_EQ(patches.size(), 6u) << "no centre, and the middle column has no width";
  EXPECT_EQ(patches[0].dest, Rect2(0, 0, 10, 20));
  EXPECT_TRUE(TextureBox().patches(Rect2(0, 0, 10, 10), Rect2()).empty());
}

TEST(TextureBox, DrawsTheRegionWithAModulateAboveOne) {
  auto texture = Texture::create(Image(32, 32, Color::white()));
  TextureBox box(texture);
  box.set_region(Rect2(0, 0, 16, 16));
  box.set_modulate(Color(1.47f, 1.52f, 1.51f));
  Canvas canvas(std::make_unique<RecordingBackend>());
  DrawCommand::List list;
  canvas.begin_record(list);
  box.draw(canvas, Rect2(0, 0, 100, 100));
  canvas.end_record();
  const auto quads = list.of_kind(DrawKind::texture_rect);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0]->region, Rect2(0, 0, 16, 16));
  // Modulate values above one must reach the draw command unclamped.
  EXPECT_EQ(quads[0]->color, Color(1.47f, 1.52f, 1.51f));
}

}  // namespace
}  // namespace velkor::engine
