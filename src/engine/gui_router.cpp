/*
 * Carries input events to controls and keeps the state that follows from them: hover, pointer
 * capture, focus, cursor shape and tooltip. A pointer event goes to the control under it, or to
 * the one holding the capture, and bubbles up through the parents; other events start at the focus
 * owner, and keys nobody takes may move the focus. Layout is brought up to date before an event is
 * routed, so hits are tested against current rectangles. Handlers may free, hide or move controls
 * midway, so controls are held by reference and watched around calls into their code.
 */
#include "engine/gui_router.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas_item.h"
#include "engine/clock.h"
#include "engine/control.h"
#include "engine/draw_layer.h"
#include "engine/engine_defaults.h"
#include "engine/layout_queue.h"
#include "engine/tooltip_panel.h"

namespace velkor::engine {

namespace {

bool contains(const std::vector<NodeRef<Control>>& chain, const Control* control) {
  return std::any_of(chain.begin(), chain.end(),
                     [control](const NodeRef<Control>& ref) { return ref == control; });
}

// The next item up that events bubble to: parents while they are canvas
// items (a drawing layer or a plain node ends the chain).
CanvasItem* bubble_parent(const Node& node) {
  return CanvasItem::cast(node.parent());
}

Vec2 direction_of(Side side) {
  switch (side) {
    case Side::left:
      return {-1, 0};
    case Side::right:
      return {1, 0};
    case Side::top:
      return {0, -1};
    case Side::bottom:
      return {0, 1};
  }
  return {};
}

// Whether `candidate` lies beyond `from`'s edge on `side`.
bool lies_beyond(const Rect2& from, const Rect2& candidate, Side side) {
  // The centre decides, so overlapping controls can still be neighbours. From an item spanning 0
  // to 100, one at 80 to 140 (centre 110) lies to the right, one at 60 to 120 (centre 90) does
  // not.
  const Vec2 c = candidate.center();
  switch (side) {
    case Side::left:
      return c.x <= from.left();
    case Side::right:
      return c.x >= from.right();
    case Side::top:
      return c.y <= from.top();
    case Side::bottom:
      return c.y >= from.bottom();
  }
  return false;
}

// The nearest focus scope above `control`, else the root of its tree.
Node& focus_scope_of(const Control& control) {
  Node* top = const_cast<Control*>(&control);
  // The search starts at the parent, so a control that is itself a scope belongs to the scope
  // above it.
  for (Node* up = control.parent(); up; up = up->parent()) {
    if (auto* c = Control::cast(up); c && c->is_focus_scope()) return *c;
    top = up;
  }
  return *top;
}

// Controls under `scope` that take focus by keys, in tree order, plus
// `keep` at its place even when it does not.
std::vector<Control*> focus_candidates(Node& scope, const Control* keep) {
  std::vector<Control*> out;
  scope.visit([&](Node& node) {
    auto* item = CanvasItem::cast(&node);
    if (item && !item->is_visible() && &node != keep) return false;
    auto* control = Control::cast(&node);
    if (control && (control == keep || control->can_take_focus(true))) out.push_back(control);
    return true;
  });
  return out;
}

}  // namespace

GuiRouter::GuiRouter(SceneTree& tree, Display* display)
    : _tree(tree), _root_life(tree.root().watch()), _display(display) {
  tree.set_gui(this);
}

GuiRouter::~GuiRouter() {
  retire();
  if (_root_life.expired()) return;  // the tree went first
  // Another router may have registered itself since, and its entry must stay.
  if (_tree.gui() == this) _tree.set_gui(nullptr);
  if (DrawLayer* layer = _tooltip_layer.get(); layer && layer->parent())
    layer->parent()->detach_child(*layer);
}

GuiRouter* GuiRouter::of(const SceneTree& tree) {
  return dynamic_cast<GuiRouter*>(tree.gui());
}

// ---- layout step

void GuiRouter::update_layout() {
  const LayoutQueue& queue = _tree.layout_queue();
  // The mark count tells whether layout was asked for since the last flush; if it is unchanged,
  // the flush is skipped.
  if (queue.marks() != _flushed_marks) {
    Control::flush_layout(_tree.root());
    // Read again after the flush, so marks made while it ran do not cause another one.
    _flushed_marks = queue.marks();
    _layout_ran = true;
  }
  if (_layout_ran) {
    _layout_ran = false;
    // Controls may have moved under a resting pointer, so hover is worked out again without a
    // mouse event.
    refresh_hover();
  }
  // Runs on every call, whether or not layout changed, so the tooltip delay can run out while the
  // pointer rests.
  track_tooltip(false);
}

// ---- hit testing

// Which items of the kept order are controls is worked out once per
// collection of the order.
Control* GuiRouter::control_at(Vec2 point) const {
  const std::vector<SceneTree::DrawItem>& items = _tree.draw_list();
  // The kept casts line up with the draw list by index, so they are rebuilt when the list was
  // collected anew or its length differs.
  if (_hit_collection != _tree.draw_order_collections() || _hit_controls.size() != items.size()) {
    _hit_collection = _tree.draw_order_collections();
    _hit_controls.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) _hit_controls[i] = Control::cast(items[i].item);
  }
  return hit_test(items, point, &_hit_controls);
}

