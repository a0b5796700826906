/*
 * Hovers over a control until its tooltip opens and checks that a project-wide theme gives the
 * panel its box and the label its font size. The pointer has to move onto the target first and
 * then rest for the tooltip delay before the panel is asked for.
 */
#include "engine/tooltip_panel.h"

#include <gtest/gtest.h>

#include "engine/engine_defaults.h"
#include "engine/flat_box.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"

namespace velkor::engine {
namespace {

class TooltipPanelTest : public GuiFixture {};

TEST_F(TooltipPanelTest, TheProjectThemeShapesTheTooltip) {
  auto theme = std::make_shared<Theme>();
  auto box = std::make_shared<FlatBox>(Color::hex(0x101f35ff));
  box->set_corner_radius_all(10);
  box->set_border_width_all(2);
  box->set_content_margin_all(14);
  theme->set_style_box("TooltipPanel", "panel", box);
  theme->set_font_size("TooltipLabel", "font_size", 20);
  Theme::set_project_default(theme);

  auto* target = place(app.root(), "Target", Rect2(0, 0, 200, 200));
  target->set_tooltip_text("Первая строка\nвторая");
  driver.move(Vec2(20, 20));
  driver.run_for(EngineDefaults::TOOLTIP_DELAY);
  TooltipPanel* panel = gui.tooltip_panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(&panel->panel_box(), box.get());
  EXPECT_EQ(panel->label().effective_font_size(), 20);
  // Two lines make up the height: 20 for the first, 24 for the second and 14 of margin above and
  // below, 72 in all.
  EXPECT_EQ(panel->label().line_count(), 2);
  // "Первая строка" at 20 px: 12 letters of 10 and a space of 5.
  EXPECT_EQ(panel->size(), Vec2(14 + 125 + 14, 14 + 20 + 24 + 14));
  EXPECT_EQ(panel->mouse_filter(), Control::MouseFilter::ignore);
  EXPECT_EQ(gui.control_at(Vec2(40, 40)), target) << "the tooltip never takes the pointer";
  EXPECT_EQ(driver.find_text("Первая строка\nвторая"), panel);
}

}  // namespace
}  // namespace velkor::engine
