#pragma once

#include <cstdint>
#include <string>

#include "engine/vec2.h"

namespace velkor::engine {

// Mouse buttons; wheel notches arrive as a press and a release of a wheel button.
enum class MouseButton : uint8_t {
  none,
  left,
  right,
  middle,
  wheel_up,
  wheel_down,
  wheel_left,
  wheel_right,
  extra1,
  extra2,
};

// Bits of InputEvent::button_mask.
inline constexpr int MOUSE_MASK_LEFT = 1;
inline constexpr int MOUSE_MASK_RIGHT = 2;
inline constexpr int MOUSE_MASK_MIDDLE = 4;
inline constexpr int MOUSE_MASK_EXTRA1 = 8;
inline constexpr int MOUSE_MASK_EXTRA2 = 16;

// The mask bit of a held button; 0 for wheel buttons and none.
constexpr int mouse_mask_of(MouseButton button) {
  switch (button) {
    case MouseButton::left:
      return MOUSE_MASK_LEFT;
    case MouseButton::right:
      return MOUSE_MASK_RIGHT;
    case MouseButton::middle:
      return MOUSE_MASK_MIDDLE;
    case MouseButton::extra1:
      return MOUSE_MASK_EXTRA1;
    case MouseButton::extra2:
      return MOUSE_MASK_EXTRA2;
    default:
      return 0;
  }
}

constexpr bool is_wheel(MouseButton button) {
  return button == MouseButton::wheel_up || button == MouseButton::wheel_down ||
         button == MouseButton::wheel_left || button == MouseButton::wheel_right;
}

// Key codes. Printable keys are the Unicode code point of the character the key
// gives without modifiers (so on a Russian layout the key of US "q" answers
// U+0439); the others are 2^30 plus their USB HID usage. The values are SDL's.
inline constexpr int32_t KEY_SCANCODE_BIT = 1 << 30;
constexpr int32_t key_of_usage(int32_t usage) {
  return usage | KEY_SCANCODE_BIT;
}

// clang-format off
enum class Key : int32_t {
  unknown = 0,
  backspace = 8,
  tab = 9,
  enter = 13,
  escape = 27,
  space = 32,
  apostrophe = 39,
  comma = 44,
  minus = 45,
  period = 46,
  slash = 47,
  digit_0 = 48, digit_1, digit_2, digit_3, digit_4, digit_5, digit_6, digit_7, digit_8, digit_9,
  semicolon = 59,
  equals = 61,
  bracket_left = 91,
  backslash = 92,
  bracket_right = 93,
  grave = 96,
  a = 97, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  delete_ = 127,
  caps_lock = key_of_usage(57),
  f1 = key_of_usage(58), f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  print_screen = key_of_usage(70),
  scroll_lock = key_of_usage(71),
  pause = key_of_usage(72),
  insert = key_of_usage(73),
  home = key_of_usage(74),
  page_up = key_of_usage(75),
  end = key_of_usage(77),
  page_down = key_of_usage(78),
  right = key_of_usage(79),
  left = key_of_usage(80),
  down = key_of_usage(81),
  up = key_of_usage(82),
  num_lock = key_of_usage(83),
  kp_divide = key_of_usage(84),
  kp_multiply = key_of_usage(85),
  kp_minus = key_of_usage(86),
  kp_plus = key_of_usage(87),
  kp_enter = key_of_usage(88),
  kp_1 = key_of_usage(89), kp_2, kp_3, kp_4, kp_5, kp_6, kp_7, kp_8, kp_9, kp_0,
  kp_period = key_of_usage(99),
  application = key_of_usage(101),
  menu = key_of_usage(118),
  ctrl_left = key_of_usage(224),
  shift_left = key_of_usage(225),
  alt_left = key_of_usage(226),
  meta_left = key_of_usage(227),
  ctrl_right = key_of_usage(228),
  shift_right = key_of_usage(229),
  alt_right = key_of_usage(230),
  meta_right = key_of_usage(231),
  back = key_of_usage(270),  // the phone's back key
};
// clang-format on

struct KeyModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;  // Cmd on macOS, the Windows key elsewhere

  constexpr bool operator==(const KeyModifiers&) const = default;
  constexpr bool any() const { return ctrl || shift || alt || meta; }
};

// One input event, in canvas coordinates (1920x1080), whatever its source.
// Routing hands the same object through every pass; `accept()` stops it.
class InputEvent {
 public:
  enum class Kind : uint8_t { mouse_button, mouse_motion, key, text };

  Kind kind = Kind::mouse_motion;

  // Mouse button and motion.
  Vec2 position;        // on the canvas
  Vec2 local_position;  // in the receiving control's own coordinates (set by the GUI pass)
  Vec2 relative;        // motion since the previous pointer event
  MouseButton button = MouseButton::none;
  int button_mask = 0;  // MOUSE_MASK_* of the buttons held after this event
  bool double_click = false;
  bool from_touch = false;  // a finger delivered as the left button

  // Mouse button and key.
  bool pressed = false;

  // Key.
  Key keycode = Key::unknown;   // what the layout gives
  Key physical = Key::unknown;  // the key at this position on a US layout
  KeyModifiers modifiers;
  bool echo = false;        // an automatic repeat of a held key
  char32_t code_point = 0;  // the key's unshifted character; 0 for keys without one

  // Text: UTF-8 typed by the user (or composed by an input method).
  std::string text;

  static InputEvent mouse_button_event(MouseButton button, bool pressed, Vec2 position, int button_mask) {
    InputEvent event;
    event.kind = Kind::mouse_button;
    event.button = button;
    event.pressed = pressed;
    event.position = position;
    event.local_position = position;
    event.button_mask = button_mask;
    return event;
  }
  static InputEvent mouse_motion_event(Vec2 position, Vec2 relative, int button_mask) {
    InputEvent event;
    event.kind = Kind::mouse_motion;
    event.position = position;
    event.local_position = position;
    event.relative = relative;
    event.button_mask = button_mask;
    return event;
  }
  static InputEvent key_event(Key keycode, Key physical, bool pressed, KeyModifiers modifiers = {},
                              bool echo = false) {
    InputEvent event;
    event.kind = Kind::key;
    event.keycode = keycode;
    event.physical = physical;
    event.pressed = pressed;
    event.modifiers = modifiers;
    event.echo = echo;
    const auto value = static_cast<int32_t>(keycode);
    if (value >= 32 && value != 127 && value < KEY_SCANCODE_BIT)
      event.code_point = static_cast<char32_t>(value);
    return event;
  }
  static InputEvent text_event(std::string utf8) {
    InputEvent event;
    event.kind = Kind::text;
    event.text = std::move(utf8);
    return event;
  }

  bool is_mouse() const { return kind == Kind::mouse_button || kind == Kind::mouse_motion; }
  bool is_mouse_button() const { return kind == Kind::mouse_button; }
  bool is_mouse_motion() const { return kind == Kind::mouse_motion; }
  bool is_key() const { return kind == Kind::key; }
  bool is_text() const { return kind == Kind::text; }
  // A fresh press (no echo) of `key`, matched by key code.
  bool is_key_press(Key key) const { return kind == Kind::key && pressed && !echo && keycode == key; }
  bool is_button_press(MouseButton which) const {
    return kind == Kind::mouse_button && pressed && button == which;
  }

  void accept() { _handled = true; }
  bool is_handled() const { return _handled; }

 private:
  bool _handled = false;
};

}  // namespace velkor::engine