Control* GuiRouter::control_at(const std::vector<SceneTree::DrawItem>& items, Vec2 point) {
  return hit_test(items, point, nullptr);
}

// By index: has_point() is the controls' own code.
Control* GuiRouter::hit_test(const std::vector<SceneTree::DrawItem>& items, Vec2 point,
                             const std::vector<Control*>* controls) {
  // Runs backwards, so of two overlapping controls the later one in the list wins. The test comes
  // before the decrement, so the body does not see a wrapped index.
  for (size_t i = items.size(); i-- > 0;) {
    if (i >= items.size() || (controls && i >= controls->size())) continue;  // shrunk by a control's own code
    const SceneTree::DrawItem& entry = items[i];
    Control* control = controls ? (*controls)[i] : Control::cast(entry.item);
    if (!control || control->mouse_filter() == Control::MouseFilter::ignore) continue;
    if (entry.clipped && !entry.clip.has_point(point)) continue;
    // An item scaled to nothing has no inverse transform and cannot be hit.
    if (entry.transform.determinant() == 0.0) continue;
    // The point is taken into the control's own space, so has_point() need not know about scaling
    // or rotation.
    if (control->has_point(entry.transform.inverse().xform(point))) return control;
  }
  return nullptr;
}

Node* GuiRouter::node_at(Vec2 canvas_point) {
  update_layout();
  return control_at(canvas_point);
}

// Lists the controls an event visits, innermost first. An ignoring control is left out but does
// not end the chain; a stopping one is included and ends it, unless `through_stop` is set. For a
// passing button in a stopping panel in a passing window the chain is button, panel; with
// `through_stop` the window follows.
GuiRouter::Chain GuiRouter::pointer_chain(Control* hit, bool through_stop) {
  Chain chain;
  for (CanvasItem* at = hit; at; at = bubble_parent(*at)) {
    auto* control = Control::cast(at);
    if (!control || control->mouse_filter() == Control::MouseFilter::ignore) continue;
    chain.emplace_back(control);
    if (!through_stop && control->mouse_filter() == Control::MouseFilter::stop) break;
  }
  return chain;
}

bool GuiRouter::deliver(const Chain& chain, InputEvent& event, bool pointer) {
  for (const auto& ref : chain) {
    Control* control = ref.get();
    if (!control || !control->is_inside_tree()) continue;
    // Each control has its own space, so the local position is worked out anew at every step.
    if (pointer) event.local_position = control->to_local(event.position);
    const Trackable::Watch life = control->watch();
    control->gui_input.emit(event);
    // Listeners of the signal come first; if one handles the event or frees the control, the
    // control's own handler is not called.
    if (!event.is_handled() && !life.expired()) control->on_gui_input(event);
    if (event.is_handled()) return true;
    // A freed control can no longer be asked for its filter; the event moves on to the next one.
    if (life.expired()) continue;
    const bool wheel = event.is_mouse_button() && is_wheel(event.button);
    // A stopping control takes a pointer event even when it did not handle it. Wheel and key
    // events go on until somebody handles them.
    if (pointer && !wheel && control->mouse_filter() == Control::MouseFilter::stop) return true;
  }
  return false;
}

