/*
 * Moves the keyboard focus to a given control on a plain Tab press, after a chain of checks that
 * return false before anything is changed.
 */
#include "kit/primary_focus.h"

#include "engine/control.h"
#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/scene_tree.h"

namespace velkor {

bool PrimaryFocus::take_first_tab(engine::Control& screen, engine::Control* primary, const engine::InputEvent& event) {
  if (!event.is_key_press(engine::Key::tab) || event.modifiers.any()) return false;
  if (primary == nullptr || screen.tree() == nullptr || !primary->can_take_focus(true)) return false;
  engine::GuiRouter* gui = engine::GuiRouter::of(*screen.tree());
  if (gui == nullptr) return false;
  const engine::Control* owner = gui->focus_owner();
  if (owner != nullptr && screen.is_ancestor_of(*owner) && owner->is_visible_in_tree()) return false;
  gui->set_focus(primary);
  // Reads the owner back, so a focus change that did not stick reports false.
  return gui->focus_owner() == primary;
}

}  // namespace velkor
