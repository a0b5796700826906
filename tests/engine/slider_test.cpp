/*
 * Drives a Slider with synthetic mouse and key input and checks its value, its signal and its
 * grabber. The fixture fixes the geometry, so pixel positions convert to values by hand: value =
 * (x - 9) / 2, where 9 is half the grabber.
 */
#include "engine/slider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui_fixture.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

// A 218 px slider with an 18 px grabber: 200 px of travel, 2 px per step.
class SliderTest : public GuiFixture {
 protected:
  SliderTest() {
    slider = place<Slider>(app.root(), "Volume", Rect2(100, 100, 218, 30));
    slider->set_constant_override("grabber_size", 18);
    layout();
  }
  // Takes x relative to the slider's left edge; y 115 is the middle of its 30 px height.
  Vec2 at(double x) const { return Vec2(100 + x, 115); }
  Slider* slider;
};

TEST_F(SliderTest, PressingJumpsAndDraggingFollows) {
  testing::SignalSpy changed(slider->value_changed);
  driver.press(at(9 + 100));
  EXPECT_EQ(slider->value(), 50);
  EXPECT_TRUE(slider->is_dragging());
  // 151 px of the 200 px travel is 75.5, which rounds to 76.
  driver.move(at(9 + 151));
  EXPECT_EQ(slider->value(), 76) << "snapped to whole steps";
  driver.move(at(500));
  EXPECT_EQ(slider->value(), 100) << "clamped";
  driver.release(at(500));
  driver.move(at(0));
  EXPECT_EQ(slider->value(), 100) << "no drag after the release";
  // One emission for each new value: 50, 76 and 100.
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(slider->grabber_rect(), Rect2(200, 6, 18, 18));
}

TEST_F(SliderTest, AValueChangedHandlerMayFreeTheSlider) {
  // The detached node is owned by a local pointer, so the slider dies while its own signal is
  // still being emitted.
  slider->value_changed.connect(
      *slider, [this](double) { std::unique_ptr<Node> gone = app.root().detach_child(*slider); });
  const int64_t before = testing::UiDriver::live_nodes();
  driver.press(at(9 + 100));
  EXPECT_EQ(testing::UiDriver::live_nodes(), before - 1);
  driver.release(at(9 + 100));
  driver.step();
}

TEST_F(SliderTest, ArrowsStepWhileFocused) {
  slider->set_value(10);
  slider->grab_focus();
  driver.key(Key::right);
  driver.key_press(Key::right, {}, true);  // repeats step too
  driver.key(Key::left);
  EXPECT_EQ(slider->value(), 11);
  slider->set_range(0, 1, 0.25);
  slider->set_value(0.3);
  // 0.3 / 0.25 is 1.2 steps, which snaps to one.
  EXPECT_EQ(slider->value(), 0.25);
  driver.key(Key::right);
  EXPECT_EQ(slider->value(), 0.5);
}

TEST_F(SliderTest, ANonEditableSliderKeepsItsValue) {
  slider->set_value(40);
  slider->set_editable(false);
  slider->grab_focus();
  driver.click(at(150));
  driver.key(Key::right);
  EXPECT_EQ(slider->value(), 40);
  testing::SignalSpy changed(slider->value_changed);
  slider->set_value_no_signal(60);
  EXPECT_EQ(changed.count(), 0);
}

}  // namespace
}  // namespace velkor::engine
