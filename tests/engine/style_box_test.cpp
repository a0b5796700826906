/*
 * Checks how a style box turns its content margins into a minimum size and an inner rectangle, and
 * which margin applies when none is set.
 */
#include "engine/style_box.h"

#include <gtest/gtest.h>

#include "engine/empty_box.h"
#include "engine/flat_box.h"

namespace velkor::engine {
namespace {

TEST(StyleBox, ContentMarginsInsetTheContent) {
  EmptyBox box;
  box.set_content_margins(1, 2, 3, 4);
  // The margins are left, top, right, bottom, so the size is (1 + 3, 2 + 4).
  EXPECT_EQ(box.minimum_size(), Vec2(4, 6));
  EXPECT_EQ(box.content_rect(Rect2(10, 10, 100, 50)), Rect2(11, 12, 96, 44));
  EXPECT_EQ(box.content_rect(Rect2(0, 0, 2, 2)), Rect2(1, 2, 0, 0)) << "never a negative size";
}

TEST(StyleBox, AnUnsetMarginFallsBackOnTheBoxsDefault) {
  FlatBox box;
  box.set_border_width_all(2);
  box.set_content_margin(Side::top, 1);  // top and bottom set apart from the sides
  box.set_content_margin(Side::bottom, 1);
  // No left margin was set, so the border width of 2 stands in.
  EXPECT_EQ(box.content_margin(Side::left), 2);
  EXPECT_EQ(box.content_margin(Side::top), 1);
  box.set_content_margin(Side::top, -1);
  EXPECT_EQ(box.content_margin(Side::top), 2) << "a negative value goes back to the default";
  EXPECT_EQ(EmptyBox().minimum_size(), Vec2());
}

}  // namespace
}  // namespace velkor::engine
