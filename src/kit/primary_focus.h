#pragma once

namespace velkor {
namespace engine {
class Control;
class InputEvent;
}  // namespace engine

// Where the keyboard starts on a screen: the first Tab, while nothing on the
// screen holds the focus, lands on the screen's primary action ("В бой!",
// the continue button …) instead of the first control in drawing order.
// Screens call it from their `input` pass, which runs before the focus moves:
//   void input(InputEvent& event) override {
//     if (PrimaryFocus::take_first_tab(*this, _continue, event)) event.accept();
//   }
class PrimaryFocus {
 public:
  PrimaryFocus() = delete;

  // True when `event` is a Tab press (no Shift, Ctrl or Alt) while the focus
  // is nowhere inside `screen` (the screen, or the overlay that is its page
  // now), and `primary` took the focus; false (nothing changed) otherwise,
  // also when `primary` is null, hidden or disabled.
  static bool take_first_tab(engine::Control& screen, engine::Control* primary, const engine::InputEvent& event);
};

}  // namespace velkor
