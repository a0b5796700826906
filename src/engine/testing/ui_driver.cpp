/*
 * Plays a user's part in a running scene tree: calls become input events that go straight to the
 * tree's route_input, and the returned bool is what the tree answered. Mouse, wheel and touch
 * calls all end in pointer_motion or pointer_button, which share one remembered position and one
 * mask of held buttons, so a press left without its release colours later events. The finders and
 * the dump walk from the application's root and send no input.
 */
#include "engine/testing/ui_driver.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/canvas_item.h"
#include "engine/node.h"
#include "engine/scene_tree.h"

namespace velkor::engine::testing {

namespace {

// A node that is no CanvasItem has no visibility to test, so it passes even when only visible
// nodes are wanted.
bool passes_visibility(Node& node, bool visible_only) {
  if (!visible_only) return true;
  const auto* item = dynamic_cast<const CanvasItem*>(&node);
  return !item || item->is_visible_in_tree();
}

std::string label_of(const Node& node) {
  return "'" + node.name() + "' (" + std::string(node.class_name()) + ")";
}

}  // namespace

// ---- pointer

bool UiDriver::pointer_motion(Vec2 to, bool touch) {
  // The relative motion needs the previous position, so _pointer is overwritten only after the
  // event is built.
  InputEvent event = InputEvent::mouse_motion_event(to, to - _pointer, _mask);
  event.from_touch = touch;
  _pointer = to;
  return tree().route_input(event);
}

bool UiDriver::pointer_button(Vec2 at, MouseButton button, bool pressed, bool touch, bool double_click) {
  const int bit = mouse_mask_of(button);
  // The mask changes before the event is built, so a press carries its own bit and a release no
  // longer does.
  _mask = pressed ? (_mask | bit) : (_mask & ~bit);
  InputEvent event = InputEvent::mouse_button_event(button, pressed, at, _mask);
  event.relative = at - _pointer;
  event.from_touch = touch;
  event.double_click = double_click && pressed;
  _pointer = at;
  return tree().route_input(event);
}

bool UiDriver::move(Vec2 to) {
  return pointer_motion(to, false);
}

bool UiDriver::press(Vec2 at, MouseButton button) {
  return pointer_button(at, button, true, false);
}

bool UiDriver::release(Vec2 at, MouseButton button) {
  return pointer_button(at, button, false, false);
}

bool UiDriver::click(Vec2 at, MouseButton button) {
  // Both results are stored before they are joined: with press() || release() an accepted press
  // would skip the release and leave the button held in _mask.
  const bool pressed = press(at, button);
  const bool released = release(at, button);
  return pressed || released;
}

bool UiDriver::double_click(Vec2 at) {
  const bool first = click(at);
  // Four events go out in all; only the second press carries the double-click flag.
  const bool pressed = pointer_button(at, MouseButton::left, true, false, true);
  const bool released = release(at);
  return first || pressed || released;
}

bool UiDriver::wheel(int notches) {
  const MouseButton button = notches > 0 ? MouseButton::wheel_up : MouseButton::wheel_down;
  bool accepted = false;
  // A count of -3 sends three wheel_down press and release pairs at the last pointer position; 0
  // sends nothing and returns false.
  for (int i = 0; i < std::abs(notches); ++i) {
    accepted = press(_pointer, button) || accepted;
    accepted = release(_pointer, button) || accepted;
  }
  return accepted;
}

// Returns an empty string once the click is sent, otherwise the reason it was not.
std::string UiDriver::click(const CanvasItem& item) {
  const std::string who = "click(" + label_of(item) + "): ";
  if (!item.is_visible_in_tree()) return who + "not visible in the tree";
  if (item.is_disabled()) return who + "disabled";
  const Rect2 rect = item.global_rect();
  if (!rect.has_area()) return who + "no rectangle to click";
  const Vec2 centre = rect.center();
  if (SceneTree::Gui* gui = tree().gui()) {
    gui->update_layout();
    Node* hit = gui->node_at(centre);
    if (!hit) return who + "nothing takes a press at its centre";
    // A hit on a descendant counts as a hit on the item. Without a gui this check is skipped and
    // the click is sent regardless.
    if (hit != &item && !item.is_ancestor_of(*hit)) return who + "covered by " + label_of(*hit);
  }
  // The routing result is dropped, so an empty return does not tell whether anything accepted the
  // click.
  click(centre);
  return {};
}

// ---- touch

bool UiDriver::touch_press(Vec2 at) {
  return pointer_button(at, MouseButton::left, true, true);
}

bool UiDriver::touch_move(Vec2 to) {
  return pointer_motion(to, true);
}

bool UiDriver::touch_release(Vec2 at) {
  return pointer_button(at, MouseButton::left, false, true);
}

bool UiDriver::tap(Vec2 at) {
  const bool pressed = touch_press(at);
  const bool released = touch_release(at);
  return pressed || released;
}

bool UiDriver::drag(Vec2 from, Vec2 to, int steps) {
  bool accepted = touch_press(from);
  // Zero or negative steps still give one move. With 4 steps the moves land at 0.25, 0.5, 0.75 and
  // 1 of the way, so the last is exactly at `to`.
  const int count = std::max(1, steps);
  for (int i = 1; i <= count; ++i)
    accepted = touch_move(from.lerp(to, static_cast<double>(i) / count)) || accepted;
  // The release stands left of || so that it is sent even when an earlier event was accepted.
  return touch_release(to) || accepted;
}

// ---- keyboard

bool UiDriver::key_press(Key keycode, KeyModifiers modifiers, bool echo, Key physical) {
  InputEvent event =
      InputEvent::key_event(keycode, physical == Key::unknown ? keycode : physical, true, modifiers, echo);
  return tree().route_input(event);
}

bool UiDriver::key_release(Key keycode, KeyModifiers modifiers, Key physical) {
  InputEvent event =
      InputEvent::key_event(keycode, physical == Key::unknown ? keycode : physical, false, modifiers);
  return tree().route_input(event);
}

bool UiDriver::key(Key keycode, KeyModifiers modifiers, Key physical) {
  const bool pressed = key_press(keycode, modifiers, false, physical);
  const bool released = key_release(keycode, modifiers, physical);
  return pressed || released;
}

// The whole string travels in one text event, with no key presses or releases around it.
bool UiDriver::type_text(std::string_view utf8) {
  InputEvent event = InputEvent::text_event(std::string(utf8));
  return tree().route_input(event);
}

// Bypasses _pointer and _mask: an injected pointer event does not alter the position or buttons
// that later calls build on.
bool UiDriver::inject(InputEvent event) {
  return tree().route_input(event);
}

// ---- finding

Node* UiDriver::find_if(const std::function<bool(Node&)>& predicate, bool visible_only) const {
  Node* found = nullptr;
  _app.root().visit([&](Node& node) {
    // Keeps the first match should the visit reach further nodes after a false return.
    if (found) return false;
    if (&node != &_app.root() && passes_visibility(node, visible_only) && predicate(node)) found = &node;
    return !found;
  });
  return found;
}

std::vector<Node*> UiDriver::find_all(const std::function<bool(Node&)>& predicate, bool visible_only) const {
  std::vector<Node*> out;
  _app.root().visit([&](Node& node) {
    if (&node != &_app.root() && passes_visibility(node, visible_only) && predicate(node))
      out.push_back(&node);
    // The visit goes on below matches and hidden nodes alike, so nested matches are collected too.
    return true;
  });
  return out;
}

Node* UiDriver::find(std::string_view name, bool visible_only) const {
  return find_if([name](Node& n) { return n.name() == name; }, visible_only);
}

// Unlike the other finders, this one applies no visibility filter.
Node* UiDriver::find_path(std::string_view path) const {
  return _app.root().get_node(path);
}

Node* UiDriver::find_text(std::string_view text, TextMatch match, bool visible_only) const {
  return find_if(
      [&](Node& n) {
        const std::string shown = n.displayed_text();
        if (match == TextMatch::exact) return shown == text;
        // An empty string is found at position 0 of any text, so without this guard it would match
        // the first node tried.
        return !text.empty() && shown.find(text) != std::string::npos;
      },
      visible_only);
}

Node* UiDriver::find_accessible(std::string_view name, bool visible_only) const {
  return find_if([name](Node& n) { return !name.empty() && n.accessible_name() == name; }, visible_only);
}

std::string UiDriver::dump_tree() const {
  std::string out;
  // Held in a std::function because the lambda calls itself by name for the children.
  const std::function<void(const Node&, int)> dump = [&](const Node& node, int depth) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node.name().empty() ? "(unnamed)" : node.name();
    out += " [" + std::string(node.class_name()) + "]";
    node.describe(out);
    if (const std::string text = node.displayed_text(); !text.empty()) out += " text=\"" + text + "\"";
    out += '\n';
    for (int i = 0; i < node.child_count(); ++i) dump(*node.child(i), depth + 1);
  };
  dump(_app.root(), 0);
  return out;
}

int64_t UiDriver::live_nodes() {
  return Node::live_count();
}

}  // namespace velkor::engine::testing
