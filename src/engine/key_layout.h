#pragma once

#include "engine/input_event.h"

namespace velkor::engine {

// Which key sits where on a US keyboard, by scancode (USB HID usage, as SDL
// numbers them). Shortcuts that mean a position ("the key left of W", the
// main-row digits) read it, so they work under any layout.
class KeyLayout {
 public:
  // The US key at `scancode`; Key::unknown where the table has none.
  static Key us_key(int scancode);
  // The physical key of an event: the US key at `scancode`, or `keycode`
  // when the scancode names no key.
  static Key physical_key(int scancode, Key keycode);
};

}  // namespace velkor::engine
