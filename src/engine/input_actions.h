#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input_event.h"

namespace velkor::engine {

// Named, remappable input actions. A binding is a key, matched by key code
// (Escape and Enter, whatever the layout) or by physical position, with the
// modifiers that must be held: exactly those, so Shift+Tab is not Tab.
class InputActions {
 public:
  struct Binding {
    Key key = Key::unknown;
    KeyModifiers modifiers;
    bool physical = false;  // match the US-layout position instead of the key code
  };

  static constexpr std::string_view CANCEL = "cancel";
  static constexpr std::string_view ACCEPT = "accept";
  static constexpr std::string_view FOCUS_NEXT = "focus_next";
  static constexpr std::string_view FOCUS_PREV = "focus_prev";
  static constexpr std::string_view LEFT = "left";
  static constexpr std::string_view RIGHT = "right";
  static constexpr std::string_view UP = "up";
  static constexpr std::string_view DOWN = "down";
  static constexpr std::string_view PAGE_UP = "page_up";
  static constexpr std::string_view PAGE_DOWN = "page_down";
  static constexpr std::string_view PAUSE_GAME = "pause_game";

  // The default actions: cancel and pause_game (Escape), accept (Enter,
  // keypad Enter, Space), focus_next (Tab), focus_prev (Shift+Tab), the
  // arrows, page up and page down.
  InputActions();

  void set_bindings(std::string_view action, std::vector<Binding> bindings);
  void add_binding(std::string_view action, Binding binding);
  bool has_action(std::string_view action) const;
  // The bindings of `action`; none for an unknown action.
  const std::vector<Binding>& bindings(std::string_view action) const;

  // A press of one of the action's keys (an echo only when `allow_echo`).
  bool is_pressed(const InputEvent& event, std::string_view action, bool allow_echo = false) const;
  // A release of one of the action's keys, whatever modifiers are held then.
  bool is_released(const InputEvent& event, std::string_view action) const;

 private:
  static bool key_matches(const Binding& binding, const InputEvent& event);

  std::map<std::string, std::vector<Binding>, std::less<>> _actions;
};

}  // namespace velkor::engine
