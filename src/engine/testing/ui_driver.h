#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/headless_app.h"
#include "engine/input_event.h"
#include "engine/vec2.h"

namespace velkor::engine {
class CanvasItem;
class Node;
}  // namespace velkor::engine

namespace velkor::engine::testing {

// Drives a headless app the way a player would: frames with a fixed delta,
// input at canvas coordinates through the tree's routing, and lookups of
// nodes for the assertions. Each input call routes its events at once and
// answers whether anything accepted them (for a press and release, either);
// what handlers deferred runs with the next step().
class UiDriver {
 public:
  enum class TextMatch { exact, contains };

  explicit UiDriver(HeadlessApp& app) : _app(app) {}

  HeadlessApp& app() { return _app; }
  SceneTree& tree() { return _app.tree(); }

  // ---- frames
  void step(double delta = HeadlessApp::DEFAULT_DELTA) { _app.step(delta); }
  void run_for(double seconds, double delta = HeadlessApp::DEFAULT_DELTA) { _app.run_for(seconds, delta); }
  bool run_until(const std::function<bool()>& done, double max_seconds,
                 double delta = HeadlessApp::DEFAULT_DELTA) {
    return _app.run_until(done, max_seconds, delta);
  }

  // ---- mouse (canvas coordinates); the driver keeps the pointer and the held buttons
  bool move(Vec2 to);
  bool press(Vec2 at, MouseButton button = MouseButton::left);
  bool release(Vec2 at, MouseButton button = MouseButton::left);
  bool click(Vec2 at, MouseButton button = MouseButton::left);
  bool double_click(Vec2 at);
  // Wheel notches at the pointer: positive up, negative down.
  bool wheel(int notches);
  // A left click at the centre of `item`'s rectangle. Answers "" when it
  // reached the item (or a node inside it), else why not: hidden, disabled,
  // no rectangle, or the name of what took the hit instead.
  std::string click(const CanvasItem& item);

  // ---- touch: a finger, delivered as the left button with the touch flag
  bool touch_press(Vec2 at);
  bool touch_move(Vec2 to);
  bool touch_release(Vec2 at);
  bool tap(Vec2 at);
  // Press at `from`, `steps` moves to `to`, release there.
  bool drag(Vec2 from, Vec2 to, int steps = 8);

  // ---- keyboard; `physical` defaults to the key code
  bool key_press(Key keycode, KeyModifiers modifiers = {}, bool echo = false, Key physical = Key::unknown);
  bool key_release(Key keycode, KeyModifiers modifiers = {}, Key physical = Key::unknown);
  bool key(Key keycode, KeyModifiers modifiers = {}, Key physical = Key::unknown);
  bool type_text(std::string_view utf8);
  // Any event, as built by the test.
  bool inject(InputEvent event);

  Vec2 pointer() const { return _pointer; }
  int button_mask() const { return _mask; }

  // ---- finding (tree order, first match; `visible_only`: canvas items
  // visible in the tree, other nodes always pass)
  Node* find(std::string_view name, bool visible_only = false) const;
  // A "/"-separated path of names from the root's children.
  Node* find_path(std::string_view path) const;
  Node* find_text(std::string_view text, TextMatch match = TextMatch::exact, bool visible_only = false) const;
  Node* find_accessible(std::string_view name, bool visible_only = false) const;
  Node* find_if(const std::function<bool(Node&)>& predicate, bool visible_only = false) const;
  std::vector<Node*> find_all(const std::function<bool(Node&)>& predicate, bool visible_only = false) const;
  template <typename T>
  T* find_as(std::string_view name, bool visible_only = false) const {
    return dynamic_cast<T*>(find(name, visible_only));
  }
  template <typename T>
  T* find_class(bool visible_only = false) const {
    return dynamic_cast<T*>(find_if([](Node& n) { return dynamic_cast<T*>(&n) != nullptr; }, visible_only));
  }

  // One line per node, indented by depth: name, class, state, text.
  std::string dump_tree() const;
  static int64_t live_nodes();

 private:
  bool pointer_button(Vec2 at, MouseButton button, bool pressed, bool touch, bool double_click = false);
  bool pointer_motion(Vec2 to, bool touch);

  HeadlessApp& _app;
  Vec2 _pointer;
  int _mask = 0;
};

}  // namespace velkor::engine::testing
