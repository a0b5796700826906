/*
 * Checks that a colour rectangle fills its area with one draw call and that its mouse filter
 * decides which control the pointer finds.
 */
#include "engine/color_rect.h"

#include <gtest/gtest.h>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

class ColorRectTest : public GuiFixture {};

TEST_F(ColorRectTest, DrawsItsColourAndItsFilterDecidesWhetherItShades) {
  record_drawing();
  auto* below = place(app.root(), "Below", Rect2(0, 0, 100, 100));
  auto* fade = add<ColorRect>(Color(0, 0, 0, 0.5f), "Fade");
  fade->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  driver.step();
  const auto rects = drawn(*fade).of_kind(DrawKind::rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->rect, Rect2(0, 0, 1920, 1080));
  EXPECT_EQ(rects[0]->color, Color(0, 0, 0, 0.5f));
  EXPECT_EQ(gui.control_at(Vec2(50, 50)), fade) << "it stops the pointer by default";
  // The fade was added later and covers the other control, so only ignoring the pointer uncovers
  // it.
  fade->set_mouse_filter(Control::MouseFilter::ignore);
  EXPECT_EQ(gui.control_at(Vec2(50, 50)), below);
}

}  // namespace
}  // namespace velkor::engine
