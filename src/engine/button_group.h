#pragma once

#include <vector>

#include "core/signal.h"
#include "core/trackable.h"
#include "engine/node_ref.h"

namespace velkor::engine {

class Button;

// Toggle buttons of which at most one is pressed: pressing one releases the
// others (each emitting toggled(false)). Pressing the pressed one again does
// nothing unless unpressing is allowed. Shared by its buttons
// (Button::set_button_group); it holds them weakly.
class ButtonGroup : public Trackable {
 public:
  // The members still alive, in the order they joined.
  std::vector<Button*> buttons() const;
  // The pressed member, or null.
  Button* pressed_button() const;
  bool allows_unpress() const { return _allow_unpress; }
  void set_allow_unpress(bool allow) { _allow_unpress = allow; }

  // A member was pressed (after its toggled).
  Signal<Button*> pressed;

 private:
  friend class Button;
  void join(Button& button);
  void leave(Button& button);
  // Releases every member but `kept`.
  void release_others(Button& kept);

  std::vector<NodeRef<Button>> _buttons;
  bool _allow_unpress = false;
};

}  // namespace velkor::engine
