#include "engine/fake_display.h"

#include <gtest/gtest.h>

#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

TEST(FakeDisplay, ResizingRespectsTheMinimumAndNotifies) {
  FakeDisplay display;
  SignalSpy resized(display.size_changed);
  display.set_min_window_size(Display::MIN_WINDOW_SIZE);
  display.set_window_size({1000, 600});
  EXPECT_EQ(display.window_size(), Vec2i(1280, 720));
  display.set_window_size({1280, 720});  // no change, no signal
  ASSERT_EQ(resized.count(), 1);
  EXPECT_EQ(resized.arg(0), Vec2i(1280, 720));
  display.set_pixel_ratio(2.0);
  EXPECT_EQ(display.drawable_size(), Vec2i(2560, 1440));
}

TEST(FakeDisplay, SafeAreaIsTheWholeWindowUnlessSet) {
  FakeDisplay display;
  EXPECT_EQ(display.safe_area(), Rect2i(0, 0, 1920, 1080));
  display.set_safe_area({80, 0, 1760, 1080});
  EXPECT_EQ(display.safe_area(), Rect2i(80, 0, 1760, 1080));
  display.clear_safe_area();
  display.set_window_size({1600, 900});
  EXPECT_EQ(display.safe_area(), Rect2i(0, 0, 1600, 900));
}

TEST(FakeDisplay, ClipboardOnlyWhereThePlatformHasOne) {
  FakeDisplay display;
  display.set_clipboard_text("КОД-123");
  EXPECT_EQ(display.clipboard_text(), "КОД-123");
  display.set_has_clipboard(false);
  display.set_clipboard_text("other");
  EXPECT_EQ(display.clipboard_text(), "");
}

TEST(FakeDisplay, TextInputBringsUpTheScreenKeyboardWhereThereIsOne) {
  FakeDisplay display;
  display.start_text_input(Rect2(10, 20, 300, 40));
  EXPECT_TRUE(display.is_text_input_active());
  EXPECT_FALSE(display.is_screen_keyboard_shown());
  EXPECT_EQ(display.text_input_caret(), Rect2(10, 20, 300, 40));
  display.stop_text_input();
  display.set_has_screen_keyboard(true);
  EXPECT_FALSE(display.is_screen_keyboard_shown());
  display.start_text_input({});
  EXPECT_TRUE(display.is_screen_keyboard_shown());
}

TEST(FakeDisplay, PlatformNotificationsAndTheHeadlessFlag) {
  FakeDisplay display;
  EXPECT_FALSE(display.is_headless());  // tests run the game's paths unless they say otherwise
  SignalSpy paused(display.app_paused);
  SignalSpy resumed(display.app_resumed);
  SignalSpy close(display.close_requested);
  display.pause_app();
  display.resume_app();
  display.request_close();
  EXPECT_EQ(paused.count(), 1);
  EXPECT_EQ(resumed.count(), 1);
  EXPECT_EQ(close.count(), 1);
}

}  // namespace
}  // namespace velkor::engine
