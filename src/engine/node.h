#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/signal.h"
#include "core/trackable.h"
#include "core/value.h"

namespace velkor::engine {

class InputEvent;
class SceneTree;
class Tween;

// An element of the retained scene tree. A node owns its children; a raw
// pointer to a node is valid for the current call only, so anything kept
// across frames is a NodeRef. Everything runs on the main thread.
//
// Freeing: `queue_free()` frees the node (with its subtree) after the frame's
// processing; until then it stays in the tree and can still be found.
// `detach_child()` takes a child out at once and hands its ownership back.
// Before a subtree is destroyed every node in it is retired, so no signal or
// deferred call reaches a node that is being torn down.
class Node : public Trackable {
 public:
  // Whether the per-frame update, input passes, timers and tweens of a node
  // stop while the tree is paused.
  enum class ProcessMode : uint8_t {
    inherit,   // as the parent (the root: pausable)
    pausable,  // stops while the tree is paused
    always,    // runs while the tree is paused
  };

  explicit Node(std::string name = {});
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node() override;

  const std::string& name() const { return _name; }
  void set_name(std::string name) { _name = std::move(name); }
  // For dump_tree and lookups by class.
  virtual std::string_view class_name() const { return "Node"; }
  // The engine's own base classes a node is, known without an RTTI look-up
  // (the tree's walks ask on every node); CanvasItem::cast and the like use it.
  enum class Kind : uint8_t { canvas_item = 1, control = 2, draw_layer = 4 };
  bool is_a(Kind kind) const { return (_kinds & static_cast<uint8_t>(kind)) != 0; }

  // ---- structure
  Node* parent() const { return _parent; }
  int child_count() const { return static_cast<int>(_children.size()); }
  // The child at `index`, or null outside 0..count-1.
  Node* child(int index) const;
  // The position among the parent's children; -1 without a parent.
  int index_in_parent() const;

  // Adds `child` at `index` (-1 or out of range: last) and answers it; when
  // this node is in the tree the child enters it. A node that holds this one
  // cannot become its child: then nothing is taken and the answer is null.
  template <typename T>
  requires std::is_base_of_v<Node, T> T* add_child(std::unique_ptr<T>&& child, int index = -1) {
    if (!child || !can_adopt(*child)) return nullptr;
    T* raw = child.get();
    adopt(std::unique_ptr<Node>(std::move(child)), index);
    return raw;
  }
  // Creates a T from `args` and adds it last.
  template <typename T, typename... A>
  requires std::is_base_of_v<Node, T> T* add_new(A&&... args) {
    return add_child(std::make_unique<T>(std::forward<A>(args)...));
  }
  // Moves a child to `index` in the order (clamped; -1: last).
  void move_child(Node& child, int index);
  // Takes `child` out now (it leaves the tree first) and hands it back; null
  // when it is not a child of this node or is already on its way out.
  std::unique_ptr<Node> detach_child(Node& child);
  bool is_ancestor_of(const Node& other) const;

  // ---- lookup (names need not be unique: the first match in tree order)
  Node* find_child(std::string_view name, bool recursive = true) const;
  template <typename T>
  T* find_child_as(std::string_view name, bool recursive = true) const {
    return dynamic_cast<T*>(find_child(name, recursive));
  }
  // A path of child names separated by "/"; ".." is the parent. Null when
  // any part is missing.
  Node* get_node(std::string_view path) const;
  // The names from the root down to this node, "/"-separated.
  std::string tree_path() const;
  // Calls `visit` for this node and every descendant in tree order (parent
  // before its children); `visit` answers false to skip a node's children.
  void visit(const std::function<bool(Node&)>& visit);

  // ---- life
  void queue_free();
  // True once this node or an ancestor is queued for freeing.
  bool is_queued_for_deletion() const;
  bool is_inside_tree() const { return _tree != nullptr; }
  SceneTree* tree() const { return _tree; }
  // Nodes alive in the process, for tests that check a screen frees everything.
  static int64_t live_count() { return live_counter(); }

  // ---- per-frame update, in tree order with the real frame delta
  void set_process(bool on) { _processing = on; }
  bool is_processing() const { return _processing; }
  void set_process_mode(ProcessMode mode) { _process_mode = mode; }
  ProcessMode process_mode() const { return _process_mode; }
  // The resolved mode: never `inherit`.
  ProcessMode effective_process_mode() const;
  // False while the tree is paused and this node stops with it.
  bool can_process() const;
  virtual void process(double delta);

  // ---- input: the pre-pass sees every event before any control, the
  // unhandled pass gets what nothing accepted (both in reverse tree order).
  void set_process_input(bool on);
  bool is_processing_input() const { return _processing_input; }
  virtual void input(InputEvent& event);
  void set_process_unhandled_input(bool on);
  bool is_processing_unhandled_input() const { return _processing_unhandled_input; }
  virtual void unhandled_input(InputEvent& event);

  // ---- deferred work
  // Runs `call` after the current step of the frame, if this node still lives.
  void call_deferred(std::function<void()> call);
  // A tween bound to this node: it stops with the node's pause and dies with it.
  std::shared_ptr<Tween> create_tween();

  // ---- attached values by text key
  void set_meta(std::string_view key, Value value);
  // The value, or `fallback` when there is none.
  Value get_meta(std::string_view key, const Value& fallback = Value()) const;
  bool has_meta(std::string_view key) const;
  void remove_meta(std::string_view key);
  // Node references are attached as weak references: null once the node is freed.
  void set_meta_node(std::string_view key, Node* node);
  Node* get_meta_node(std::string_view key) const;

  // ---- what tests and dump_tree read; widgets override
  // The text a widget shows (label, button, rich label, text field).
  virtual std::string displayed_text() const { return {}; }
  virtual std::string accessible_name() const { return {}; }
  // Appends state words (" hidden", " rect=…") for dump_tree.
  virtual void describe(std::string& out) const;

  // ---- signals
  Signal<> tree_entered;        // after this node entered the tree (parents first)
  Signal<> ready;               // once, the first time it entered, after its children
  Signal<> tree_exiting;        // before it leaves the tree (children first)
  Signal<Node*> child_added;    // a new child was added
  Signal<Node*> child_leaving;  // a child is about to be detached or freed

 protected:
  void add_kind(Kind kind) { _kinds |= static_cast<uint8_t>(kind); }
  virtual void on_enter_tree() {}
  virtual void on_ready() {}
  virtual void on_exit_tree() {}
  virtual void on_child_added(Node& /*child*/) {}
  virtual void on_child_leaving(Node& /*child*/) {}
  // After a child was added, moved or taken out.
  virtual void on_children_changed() {}

 private:
  friend class SceneTree;

  static int64_t& live_counter() {
    static int64_t count = 0;
    return count;
  }

  bool can_adopt(const Node& child) const;
  void adopt(std::unique_ptr<Node> child, int index);
  // Takes `child` out of the tree and out of the list; null if it is not ours.
  std::unique_ptr<Node> release_child(Node& child);
  void enter_tree(SceneTree* tree);
  void become_ready();
  void exit_tree();
  void clear_tree();
  void retire_subtree();
  std::vector<Node*> children_snapshot() const;

  std::string _name;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  SceneTree* _tree = nullptr;
  ProcessMode _process_mode = ProcessMode::inherit;
  bool _processing = false;
  bool _processing_input = false;
  bool _processing_unhandled_input = false;
  bool _queued_free = false;
  bool _was_ready = false;
  bool _leaving = false;
  uint8_t _kinds = 0;
  struct Meta;
  std::unique_ptr<Meta> _meta;  // made on first use: most nodes carry none
};

}  // namespace velkor::engine
