/*
 * Checks how a progress bar turns its value into a fill, first as a ratio and a rectangle, then as
 * recorded draw commands. The background is drawn first and the fill second, and the fill is left
 * out at the minimum.
 */
#include "engine/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/flat_box.h"
#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

class ProgressBarTest : public GuiFixture {};

TEST_F(ProgressBarTest, TheFillFollowsTheValueInItsRange) {
  auto* bar = place<ProgressBar>(app.root(), "Bar", Rect2(0, 0, 200, 12));
  struct Case {
    double min, max, value;
    double ratio;
  };
  // Values outside the range count as its nearest end, 150 as 1 and -5 as 0. A range without
  // width, 5 to 5, gives 0 instead of dividing by zero.
  const Case cases[] = {
      {0, 100, 25, 0.25}, {0, 100, 150, 1.0}, {0, 100, -5, 0.0}, {10, 20, 15, 0.5}, {5, 5, 5, 0.0}};
  for (const Case& c : cases) {
    bar->set_range(c.min, c.max);
    bar->set_value(c.value);
    EXPECT_DOUBLE_EQ(bar->ratio(), c.ratio) << c.min << ".." << c.max << " at " << c.value;
    EXPECT_EQ(bar->fill_rect().size.x, 200 * c.ratio);
  }
}

TEST_F(ProgressBarTest, DrawsTheBackgroundThenTheFill) {
  record_drawing();
  auto* bar = place<ProgressBar>(app.root(), "Bar", Rect2(0, 0, 200, 12));
  auto fill = std::make_shared<FlatBox>(Color::hex(0x40c040ff));
  fill->set_corner_radius_all(6);  // max(2, h / 2) in the game's look
  bar->set_style_box_override("fill", fill);
  bar->set_value(0);
  driver.step();
  EXPECT_EQ(drawn(*bar).size(), 1u) << "no fill at the minimum";
  bar->set_value(50);
  driver.step();
  ASSERT_EQ(drawn(*bar).size(), 2u);
  const auto points = drawn(*bar).points(drawn(*bar)[1]);
  double right = 0;
  for (Vec2 p : points) right = std::max(right, p.x);
  // Half of 200 px is 100; the antialiased edge reaches beyond that by its own width.
  EXPECT_NEAR(right, 100 + EngineDefaults::ANTIALIAS_SIZE, 1e-9)
      << "the fill ends at the value, feather included";
}

}  // namespace
}  // namespace velkor::engine
