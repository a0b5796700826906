/*
 * Pins down the small promises other code builds on when it handles an InputEvent: key numbers
 * equal to SDL's, the character a key event carries, what counts as a fresh press, the mouse
 * button masks and the handled flag. Events are made through the factory functions, and their
 * fields and predicates are read back directly. SDL supplies only constants and key names here, so
 * no window or video driver is started.
 */
#include "engine/input_event.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

TEST(InputEvent, KeyCodesAreSdlKeyCodes) {
  struct Case {
    Key key;
    SDL_Keycode sdl;
  };
  // Covers both of SDL's families: keys numbered by their character, such as a or Tab, and keys
  // numbered from their scancode with a high bit set, such as arrows and F keys. Equal numbers are
  // what make a plain cast between the two types correct.
  const Case cases[] = {
      {Key::escape, SDLK_ESCAPE},
      {Key::enter, SDLK_RETURN},
      {Key::kp_enter, SDLK_KP_ENTER},
      {Key::space, SDLK_SPACE},
      {Key::tab, SDLK_TAB},
      {Key::backspace, SDLK_BACKSPACE},
      {Key::delete_, SDLK_DELETE},
      {Key::a, SDLK_a},
      {Key::z, SDLK_z},
      {Key::digit_0, SDLK_0},
      {Key::digit_9, SDLK_9},
      {Key::minus, SDLK_MINUS},
      {Key::grave, SDLK_BACKQUOTE},
      {Key::f1, SDLK_F1},
      {Key::f12, SDLK_F12},
      {Key::left, SDLK_LEFT},
      {Key::right, SDLK_RIGHT},
      {Key::up, SDLK_UP},
      {Key::down, SDLK_DOWN},
      {Key::home, SDLK_HOME},
      {Key::end, SDLK_END},
      {Key::page_up, SDLK_PAGEUP},
      {Key::page_down, SDLK_PAGEDOWN},
      {Key::insert, SDLK_INSERT},
      {Key::kp_0, SDLK_KP_0},
      {Key::kp_9, SDLK_KP_9},
      {Key::kp_period, SDLK_KP_PERIOD},
      {Key::shift_left, SDLK_LSHIFT},
      {Key::ctrl_right, SDLK_RCTRL},
      {Key::meta_left, SDLK_LGUI},
      {Key::alt_right, SDLK_RALT},
      {Key::back, SDLK_AC_BACK},
      {Key::menu, SDLK_MENU},
      {Key::caps_lock, SDLK_CAPSLOCK},
      {Key::application, SDLK_APPLICATION},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<int32_t>(c.key), c.sdl) << SDL_GetKeyName(c.sdl);
}

TEST(InputEvent, KeyEventsCarryTheUnshiftedCharacterOfPrintableKeys) {
  EXPECT_EQ(InputEvent::key_event(Key::q, Key::q, true).code_point, U'q');
  // The character comes from the key code, here Cyrillic 0x439, and not from the physical Q
  // beneath it.
  EXPECT_EQ(InputEvent::key_event(static_cast<Key>(0x439), Key::q, true).code_point, U'й');
  EXPECT_EQ(InputEvent::key_event(Key::escape, Key::escape, true).code_point, 0u);
  // Delete has the key code 127 and Escape 27. Both are valid code points but not printable ones,
  // so they must give 0 just like F5.
  EXPECT_EQ(InputEvent::key_event(Key::delete_, Key::delete_, true).code_point, 0u);
  EXPECT_EQ(InputEvent::key_event(Key::f5, Key::f5, true).code_point, 0u);
}

TEST(InputEvent, FreshKeyPressesIgnoreEchoes) {
  const InputEvent fresh = InputEvent::key_event(Key::escape, Key::escape, true);
  // Differs from the fresh press only in the echo flag, so that flag alone must turn the answer to
  // false.
  const InputEvent echo = InputEvent::key_event(Key::escape, Key::escape, true, {}, true);
  const InputEvent release = InputEvent::key_event(Key::escape, Key::escape, false);
  EXPECT_TRUE(fresh.is_key_press(Key::escape));
  EXPECT_FALSE(echo.is_key_press(Key::escape));
  EXPECT_FALSE(release.is_key_press(Key::escape));
}

TEST(InputEvent, WheelButtonsHoldNoMaskBit) {
  EXPECT_EQ(mouse_mask_of(MouseButton::left), MOUSE_MASK_LEFT);
  EXPECT_EQ(mouse_mask_of(MouseButton::right), MOUSE_MASK_RIGHT);
  EXPECT_EQ(mouse_mask_of(MouseButton::middle), MOUSE_MASK_MIDDLE);
  for (MouseButton wheel :
       {MouseButton::wheel_up, MouseButton::wheel_down, MouseButton::wheel_left, MouseButton::wheel_right}) {
    // A wheel step is never held down, so it adds nothing to a mask of held buttons.
    EXPECT_EQ(mouse_mask_of(wheel), 0);
    EXPECT_TRUE(is_wheel(wheel));
  }
  EXPECT_FALSE(is_wheel(MouseButton::left));
}

TEST(InputEvent, AcceptingMarksTheEventHandled) {
  InputEvent event = InputEvent::text_event("ж");
  EXPECT_FALSE(event.is_handled());
  event.accept();
  EXPECT_TRUE(event.is_handled());
  // Accepting changes only the handled state; the event is still a text event afterwards.
  EXPECT_TRUE(event.is_text());
}

}  // namespace
}  // namespace velkor::engine
