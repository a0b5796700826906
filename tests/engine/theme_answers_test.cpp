// Controls keep their theme look-ups; after any change of the themes around
// them they must answer what a control created afresh at the same place
// answers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/flat_box.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"

namespace velkor::engine {
namespace {

// Holds two sibling parents and one long-lived label under the left one, so that a test can change
// a theme on either side or move the label across.
class ThemeAnswersTest : public GuiFixture {
 protected:
  ThemeAnswersTest() {
    left = add<Control>("Left");
    right = add<Control>("Right");
    label = add_to<Label>(*left, "Текст", "Label");
  }

  // All the answers compared at once. The style box is compared by address, so both labels must
  // reach the very same box and not merely an equal one.
  struct Look {
    Color color;
    double outline = 0.0;
    int size = 0;
    const StyleBox* box = nullptr;
    bool operator==(const Look&) const = default;
  };
  static Look look_of(const Control& c) {
    return {c.theme_color("font_color"), c.theme_constant("outline_size"), c.theme_font_size(),
            &c.theme_style_box("normal")};
  }
  // What a label made now beside the kept one answers, given the kept one's
  // own settings.
  Look fresh_look() {
    // The new label goes under the current parent of the kept one, so it sees the same chain of
    // themes even after a move.
    auto* fresh = add_to<Label>(*label->parent(), "Текст");
    fresh->set_theme_type_variation(label->theme_type_variation());
    if (override_size > 0) fresh->set_font_size_override("font_size", override_size);
    // The answers are read while the label still has its parent, since they depend on the themes
    // above it. Detaching hands back ownership, and as nobody takes it the label is destroyed.
    const Look out = look_of(*fresh);
    fresh->parent()->detach_child(*fresh);
    return out;
  }

  Control* left;
  Control* right;
  Label* label;
  // Mirrors the size override of the kept label for fresh_look(); 0 means none. A step that
  // changes the override has to change this too, or the two labels differ for the wrong reason.
  int override_size = 0;
};

TEST_F(ThemeAnswersTest, KeptAnswersFollowEveryChangeOfTheThemes) {
  auto outer = std::make_shared<Theme>();
  auto other = std::make_shared<Theme>();
  other->set_color("Label", "font_color", Color::hex(0x00ff00ff));
  other->set_style_box("Label", "normal", std::make_shared<FlatBox>(Color::black()));
  // The steps run in this order and build on each other: the theme edited in place is the one set
  // in the first step, and the last step themes the variation chosen just before it.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"a theme set above", [&] { left->set_theme(outer); }},
      {"the theme edited in place", [&] {
         outer->set_color("Label", "font_color", Color::hex(0x102030ff));
         outer->set_constant("Label", "outline_size", 3);
       }},
      {"a default size", [&] { outer->set_default_font_size(27); }},
      {"a project theme", [&] { Theme::set_project_default(other); }},
      {"an override", [&] {
         override_size = 31;
         label->set_font_size_override("font_size", override_size);
       }},
      {"the override removed", [&] {
         override_size = 0;
         label->remove_theme_override("font_size");
       }},
      {"moved under another parent", [&] {
         // The label stays alive through the move because the pointer owns it between the two
         // parents.
         std::unique_ptr<Node> moved = left->detach_child(*label);
         right->add_child(std::move(moved));
       }},
      {"a type variation", [&] { label->set_theme_type_variation("TitleLabel"); }},
      {"the variation themed", [&] { other->set_constant("TitleLabel", "outline_size", 9); }},
  };
  // Without this first look-up nothing would be kept yet, and the first change would have no old
  // answer to replace.
  look_of(*label);  // answers kept from the start
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_EQ(look_of(*label), fresh_look()) << "after " << name;
  }
  // The label now sits under the right parent, out of reach of the 3 set in the outer theme, so
  // the 9 can only come from the project theme's entry for the variation.
  EXPECT_EQ(label->theme_constant("outline_size"), 9) << "the chain ran to the end";
}

// A new label may be given the memory of a destroyed one, so answers must not outlive the control
// they were kept for.
TEST_F(ThemeAnswersTest, AFreedControlLeavesNoAnswersToTheNextOne) {
  auto red = std::make_shared<Theme>();
  red->set_color("Label", "font_color", Color::hex(0xff0000ff));
  red->set_constant("Label", "outline_size", 4);
  auto blue = std::make_shared<Theme>();
  blue->set_color("Label", "font_color", Color::hex(0x0000ffff));
  left->set_theme(red);
  right->set_theme(blue);
  auto* first = add_to<Label>(*right, "Текст");
  const double blue_outline = first->theme_constant("outline_size");
  right->detach_child(*first);
  // The blue theme sets no outline size. Its answer must differ from the red theme's 4, or a
  // leftover could not be told from a right answer.
  ASSERT_NE(blue_outline, 4.0);
  // Many labels answer and go, as a redrawn screen's do.
  for (int round = 0; round < 3; ++round) {
    std::vector<Label*> made;
    // All 40 exist side by side before the first one goes, so they leave 40 separate places behind
    // for the labels made next.
    for (int i = 0; i < 40; ++i) made.push_back(add_to<Label>(*left, "Текст"));
    for (Label* one : made) ASSERT_EQ(one->theme_color("font_color"), Color::hex(0xff0000ff));
    for (Label* one : made) left->detach_child(*one);
    for (int i = 0; i < 40; ++i) {
      auto* next = add_to<Label>(*right, "Текст");
      EXPECT_EQ(next->theme_color("font_color"), Color::hex(0x0000ffff)) << round << " " << i;
      EXPECT_EQ(next->theme_constant("outline_size"), blue_outline);
      right->detach_child(*next);
    }
  }
}

}  // namespace
}  // namespace velkor::engine
