/*
 * Checks that a MarginContainer insets its children by separate side margins, grows to fit them,
 * and reads theme constants until a margin is set on it.
 */
#include "engine/margin_container.h"

#include <gtest/gtest.h>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

class MarginTest : public GuiFixture {};

TEST_F(MarginTest, ChildrenFillTheInsideOfPerSideMargins) {
  auto* margin = add<MarginContainer>("Margin");
  margin->set_margins(4, 8, 16, 32);
  margin->set_size(Vec2(200, 100));
  auto* a = add_to<Control>(*margin);
  auto* b = add_to<Control>(*margin);
  b->set_custom_minimum_size(Vec2(50, 200));
  b->set_h_size_flags(SizeFlags::shrink_end);
  layout();
  EXPECT_EQ(margin->minimum_size(), Vec2(4 + 50 + 16, 8 + 200 + 32));
  // The requested height of 100 is raised to the minimum of 240; the width of 200 already exceeds
  // the minimum of 70.
  EXPECT_EQ(margin->size(), Vec2(200, 240));
  EXPECT_EQ(a->rect(), Rect2(4, 8, 180, 200));
  // The inside ends at x = 200 - 16 = 184, so shrink_end puts b at 184 - 50 = 134.
  EXPECT_EQ(b->rect(), Rect2(134, 8, 50, 200));
}

TEST_F(MarginTest, ThemeConstantsGiveTheMarginsUntilOverridden) {
  auto theme = std::make_shared<Theme>();
  theme->set_constant("MarginContainer", "margin_left", 12);
  auto* margin = add<MarginContainer>("Margin");
  margin->set_theme(theme);
  EXPECT_EQ(margin->margin(Side::left), 12);
  EXPECT_EQ(margin->margin(Side::top), 0);
  margin->set_margin_all(3);
  EXPECT_EQ(margin->margin(Side::left), 3);
}

}  // namespace
}  // namespace velkor::engine
