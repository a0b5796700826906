/*
 * Checks the chain of halved picture levels, the choice of a level for a size on screen, and
 * regions cut out of a sheet. Creating a texture or a region can yield nothing, so results are
 * tested before they are used.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

TEST(Texture, MipmapsHalveDownToOnePixelAndPickTheSmallestLevelNotSmallerThanTheScreen) {
  const auto texture = Texture::create(Image(256, 128), {Texture::Filter::linear, true});
  ASSERT_TRUE(texture);
  // 256 halves eight times down to 1, which with the full picture makes nine levels.
  ASSERT_EQ(texture->level_count(), 9);
  EXPECT_EQ(texture->level(1).size(), Vec2i(128, 64));
  EXPECT_EQ(texture->level(8).size(), Vec2i(1, 1));
  EXPECT_EQ(texture->level_for(Vec2(256, 128)), 0);
  EXPECT_EQ(texture->level_for(Vec2(51, 25)), 2);  // 64 x 32 still covers it
  EXPECT_EQ(texture->level_for(Vec2(64, 33)), 1);  // 64 x 32 would be too short
  EXPECT_EQ(texture->level_for(Vec2(-60, 20)), 2);  // mirrored
  // Without mipmaps there is only the full picture to choose.
  EXPECT_EQ(Texture::create(Image(256, 128))->level_for(Vec2(10, 10)), 0);
}

TEST(Texture, RegionsAreCopiesThatRememberTheirPlaceOnTheSheet) {
  Image sheet(8, 8, Color(1, 0, 0));
  sheet.fill_rect(Rect2i(4, 0, 4, 8), Color(0, 0, 1));
  const auto texture = Texture::create(sheet);
  const auto cell = texture->region(Rect2i(2, 1, 2, 3));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->size(), Vec2(2, 3));
  EXPECT_EQ(cell->source_region(), Rect2i(2, 1, 2, 3));
  // Nothing of the blue neighbour is in it for linear sampling to reach.
  for (int y = 0; y < 3; ++y) EXPECT_EQ(cell->image().pixel_rgba(1, y), 0xff0000ffu);
  // The request is clipped to the 2 x 3 cell, leaving 1 x 2, and its place is given on the sheet:
  // (2 + 1, 1 + 1).
  const auto inner = cell->region(Rect2i(1, 1, 5, 5));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->source_region(), Rect2i(3, 2, 1, 2));
  // A region wholly outside the picture has no pixels left and yields nothing.
  EXPECT_FALSE(texture->region(Rect2i(20, 20, 2, 2)));
  EXPECT_NE(cell->id(), texture->id());
}

TEST(Texture, AnEmptyPictureMakesNoTexture) { EXPECT_FALSE(Texture::create(Image())); }

}  // namespace
}  // namespace velkor::engine
