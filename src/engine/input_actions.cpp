/*
 * Keeps a map from action names to key bindings and tests key events against it. The constructor
 * fills in the defaults, set_bindings and add_binding change them later, and both event tests read
 * the list through bindings(). Matching has two steps: key_matches compares the key alone, and
 * is_pressed adds the modifier check that is_released leaves out. One event can match several
 * actions, as Escape does for cancel and pause_game.
 */
#include "engine/input_actions.h"

namespace velkor::engine {

namespace {

InputActions::Binding key(Key k, KeyModifiers modifiers = {}) {
  return {k, modifiers, false};
}

const KeyModifiers SHIFT{false, true, false, false};

}  // namespace

InputActions::InputActions() {
  set_bindings(CANCEL, {key(Key::escape)});
  set_bindings(PAUSE_GAME, {key(Key::escape)});
  set_bindings(ACCEPT, {key(Key::enter), key(Key::kp_enter), key(Key::space)});
  set_bindings(FOCUS_NEXT, {key(Key::tab)});
  set_bindings(FOCUS_PREV, {key(Key::tab, SHIFT)});
  set_bindings(LEFT, {key(Key::left)});
  set_bindings(RIGHT, {key(Key::right)});
  set_bindings(UP, {key(Key::up)});
  set_bindings(DOWN, {key(Key::down)});
  set_bindings(PAGE_UP, {key(Key::page_up)});
  set_bindings(PAGE_DOWN, {key(Key::page_down)});
}

void InputActions::set_bindings(std::string_view action, std::vector<Binding> bindings) {
  // Replaces the whole list, so an empty vector leaves an action that has_action still reports but
  // no key triggers.
  _actions.insert_or_assign(std::string(action), std::move(bindings));
}

void InputActions::add_binding(std::string_view action, Binding binding) {
  const auto it = _actions.find(action);
  if (it == _actions.end()) {
    _actions.emplace(std::string(action), std::vector<Binding>{binding});
  } else {
    it->second.push_back(binding);
  }
}

bool InputActions::has_action(std::string_view action) const {
  return _actions.find(action) != _actions.end();
}

const std::vector<InputActions::Binding>& InputActions::bindings(std::string_view action) const {
  // Static, so the reference returned for an unknown action outlives the call.
  static const std::vector<Binding> none;
  const auto it = _actions.find(action);
  return it == _actions.end() ? none : it->second;
}

bool InputActions::key_matches(const Binding& binding, const InputEvent& event) {
  // Without the unknown test, a binding with no key set would match an event whose key is unknown
  // too.
  if (!event.is_key() || binding.key == Key::unknown) return false;
  return (binding.physical ? event.physical : event.keycode) == binding.key;
}

bool InputActions::is_pressed(const InputEvent& event, std::string_view action, bool allow_echo) const {
  if (!event.is_key() || !event.pressed || (event.echo && !allow_echo)) return false;
  for (const Binding& binding : bindings(action)) {
    if (key_matches(binding, event) && event.modifiers == binding.modifiers) return true;
  }
  return false;
}

bool InputActions::is_released(const InputEvent& event, std::string_view action) const {
  if (!event.is_key() || event.pressed) return false;
  for (const Binding& binding : bindings(action)) {
    // If Shift goes up before Tab, the Tab release still counts for focus_prev; it counts for
    // focus_next as well, since both use Tab.
    if (key_matches(binding, event)) return true;
  }
  return false;
}

}  // namespace velkor::engine