// ---- routing

bool GuiRouter::route(InputEvent& event) {
  update_layout();
  if (event.is_mouse()) return route_pointer(event);
  return route_keys(event);
}

// Asking also tidies up: a capture held by a control that is hidden or out of the tree is dropped
// here.
bool GuiRouter::capture_valid() {
  Control* captured = _captured.get();
  if (captured && (!captured->is_inside_tree() || !captured->is_visible_in_tree())) _captured.reset();
  return _captured.get() != nullptr;
}

bool GuiRouter::route_pointer(InputEvent& event) {
  _pointer = event.position;
  _pointer_known = true;
  _touch = event.from_touch;
  const bool button = event.is_mouse_button();
  const bool wheel = button && is_wheel(event.button);
  // Wheel steps arrive as button presses, but must not capture the pointer or move the focus.
  const bool press = button && event.pressed && !wheel;
  if (button && event.pressed) {
    hide_tooltip();
    // Stays set until the next pointer motion, so the tooltip does not come back while the pointer
    // rests after a click.
    _tooltip_suppressed = true;
  }

  const NodeRef<Control> hit_ref = control_at(event.position);
  // A second button pressed while the first is held leaves the capture with its holder.
  if (press && !capture_valid() && hit_ref) _captured = hit_ref.get();
  set_hover(hit_ref.get());
  Control* hit = hit_ref.get();  // a hover handler may have freed it
  // The wheel goes to what lies under the pointer, even during a capture.
  const Chain chain = wheel ? pointer_chain(hit, true)
                            : (capture_valid() ? pointer_chain(_captured.get()) : pointer_chain(hit));
  // Focus moves before the press is delivered, so the pressed control's handler already sees the
  // new owner.
  if (press && event.button == MouseButton::left) focus_on_press(pointer_chain(hit));
  const bool taken = deliver(chain, event, true);

  // The capture ends when the last button is up: with left and right held, releasing right keeps
  // it. This comes after delivery, so the captured control still receives its release.
  if (button && !event.pressed && !wheel && event.button_mask == 0) {
    _captured.reset();
    if (event.from_touch) {
      set_hover(nullptr);  // the finger left the glass
    } else {
      set_hover(control_at(event.position));
    }
  }
  update_cursor();
  if (event.is_mouse_motion()) track_tooltip(true);
  return taken;
}

bool GuiRouter::route_keys(InputEvent& event) {
  Control* owner = _focus.get();
  if (owner && (!owner->is_inside_tree() || !owner->is_visible_in_tree())) {
    // A hidden or removed owner must not receive keys, so it loses the focus before anything is
    // delivered.
    set_focus(nullptr);
    owner = nullptr;
  }
  if (owner) {
    Chain chain;
    // Mouse filters play no part for keys: every control up the chain gets its turn.
    for (CanvasItem* at = owner; at; at = bubble_parent(*at)) {
      if (auto* control = Control::cast(at)) chain.emplace_back(control);
    }
    if (deliver(chain, event, false)) return true;
  }
  // Navigation comes last, so a control can keep Tab or the arrow keys for itself by handling
  // them.
  return event.is_key() && navigate_focus(event);
}

bool GuiRouter::navigate_focus(const InputEvent& event) {
  const InputActions& actions = _tree.actions();
  Control* owner = _focus.get();
  Control* target = nullptr;
  if (actions.is_pressed(event, InputActions::FOCUS_NEXT, true)) {
    target = next_focus(owner, true);
  } else if (actions.is_pressed(event, InputActions::FOCUS_PREV, true)) {
    target = next_focus(owner, false);
  } else if (owner) {
    // Arrows need an owner to start from; next and previous also work without one.
    static constexpr std::pair<std::string_view, Side> ARROWS[] = {
        {InputActions::LEFT, Side::left},
        {InputActions::RIGHT, Side::right},
        {InputActions::UP, Side::top},
        {InputActions::DOWN, Side::bottom},
    };
    for (const auto& [action, side] : ARROWS) {
      if (actions.is_pressed(event, action, true)) {
        target = neighbor_focus(*owner, side);
        if (!target) return false;
        break;
      }
    }
  }
  if (!target) return false;
  // Landing on the current owner changes nothing but still counts as taking the key.
  if (target != owner) set_focus(target);
  return true;
}

