#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/signal.h"
#include "core/trackable.h"
#include "engine/display.h"
#include "engine/input_event.h"
#include "engine/node_ref.h"
#include "engine/scene_tree.h"
#include "engine/style_box.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Control;
class DrawLayer;
class TooltipPanel;

// The GUI pass of a tree's input routing, and its layout step. Install one
// per tree (it registers itself as the tree's Gui for its lifetime):
//
//   GuiRouter gui(app.tree(), &app.display());
//
// Pointer events go to the topmost drawn control under the pointer that
// takes the pointer (the reverse of drawing order: layer, effective z, tree
// order), then bubble up its parents through pass filters until one accepts
// or a stop filter takes the event. After a press, motion and release go to
// the pressed control until every button is up (the capture). Keys and text
// go to the focus owner and bubble to all its parents; what none accepts may
// move the focus (Tab, Shift+Tab, the arrows).
//
// Hover follows the pointer and ends when an overlay that takes the pointer
// covers a control; tooltips show after the pointer rested for
// EngineDefaults::TOOLTIP_DELAY on a control with a tooltip, never for touch.
// The router also sets the display's cursor shape and owns the tooltip panel.
//
// Everything it keeps across calls is a weak reference: a handler may free
// the pressed, hovered or focused control inside its own signal.
class GuiRouter : public SceneTree::Gui, public Trackable {
 public:
  explicit GuiRouter(SceneTree& tree, Display* display = nullptr);
  GuiRouter(const GuiRouter&) = delete;
  GuiRouter& operator=(const GuiRouter&) = delete;
  ~GuiRouter() override;

  // The router installed in `tree`, or null.
  static GuiRouter* of(const SceneTree& tree);

  SceneTree& tree() { return _tree; }
  // The display for cursor shapes and text input; may be null (then neither
  // is requested).
  Display* display() const { return _display; }
  void set_display(Display* display) { _display = display; }

  // ---- SceneTree::Gui
  bool route(InputEvent& event) override;
  Node* node_at(Vec2 canvas_point) override;
  // Lays out what is pending, then refreshes hover and the tooltip.
  void update_layout() override;

  // ---- pointer
  // The topmost drawn control at a canvas point whose filter is not ignore
  // (clipping included); null for none.
  Control* control_at(Vec2 canvas_point) const;
  // The same test over a given drawing order (the tree's, or a fresh one).
  static Control* control_at(const std::vector<SceneTree::DrawItem>& items, Vec2 canvas_point);
  // The control the pointer hits now (null when none, or the pointer is
  // captured elsewhere).
  Control* hovered_control() const { return _hover_hit.get(); }
  // The control holding the pointer after a press, until every button is up.
  Control* captured_control() const { return _captured.get(); }
  Vec2 pointer_position() const { return _pointer; }
  // The last pointer event came from a finger.
  bool is_touch_mode() const { return _touch; }
  // Hands the current capture to `control` (a scroll box taking over a drag):
  // the old holder forgets its press.
  void take_capture(Control& control);

  // ---- focus
  Control* focus_owner() const { return _focus.get(); }
  // Gives the focus to `control` (null: nobody). A control that cannot take
  // the focus (hidden, focus mode none) is refused.
  void set_focus(Control* control);
  // Where Tab (forward) or Shift+Tab would move the focus from `from` (null:
  // from nothing); null when nowhere.
  Control* next_focus(Control* from, bool forward) const;
  // Where an arrow would move it: the explicit neighbour, else the nearest
  // focusable control in that direction; null when none.
  Control* neighbor_focus(const Control& from, Side side) const;

  // ---- tooltip
  bool is_tooltip_shown() const { return _tooltip_shown; }
  const std::string& tooltip_text() const { return _tooltip_text; }
  // The control whose tooltip shows or is waiting to show.
  Control* tooltip_owner() const { return _tooltip_owner.get(); }
  // Null until the first tooltip showed.
  TooltipPanel* tooltip_panel() const;
  void hide_tooltip();

  Signal<Control*> focus_changed;

 private:
  using Chain = std::vector<NodeRef<Control>>;

  static Control* hit_test(const std::vector<SceneTree::DrawItem>& items, Vec2 point,
                           const std::vector<Control*>* controls);
  bool route_pointer(InputEvent& event);
  bool route_keys(InputEvent& event);
  bool navigate_focus(const InputEvent& event);
  // The hit and its ancestors that take pointer events, up to the first
  // stop (past it for the wheel, which goes on up until it is accepted).
  static Chain pointer_chain(Control* hit, bool through_stop = false);
  // Delivers along a chain; answers whether the event was taken.
  static bool deliver(const Chain& chain, InputEvent& event, bool pointer);
  void refresh_hover();
  void set_hover(Control* hit);
  void focus_on_press(const Chain& chain);
  void update_cursor();
  void track_tooltip(bool restart);
  void show_tooltip();
  void place_tooltip();
  bool capture_valid();

  SceneTree& _tree;
  Trackable::Watch _root_life;
  Display* _display;
  uint64_t _flushed_marks = ~uint64_t{0};
  // The controls among the kept drawing order (null for other items), and
  // the collection of the order they were found in.
  mutable std::vector<Control*> _hit_controls;
  mutable uint64_t _hit_collection = ~uint64_t{0};
  bool _layout_ran = false;

  Vec2 _pointer;
  bool _pointer_known = false;
  bool _touch = false;
  NodeRef<Control> _captured;
  NodeRef<Control> _hover_hit;
  Chain _hover_chain;
  NodeRef<Control> _focus;
  CursorShape _cursor = CursorShape::arrow;

  NodeRef<Control> _tooltip_owner;
  std::string _tooltip_text;
  std::string _tooltip_asked;  // reused by each frame's tooltip check
  int64_t _tooltip_due_usec = 0;
  bool _tooltip_waiting = false;
  bool _tooltip_shown = false;
  bool _tooltip_suppressed = false;  // after a press, until the pointer moves
  NodeRef<DrawLayer> _tooltip_layer;
  NodeRef<TooltipPanel> _tooltip_panel;
};

}  // namespace velkor::engine
