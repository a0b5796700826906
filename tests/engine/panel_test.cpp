/*
 * Checks that a plain panel draws its style box but, unlike a container, neither insets its
 * children nor takes a minimum size from the margins. The drawing is judged by single pixels of a
 * software-rendered frame.
 */
#include "engine/panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/flat_box.h"
#include "engine/gui_fixture.h"
#include "engine/image.h"
#include "engine/sdl_render_backend.h"

namespace velkor::engine {
namespace {

class PanelTest : public GuiFixture {};

// Allows about 5 steps of 255 per channel and ignores alpha.
bool near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

TEST_F(PanelTest, APanelDrawsItsBoxAndLeavesChildrenToTheirAnchors) {
  Canvas& canvas = record_drawing();
  auto box = std::make_shared<FlatBox>(Color::hex(0x2a6f3cff));
  box->set_corner_radius_all(20);
  box->set_border_width(Side::bottom, 3);
  box->set_border_color(Color::hex(0xe0c040ff));
  box->set_content_margin_all(30);
  auto* panel = place<Panel>(app.root(), "Tavern", Rect2(100, 100, 400, 200));
  panel->set_style_box_override("panel", box);
  auto* child = add_to<Control>(*panel, "Badge");
  child->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  driver.step();
  EXPECT_EQ(child->rect(), Rect2(0, 0, 400, 200)) << "a panel is a box only: margins inset nothing";
  EXPECT_EQ(panel->minimum_size(), Vec2()) << "and ask for nothing";

  // Coarse colour checks through the software renderer.
  const Image frame = SdlRenderBackend::render(canvas, app.tree());
  ASSERT_FALSE(frame.is_empty()) << "the software renderer drew nothing";
  // The panel covers x 100 to 500 and y 100 to 300, so its bottom border fills rows 297 to 299.
  // The corner's centre is (120, 120); pixel (102, 102) lies about 25 px from it, beyond the
  // radius of 20.
  EXPECT_TRUE(near(frame.pixel(300, 200), Color::hex(0x2a6f3cff)));
  EXPECT_TRUE(near(frame.pixel(300, 298), Color::hex(0xe0c040ff))) << "the bottom border";
  EXPECT_TRUE(near(frame.pixel(102, 102), Color::black())) << "outside the round corner";
}

}  // namespace
}  // namespace velkor::engine