// ---- hover

void GuiRouter::refresh_hover() {
  if (!_pointer_known) return;
  if (_touch && !_captured) return;  // no finger down: nothing is hovered
  set_hover(control_at(_pointer));
  update_cursor();
}

void GuiRouter::set_hover(Control* hit) {
  Chain next = pointer_chain(hit);
  if (capture_valid()) {
    // While the pointer is held, only the pressed control's chain hovers.
    const Chain held = pointer_chain(_captured.get());
    // Dragging from a passing button onto the panel around it leaves the panel hovered, while the
    // button is exited. If nothing of the held chain is under the pointer, nothing hovers.
    std::erase_if(next, [&held](const NodeRef<Control>& ref) { return !contains(held, ref.get()); });
    if (next.empty()) hit = nullptr;
  }
  _hover_hit = hit;
  const Chain previous = std::move(_hover_chain);
  // Stored before any handler runs. A handler may call back into the router and replace the
  // member, so the loops below use the local chains.
  _hover_chain = next;
  for (const auto& ref : previous) {
    Control* control = ref.get();
    if (!control || contains(next, control) || !control->_hovered) continue;
    control->_hovered = false;
    control->request_redraw();
    const Trackable::Watch life = control->watch();
    control->on_mouse_exited();
    if (!life.expired()) control->mouse_exited.emit();
  }
  // Entering runs from the outermost control inwards, the reverse of leaving. The _hovered flag
  // keeps a control that stays in the chain from being told twice.
  for (auto it = next.rbegin(); it != next.rend(); ++it) {
    Control* control = it->get();
    if (!control || control->_hovered || !control->is_inside_tree()) continue;
    control->_hovered = true;
    control->request_redraw();
    const Trackable::Watch life = control->watch();
    control->on_mouse_entered();
    if (!life.expired()) control->mouse_entered.emit();
  }
}

void GuiRouter::update_cursor() {
  CursorShape shape = CursorShape::arrow;
  const bool captured = capture_valid();
  const Chain held = captured ? pointer_chain(_captured.get()) : Chain();
  // During a capture the holder's chain decides, so the shape lasts while a drag leaves the
  // control.
  const Chain& chain = captured ? held : _hover_chain;
  for (const auto& ref : chain) {
    Control* control = ref.get();
    if (!control) continue;
    // The innermost control that names a shape wins; without one the arrow remains.
    if (const auto own = control->cursor_shape_at(control->to_local(_pointer))) {
      shape = *own;
      break;
    }
  }
  if (shape == _cursor) return;
  _cursor = shape;
  if (_display) _display->set_cursor_shape(shape);
}

void GuiRouter::take_capture(Control& control) {
  Control* old = _captured.get();
  // The capture changes hands before the old holder is told, so its handler already finds the new
  // one in place.
  _captured = &control;
  if (old && old != &control) old->on_pointer_cancelled();
  set_hover(control_at(_pointer));
}

// ---- focus

void GuiRouter::focus_on_press(const Chain& chain) {
  for (const auto& ref : chain) {
    Control* control = ref.get();
    if (control && control->can_take_focus(false)) {
      set_focus(control);
      return;
    }
  }
  Control* owner = _focus.get();
  // A press on nothing focusable normally leaves the focus alone; an owner gives it up only if it
  // asks for that and lies outside the pressed chain.
  if (owner && owner->releases_focus_on_outside_press() && !contains(chain, owner)) set_focus(nullptr);
}

