/*
 * Keeps a toggle group's weak list of buttons in joining order. Reading skips members that have
 * died, while joining and leaving also drop their entries.
 */
#include "engine/button_group.h"

#include <algorithm>

#include "engine/button.h"

namespace velkor::engine {

std::vector<Button*> ButtonGroup::buttons() const {
  std::vector<Button*> out;
  for (const auto& ref : _buttons) {
    if (Button* b = ref.get()) out.push_back(b);
  }
  return out;
}

Button* ButtonGroup::pressed_button() const {
  for (Button* b : buttons()) {
    if (b->is_pressed()) return b;
  }
  return nullptr;
}

void ButtonGroup::join(Button& button) {
  std::erase_if(_buttons, [](const NodeRef<Button>& ref) { return !ref; });
  // Joining twice leaves one entry at its first position, so release_others() meets a button once.
  if (std::none_of(_buttons.begin(), _buttons.end(),
                   [&](const NodeRef<Button>& ref) { return ref == &button; })) {
    _buttons.emplace_back(&button);
  }
}

void ButtonGroup::leave(Button& button) {
  std::erase_if(_buttons, [&](const NodeRef<Button>& ref) { return !ref || ref == &button; });
}

void ButtonGroup::release_others(Button& kept) {
  const std::vector<NodeRef<Button>> members = _buttons;  // handlers may change the group
  for (const auto& ref : members) {
    Button* b = ref.get();
    // set_pressed(false) lets handlers run, so a member's state is tested just before its turn.
    if (b && b != &kept && b->is_pressed()) b->set_pressed(false);
  }
}

}  // namespace velkor::engine
