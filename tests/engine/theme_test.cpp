/*
 * Checks how a control finds its theme items and what a theme change sets off. The fixture nests a
 * label in a panel in a screen, so a theme set on either ancestor has to reach the label by
 * lookup. The tests stack themes in order of rising precedence or leave items out, then read the
 * result through the label. The project default is set on the Theme class rather than on a node.
 */
#include "engine/theme.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine_defaults.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"

namespace velkor::engine {
namespace {

class ThemeTest : public GuiFixture {
 protected:
  ThemeTest() {
    screen = add<Control>("Screen");
    panel = add_to<Control>(*screen, "Panel");
    label = add_to<Label>(*panel, "Текст", "Label");
  }
  Control* screen;
  Control* panel;
  Label* label;
};

TEST_F(ThemeTest, LookupGoesOverrideThenAncestorsThenProjectThenEngine) {
  // Read before any theme is set, so the last check can tell that removing all four layers brings
  // the engine's color back.
  const Color engine = label->font_color();
  auto project = std::make_shared<Theme>();
  project->set_color("Label", "font_color", Color::hex(0x010101ff));
  Theme::set_project_default(project);
  EXPECT_EQ(label->font_color(), Color::hex(0x010101ff));

  auto outer = std::make_shared<Theme>();
  outer->set_color("Label", "font_color", Color::hex(0x020202ff));
  screen->set_theme(outer);
  EXPECT_EQ(label->font_color(), Color::hex(0x020202ff));

  auto inner = std::make_shared<Theme>();
  inner->set_color("Label", "font_color", Color::hex(0x030303ff));
  panel->set_theme(inner);
  EXPECT_EQ(label->font_color(), Color::hex(0x030303ff)) << "the nearest ancestor wins";

  label->set_font_color(Color::hex(0x040404ff));
  EXPECT_EQ(label->font_color(), Color::hex(0x040404ff)) << "the control's own override first";
  label->remove_theme_override("font_color");
  panel->set_theme(nullptr);
  screen->set_theme(nullptr);
  Theme::set_project_default(nullptr);
  EXPECT_EQ(label->font_color(), engine);
}

TEST_F(ThemeTest, AnInnerThemeWithoutTheItemFallsThrough) {
  auto outer = std::make_shared<Theme>();
  outer->set_constant("Label", "outline_size", 2);
  outer->set_default_font_size(18);
  screen->set_theme(outer);
  // This theme is nearer than the outer one but empty: neither the constant nor the default size
  // may stop at it.
  panel->set_theme(std::make_shared<Theme>());
  EXPECT_EQ(label->theme_constant("outline_size"), 2);
  EXPECT_EQ(label->font_size(), 18) << "the nearest default size";
  screen->set_theme(nullptr);
  EXPECT_EQ(label->font_size(), EngineDefaults::FONT_SIZE);
}

TEST_F(ThemeTest, AVariationIsTriedBeforeTheClassTypes) {
  auto theme = std::make_shared<Theme>();
  theme->set_font_size("Label", "font_size", 16);
  theme->set_font_size("TitleLabel", "font_size", 40);
  screen->set_theme(theme);
  // The theme sizes both types, so 40 rather than 16 shows that the variation is asked first.
  label->set_theme_type_variation("TitleLabel");
  EXPECT_EQ(label->font_size(), 40);
  EXPECT_EQ(label->theme_color("font_color"), Theme::engine_default().items("Label")->colors.at("font_color"))
      << "what the variation lacks comes from the class type";
}

TEST_F(ThemeTest, ChangingAThemeRelaysOutAndRedrawsTheSubtree) {
  layout();
  // Five letters, each half the font size wide: 5 * 8 = 40 at 16 px, and 5 * 16 = 80 at 32 px.
  ASSERT_EQ(label->size(), Vec2(40, 16));
  auto theme = std::make_shared<Theme>();
  theme->set_font_size("Label", "font_size", 32);
  screen->set_theme(theme);
  EXPECT_TRUE(label->is_redraw_requested());
  layout();
  EXPECT_EQ(label->size(), Vec2(80, 32));
}

TEST_F(ThemeTest, MissingItemsHaveSafeAnswers) {
  EXPECT_EQ(label->theme_constant("no_such_constant"), 0);
  EXPECT_EQ(label->theme_style_box("no_such_box").kind(), "empty");
  EXPECT_FALSE(label->has_theme_style_box("no_such_box"));
  EXPECT_EQ(label->theme_font("no_such_font"), fake_font()) << "the fallback font";
}

}  // namespace
}  // namespace velkor::engine
