/*
 * Lays out one child in an AspectContainer and checks the rectangle it gets for each stretch mode,
 * alignment and minimum size. Each change is followed by layout(), and the child's rectangle is
 * read after it.
 */
#include "engine/aspect_container.h"

#include <gtest/gtest.h>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

using Mode = AspectContainer::StretchMode;
using Align = AspectContainer::Alignment;

struct AspectCase {
  Mode mode;
  Vec2 area;
  Align align;
  Rect2 expected;
};

class AspectTest : public GuiFixture {};

TEST_F(AspectTest, ChildRectKeepsTheRatio) {
  // With ratio 1 the child is a square. Fit in 400x100 takes the shorter side, 100, and centring
  // leaves (400 - 100) / 2 = 150 on the left; cover takes the longer side and runs past the area's
  // height.
  const AspectCase cases[] = {
      {Mode::fit, {400, 100}, Align::center, Rect2(150, 0, 100, 100)},
      {Mode::fit, {100, 400}, Align::center, Rect2(0, 150, 100, 100)},
      {Mode::fit, {400, 100}, Align::end, Rect2(300, 0, 100, 100)},
      {Mode::cover, {400, 100}, Align::begin, Rect2(0, 0, 400, 400)},
      {Mode::width_controls_height, {200, 50}, Align::begin, Rect2(0, 0, 200, 200)},
      {Mode::height_controls_width, {200, 50}, Align::center, Rect2(75, 0, 50, 50)},
  };
  auto* aspect = add<AspectContainer>(1.0, "Aspect");
  auto* child = add_to<Control>(*aspect);
  for (const AspectCase& c : cases) {
    aspect->set_stretch_mode(c.mode);
    aspect->set_alignment(c.align, c.align);
    aspect->set_size(c.area);
    layout();
    EXPECT_EQ(child->rect(), c.expected) << static_cast<int>(c.mode) << " in " << c.area.x << "x" << c.area.y;
  }
}

TEST_F(AspectTest, RatioAndChildMinimum) {
  auto* aspect = add<AspectContainer>(2.0, "Aspect");
  aspect->set_size(Vec2(300, 300));
  auto* child = add_to<Control>(*aspect);
  layout();
  // Ratio 2 turns the width of 300 into a height of 150, centred at (300 - 150) / 2 = 75.
  EXPECT_EQ(child->rect(), Rect2(0, 75, 300, 150));
  child->set_custom_minimum_size(Vec2(0, 200));
  layout();
  // The minimum height of 200 wins over the ratio: the width stays 300 and the top moves to 50.
  EXPECT_EQ(child->rect(), Rect2(0, 50, 300, 200)) << "never below the child's minimum";
}

}  // namespace
}  // namespace velkor::engine
