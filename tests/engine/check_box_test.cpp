/*
 * Drives a check box by pointer, key and code, then checks its state, its signal, its measurements
 * and what it draws.
 */
#include "engine/check_box.h"

#include <gtest/gtest.h>

#include "engine/gui_fixture.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

class CheckBoxTest : public GuiFixture {};

TEST_F(CheckBoxTest, ClickingTogglesIt) {
  auto* box = place<CheckBox>(app.root(), "Sound", Rect2(0, 0, 200, 40));
  box->set_text("Звук");
  testing::SignalSpy toggled(box->toggled);
  driver.click(Vec2(10, 20));
  EXPECT_TRUE(box->is_checked());
  driver.tap(Vec2(150, 20));
  EXPECT_FALSE(box->is_checked());
  // The space key has to reach this box, so it takes the focus first.
  box->grab_focus();
  driver.key(Key::space);
  EXPECT_TRUE(box->is_checked());
  // The click, the tap and the key each emit once; an input reported twice would raise this count.
  EXPECT_EQ(toggled.count(), 3);
}

TEST_F(CheckBoxTest, TheIndicatorSitsBeforeTheText) {
  auto* box = add<CheckBox>("Звук", "Sound");
  box->set_constant_override("check_size", 20);
  box->set_constant_override("h_separation", 6);
  layout();
  // Engine look: empty state boxes with 2 px margins; "Звук" is 32 px.
  EXPECT_EQ(box->minimum_size(), Vec2(2 + 20 + 6 + 32 + 2, 24));
  EXPECT_EQ(box->indicator_rect(), Rect2(2, 2, 20, 20));
}

TEST_F(CheckBoxTest, ACheckedBoxDrawsItsTick) {
  record_drawing();
  auto* box = place<CheckBox>(app.root(), "Sound", Rect2(0, 0, 100, 40));
  driver.step();
  EXPECT_TRUE(drawn(*box).of_kind(DrawKind::polyline).empty());
  box->set_checked(true);
  // The recording is read after another frame, so it shows the checked state.
  driver.step();
  EXPECT_EQ(drawn(*box).of_kind(DrawKind::polyline).size(), 1u);
}

}  // namespace
}  // namespace velkor::engine
