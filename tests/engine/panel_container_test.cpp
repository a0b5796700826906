/*
 * Checks that a panel container insets its child by the content margins of its style box, and adds
 * those margins to the minimum size it asks for. Sizes are read after layout(), which applies the
 * changes made before it.
 */
#include "engine/panel_container.h"

#include <gtest/gtest.h>

#include "engine/flat_box.h"
#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

class PanelContainerTest : public GuiFixture {};

TEST_F(PanelContainerTest, TheBoxMarginsInsetTheChild) {
  auto box = std::make_shared<FlatBox>();
  box->set_content_margins(14, 10, 6, 2);
  auto* panel = add<PanelContainer>("Panel");
  panel->set_style_box_override("panel", box);
  auto* child = add_to<Control>(*panel);
  child->set_custom_minimum_size(Vec2(100, 50));
  layout();
  // 14 + 100 + 6 wide and 10 + 50 + 2 high.
  EXPECT_EQ(panel->minimum_size(), Vec2(120, 62));
  EXPECT_EQ(child->rect(), Rect2(14, 10, 100, 50));

  panel->set_custom_minimum_size(Vec2(1000, 580));
  layout();
  // The child takes all the room inside the margins: 1000 - 20 by 580 - 12.
  EXPECT_EQ(child->rect(), Rect2(14, 10, 980, 568));
}

TEST_F(PanelContainerTest, ABoxWithOtherMarginsRelaysOut) {
  auto* panel = add<PanelContainer>("Panel");
  auto* child = add_to<Control>(*panel);
  child->set_custom_minimum_size(Vec2(10, 10));
  auto thin = std::make_shared<FlatBox>();
  thin->set_content_margin_all(1);
  panel->set_style_box_override("panel", thin);
  layout();
  EXPECT_EQ(panel->size(), Vec2(12, 12));
  auto wide = std::make_shared<FlatBox>();
  wide->set_border_width_all(5);  // the margins default to the borders
  panel->set_style_box_override("panel", wide);
  layout();
  // Swapping the box is enough to lay out again: 10 + 2 x 5 on each axis.
  EXPECT_EQ(panel->size(), Vec2(20, 20));
  EXPECT_EQ(child->position(), Vec2(5, 5));
}

}  // namespace
}  // namespace velkor::engine
