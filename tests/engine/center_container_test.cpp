/*
 * Checks that a centring container gives its child exactly the child's minimum size and takes its
 * own minimum from it, growing when it was set smaller.
 */
#include "engine/center_container.h"

#include <gtest/gtest.h>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

class CenterTest : public GuiFixture {};

TEST_F(CenterTest, ChildrenSitAtTheirMinimumInTheMiddle) {
  auto* center = add<CenterContainer>("Center");
  center->set_size(Vec2(1000, 600));
  auto* panel = add_to<Control>(*center);
  panel->set_custom_minimum_size(Vec2(301, 200));
  layout();
  EXPECT_EQ(panel->rect(), Rect2(349, 200, 301, 200)) << "odd spare space rounds down";
  EXPECT_EQ(center->minimum_size(), Vec2(301, 200));

  // The child is now centred on the container's top left corner: -301 / 2 = -150.5 goes down to
  // -151, not toward zero, and the container no longer needs any room.
  center->set_use_top_left(true);
  layout();
  EXPECT_EQ(panel->rect(), Rect2(-151, -100, 301, 200));
  EXPECT_EQ(center->minimum_size(), Vec2());
}

TEST_F(CenterTest, AMinimumLargerThanTheContainerGrowsIt) {
  auto* center = add<CenterContainer>("Center");
  center->set_size(Vec2(100, 100));
  auto* panel = add_to<Control>(*center);
  panel->set_custom_minimum_size(Vec2(1000, 580));
  layout();
  EXPECT_EQ(center->size(), Vec2(1000, 580));
  EXPECT_EQ(panel->rect(), Rect2(0, 0, 1000, 580));
}

}  // namespace
}  // namespace velkor::engine