void GuiRouter::set_focus(Control* control) {
  if (control && !control->can_take_focus(false)) return;
  Control* old = _focus.get();
  if (old == control) return;
  // Switched before the handlers run, so a nested call compares against the new owner.
  _focus = control;
  if (old) {
    old->_has_focus = false;
    old->request_redraw();
    const Trackable::Watch life = old->watch();
    old->on_focus_exited();
    if (!life.expired()) old->focus_exited.emit();
  }
  // A handler may have moved the focus on already.
  if (_focus.get() != control || !control) {
    if (!control) focus_changed.emit(nullptr);
    return;
  }
  control->_has_focus = true;
  control->request_redraw();
  const Trackable::Watch life = control->watch();
  control->on_focus_entered();
  if (!life.expired()) control->focus_entered.emit();
  for (Node* up = life.expired() ? nullptr : control->parent(); up; up = up->parent()) {
    if (auto* ancestor = Control::cast(up)) ancestor->on_descendant_focused(*control);
    // An ancestor's handler may have freed the control, and the next ancestor would be passed a
    // dead reference.
    if (life.expired()) break;
  }
  // If a handler has moved the focus on, the nested call made its own announcement.
  if (_focus.get() == control) focus_changed.emit(control);
}

Control* GuiRouter::next_focus(Control* from, bool forward) const {
  if (from) {
    Control* explicit_target = forward ? from->focus_next() : from->focus_previous();
    // An explicit target that cannot take the focus now is passed over in favour of tree order.
    if (explicit_target && explicit_target->can_take_focus(true)) return explicit_target;
  }
  Node& scope = from ? focus_scope_of(*from) : const_cast<SceneTree&>(_tree).root();
  const std::vector<Control*> list = focus_candidates(scope, from);
  if (list.empty()) return nullptr;
  const auto at = std::find(list.begin(), list.end(), from);
  // Reached without a starting control: forward begins at the first candidate, backward at the
  // last.
  if (at == list.end()) return forward ? list.front() : list.back();
  const auto count = static_cast<ptrdiff_t>(list.size());
  const ptrdiff_t index = at - list.begin();
  for (ptrdiff_t step = 1; step < count; ++step) {
    // A remainder keeps its sign in C++, so the count is added before the second one. Going back
    // from index 0 of 4: (-1 % 4 + 4) % 4 = 3.
    const ptrdiff_t i = ((forward ? index + step : index - step) % count + count) % count;
    if (list[static_cast<size_t>(i)] != from) return list[static_cast<size_t>(i)];
  }
  return nullptr;
}

Control* GuiRouter::neighbor_focus(const Control& from, Side side) const {
  if (Control* explicit_target = from.focus_neighbor(side);
      explicit_target && explicit_target->can_take_focus(true)) {
    return explicit_target;
  }
  const Rect2 origin = from.global_rect();
  const Vec2 direction = direction_of(side);
  Control* best = nullptr;
  double best_score = std::numeric_limits<double>::infinity();
  for (Control* candidate : focus_candidates(focus_scope_of(from), nullptr)) {
    if (candidate == &from) continue;
    const Rect2 rect = candidate->global_rect();
    if (!lies_beyond(origin, rect, side)) continue;
    const Vec2 delta = rect.center() - origin.center();
    const double along = delta.dot(direction);
    const double across = std::abs(delta.cross(direction));
    // Distance to the side counts double, which favours controls in line. Moving right, one 100
    // along and 0 across scores 100 and beats one 60 along and 30 across, which scores 120.
    const double score = along + 2.0 * across;
    // On a tie the earlier control in tree order stays.
    if (score < best_score) {
      best_score = score;
      best = candidate;
    }
  }
  return best;
}

// ---- tooltip

TooltipPanel* GuiRouter::tooltip_panel() const {
  return _tooltip_panel.get();
}

void GuiRouter::hide_tooltip() {
  // A tooltip still waiting for its delay is cancelled too, even when none is shown.
  _tooltip_waiting = false;
  if (!_tooltip_shown) return;
  _tooltip_shown = false;
  _tooltip_text.clear();
  if (TooltipPanel* panel = _tooltip_panel.get()) panel->hide();
}

