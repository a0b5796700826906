/*
 * Checks how InputActions turns an input event into a yes or no for a named action. Events are
 * built by hand and asked about through is_pressed and is_released, first against the default
 * bindings and then against changed ones. A binding holds a key, the modifiers it needs and a flag
 * that picks between the key code and the physical key. Each test builds its own InputActions, so
 * a remapping in one does not reach another.
 */
#include "engine/input_actions.h"

#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

constexpr KeyModifiers NONE{};
// The fields are filled by position: Ctrl comes first and Shift second.
constexpr KeyModifiers SHIFT{false, true, false, false};
constexpr KeyModifiers CTRL{true, false, false, false};

// Passes one key as both the key code and the physical key, as on a layout that moves nothing, so
// either way of matching gives the same answer.
InputEvent press(Key key, KeyModifiers modifiers = {}, bool echo = false) {
  return InputEvent::key_event(key, key, true, modifiers, echo);
}

TEST(InputActions, DefaultBindings) {
  const InputActions actions;
  struct Case {
    std::string_view action;
    Key key;
    KeyModifiers modifiers;
    bool matches;
  };
  // Modifiers must match exactly: Shift+Tab is focus_prev and not focus_next, and Ctrl+Escape
  // cancels nothing. One key may serve two actions, as Escape does, and an unknown action answers
  // false.
  const Case cases[] = {
      {InputActions::CANCEL, Key::escape, NONE, true},
      {InputActions::PAUSE_GAME, Key::escape, NONE, true},
      {InputActions::ACCEPT, Key::enter, NONE, true},
      {InputActions::ACCEPT, Key::kp_enter, NONE, true},
      {InputActions::ACCEPT, Key::space, NONE, true},
      {InputActions::ACCEPT, Key::a, NONE, false},
      {InputActions::FOCUS_NEXT, Key::tab, NONE, true},
      {InputActions::FOCUS_NEXT, Key::tab, SHIFT, false},
      {InputActions::FOCUS_PREV, Key::tab, SHIFT, true},
      {InputActions::FOCUS_PREV, Key::tab, NONE, false},
      {InputActions::CANCEL, Key::escape, CTRL, false},
      {InputActions::LEFT, Key::left, NONE, true},
      {InputActions::RIGHT, Key::right, NONE, true},
      {InputActions::UP, Key::up, NONE, true},
      {InputActions::DOWN, Key::down, NONE, true},
      {InputActions::PAGE_UP, Key::page_up, NONE, true},
      {InputActions::PAGE_DOWN, Key::page_down, NONE, true},
      {"no_such_action", Key::escape, NONE, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(actions.is_pressed(press(c.key, c.modifiers), c.action), c.matches)
        << c.action << " key " << static_cast<int>(c.key);
  }
}

TEST(InputActions, EchoesAndReleases) {
  const InputActions actions;
  const InputEvent echo = press(Key::enter, {}, true);
  EXPECT_FALSE(actions.is_pressed(echo, InputActions::ACCEPT));
  // The last argument lets held-key repeats through, which are otherwise refused.
  EXPECT_TRUE(actions.is_pressed(echo, InputActions::ACCEPT, true));
  // Shift released before Tab: the release still ends focus_prev.
  const InputEvent release = InputEvent::key_event(Key::tab, Key::tab, false);
  // The release carries no modifiers although focus_prev is bound to Shift+Tab, so releases are
  // matched without comparing modifiers.
  EXPECT_TRUE(actions.is_released(release, InputActions::FOCUS_PREV));
  EXPECT_FALSE(actions.is_pressed(release, InputActions::FOCUS_NEXT));
  const InputEvent mouse = InputEvent::mouse_button_event(MouseButton::left, true, {}, 1);
  EXPECT_FALSE(actions.is_pressed(mouse, InputActions::ACCEPT));
}

TEST(InputActions, EscapeMatchesByKeyCodeAndPositionsByPhysicalKey) {
  InputActions actions;
  // The true in the third field makes this binding compare the physical key.
  actions.set_bindings("pick_1", {{Key::digit_1, {}, true}});
  // A layout where the main-row 1 gives another character still picks.
  const InputEvent other_layout = InputEvent::key_event(static_cast<Key>(0x26), Key::digit_1, true);
  EXPECT_TRUE(actions.is_pressed(other_layout, "pick_1"));
  // The reverse of the case above: the key code says 1 but the key pressed is on the keypad, so a
  // physical binding must refuse it.
  const InputEvent keypad = InputEvent::key_event(Key::digit_1, Key::kp_1, true);
  EXPECT_FALSE(actions.is_pressed(keypad, "pick_1"));
  // Escape on a layout that moved it: the key code decides.
  const InputEvent moved_escape = InputEvent::key_event(Key::escape, Key::caps_lock, true);
  EXPECT_TRUE(actions.is_pressed(moved_escape, InputActions::CANCEL));
}

TEST(InputActions, Remapping) {
  InputActions actions;
  // set_bindings replaces the whole list, which is why Escape stops cancelling below. add_binding
  // appends to it, and creates the action when the name is new.
  actions.set_bindings(InputActions::CANCEL, {{Key::back, {}, false}});
  actions.add_binding(InputActions::CANCEL, {Key::q, CTRL, false});
  actions.add_binding("fresh", {Key::f1, {}, false});
  EXPECT_FALSE(actions.is_pressed(press(Key::escape), InputActions::CANCEL));
  EXPECT_TRUE(actions.is_pressed(press(Key::back), InputActions::CANCEL));
  EXPECT_TRUE(actions.is_pressed(press(Key::q, CTRL), InputActions::CANCEL));
  EXPECT_TRUE(actions.has_action("fresh"));
  EXPECT_EQ(actions.bindings("fresh").size(), 1u);
  // Asking for an unknown action gives an empty list, not an error.
  EXPECT_TRUE(actions.bindings("missing").empty());
}

}  // namespace
}  // namespace velkor::engine