// Which control's tooltip the pointer asks for now; its text goes to `text`,
// which is reused, so asking every frame allocates nothing.
static Control* tooltip_under(const std::vector<NodeRef<Control>>& chain, Vec2 pointer, std::string& text) {
  for (const auto& ref : chain) {
    Control* control = ref.get();
    if (!control) continue;
    control->tooltip_into(control->to_local(pointer), text);
    // The innermost control with a text wins, so a child's tooltip covers its parent's.
    if (!text.empty()) return control;
  }
  text.clear();
  return nullptr;
}

// Moves the tooltip between idle, waiting and shown. Pointer motion passes `restart`, which begins
// the delay again; update_layout() does not, so there the delay runs on.
void GuiRouter::track_tooltip(bool restart) {
  if (restart) _tooltip_suppressed = false;
  const bool allowed = _pointer_known && !_touch && !capture_valid() && !_tooltip_suppressed;
  std::string& text = _tooltip_asked;
  text.clear();
  Control* owner = allowed ? tooltip_under(_hover_chain, _pointer, text) : nullptr;
  if (_tooltip_shown) {
    // A shown tooltip survives motion within its owner; it goes when the owner changes or has no
    // text left.
    if (owner != _tooltip_owner.get() || text.empty()) {
      hide_tooltip();
    } else if (text != _tooltip_text) {
      _tooltip_text = text;
      place_tooltip();
    }
    // After hiding, control falls through, so a new owner starts its delay in the same call.
    if (_tooltip_shown) return;
  }
  const int64_t now = _tree.clock().ticks_usec();
  if (!owner) {
    _tooltip_waiting = false;
    _tooltip_owner.reset();
    return;
  }
  if (restart || !_tooltip_waiting || owner != _tooltip_owner.get()) {
    _tooltip_owner = owner;
    _tooltip_waiting = true;
    // Seconds to the clock's microseconds: a delay of 0.5 would give 500000.
    _tooltip_due_usec = now + static_cast<int64_t>(std::llround(EngineDefaults::TOOLTIP_DELAY * 1e6));
    return;
  }
  if (now >= _tooltip_due_usec) {
    _tooltip_text = text;
    show_tooltip();
  }
}

void GuiRouter::show_tooltip() {
  _tooltip_waiting = false;
  _tooltip_shown = true;
  // The panel is built on first use and then kept, as hide_tooltip() merely hides it.
  if (!_tooltip_panel) {
    auto layer = std::make_unique<DrawLayer>(EngineDefaults::TOOLTIP_LAYER, "TooltipLayer");
    auto* panel = layer->add_new<TooltipPanel>();
    _tooltip_panel = panel;
    _tooltip_layer = _tree.root().add_child(std::move(layer));
  }
  _tooltip_panel->show();
  place_tooltip();
}

// Below and to the right of the pointer, kept inside the canvas.
void GuiRouter::place_tooltip() {
  TooltipPanel* panel = _tooltip_panel.get();
  if (!panel) return;
  panel->set_text(_tooltip_text);
  // The panel's size follows from its text, so layout must run before the size is read.
  Control::flush_layout(_tree.root());
  const Vec2 size = panel->size();
  Vec2 at = _pointer + EngineDefaults::TOOLTIP_OFFSET;
  // With a canvas 1000 wide and a panel of 200, a pointer near the right edge gives at most 800.
  // The inner max covers a panel wider than the canvas, since clamp needs an upper bound not below
  // the lower one.
  at.x = std::clamp(at.x, 0.0, std::max(0.0, Display::CANVAS_SIZE.x - size.x));
  at.y = std::clamp(at.y, 0.0, std::max(0.0, Display::CANVAS_SIZE.y - size.y));
  panel->set_position(at);
  Control::flush_layout(_tree.root());
  // Takes note of the marks the tooltip itself caused, so the next update_layout() does not flush
  // again for them.
  _flushed_marks = _tree.layout_queue().marks();
}

}  // namespace velkor::engine
