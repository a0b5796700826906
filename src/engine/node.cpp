/*
 * Keeps the ownership tree of nodes and walks it when a subtree enters, becomes ready in or leaves
 * a scene tree. adopt() and release_child() are the two ways in and out, and both run virtual
 * hooks and signals along the way. Those handlers may free or move nodes, so the code takes a
 * Watch or NodeRef first and checks it after each call before touching members again. Structural
 * changes inside a tree are reported to the SceneTree.
 */
#include "engine/node.h"

#include <algorithm>
#include <cstdio>

#include "engine/input_event.h"
#include "engine/node_ref.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"

namespace velkor::engine {

// Values and node references are separate maps, so one key can hold both at once; remove_meta()
// drops both, while has_meta() asks for values only. std::less<> allows look-ups by string_view
// without building a string.
struct Node::Meta {
  std::map<std::string, Value, std::less<>> values;
  std::map<std::string, NodeRef<Node>, std::less<>> nodes;
};

Node::Node(std::string name) : _name(std::move(name)) {
  ++live_counter();
}

Node::~Node() {
  // Descendants are destroyed after this body; retire them first so that no
  // signal or deferred call reaches one of them half torn down.
  retire_subtree();
  --live_counter();
}

Node* Node::child(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return _children[static_cast<size_t>(index)].get();
}

int Node::index_in_parent() const {
  if (!_parent) return -1;
  const auto& siblings = _parent->_children;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// The child must have no parent yet, and must be neither this node nor one of its ancestors, or
// the tree would close into a loop. is_ancestor_of() does not count the node itself, hence the
// separate test.
bool Node::can_adopt(const Node& child) const {
  return !child._parent && &child != this && !child.is_ancestor_of(*this);
}

// Links the child first, then enters it into the tree, then announces it, and makes it ready last,
// so ready handlers find the parent already informed and the whole subtree entered.
void Node::adopt(std::unique_ptr<Node> child, int index) {
  Node* raw = child.get();
  const Watch self = watch();
  const Watch added = raw->watch();
  raw->_parent = this;
  if (index < 0 || index >= child_count()) {
    _children.push_back(std::move(child));
  } else {
    _children.insert(_children.begin() + index, std::move(child));
  }
  if (_tree) {
    _tree->invalidate_structure();
    raw->enter_tree(_tree);
  }
  // An enter handler may have freed either node or moved the child elsewhere; then there is
  // nothing left to announce here.
  if (self.expired() || added.expired() || raw->_parent != this) return;
  on_child_added(*raw);
  if (!self.expired() && !added.expired()) child_added.emit(raw);
  if (self.expired()) return;
  on_children_changed();
  if (!added.expired() && raw->_tree) raw->become_ready();
}

void Node::move_child(Node& child, int index) {
  const int from = child.index_in_parent();
  if (child._parent != this || from < 0) return;
  const int last = child_count() - 1;
  const int to = (index < 0 || index > last) ? last : index;
  if (to == from) return;
  // `to` is the position in the finished order, because the child is taken out before it is put
  // back: moving A to 2 in A B C D gives B C D, then B C A D.
  std::unique_ptr<Node> moving = std::move(_children[static_cast<size_t>(from)]);
  _children.erase(_children.begin() + from);
  _children.insert(_children.begin() + to, std::move(moving));
  if (_tree) _tree->invalidate_structure();
  on_children_changed();
}

std::unique_ptr<Node> Node::detach_child(Node& child) {
  return release_child(child);
}

std::unique_ptr<Node> Node::release_child(Node& child) {
  if (child._parent != this || child._leaving) return nullptr;
  const Watch self = watch();
  const Watch leaving = child.watch();
  // Blocks re-entry: a handler that detaches the same child again gets null instead of starting a
  // second removal.
  child._leaving = true;
  on_child_leaving(child);
  if (!self.expired() && !leaving.expired()) child_leaving.emit(&child);
  if (self.expired() || leaving.expired()) return nullptr;
  if (child._tree) {
    child._tree->invalidate_structure();
    child.exit_tree();
    if (self.expired() || leaving.expired()) return nullptr;
    // Only after the whole subtree has run its exit handlers, so that each of them could still
    // reach the tree through tree().
    child.clear_tree();
  }
  // Looked up only now, since the handlers may have reordered or removed siblings.
  const int index = child.index_in_parent();
  if (index < 0) return nullptr;
  std::unique_ptr<Node> owned = std::move(_children[static_cast<size_t>(index)]);
  _children.erase(_children.begin() + index);
  owned->_parent = nullptr;
  owned->_leaving = false;
  if (_tree) _tree->invalidate_structure();
  on_children_changed();
  return owned;
}

bool Node::is_ancestor_of(const Node& other) const {
  for (const Node* up = other._parent; up; up = up->_parent) {
    if (up == this) return true;
  }
  return false;
}

// Depth first: a match below the first child wins over a direct child that comes later.
Node* Node::find_child(std::string_view name, bool recursive) const {
  for (const auto& c : _children) {
    if (c->_name == name) return c.get();
    if (!recursive) continue;
    if (Node* found = c->find_child(name, true)) return found;
  }
  return nullptr;
}

// An empty path answers this node, and empty parts or "." are skipped, so "a//b" equals "a/b". A
// leading "/" starts at the root, whose own name is not part of the path, unlike in tree_path().
// ".." above the root ends in null.
Node* Node::get_node(std::string_view path) const {
  const Node* at = this;
  if (!path.empty() && path.front() == '/') {
    while (at->_parent) at = at->_parent;
    path.remove_prefix(1);
  }
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    at = part == ".." ? at->_parent : at->find_child(part, false);
  }
  return const_cast<Node*>(at);
}

std::string Node::tree_path() const {
  std::string path = _name;
  for (const Node* up = _parent; up; up = up->_parent) path = up->_name + "/" + path;
  return path;
}

void Node::visit(const std::function<bool(Node&)>& visitor) {
  if (!visitor(*this)) return;
  // Walks the live list, so the visitor must not add or remove children of a node being visited.
  for (const auto& c : _children) c->visit(visitor);
}

void Node::queue_free() {
  if (_queued_free) return;
  _queued_free = true;
  // A node outside any tree goes to the current one. If there is none, only the flag is set, and
  // enter_tree() passes the node on later.
  if (SceneTree* tree = _tree ? _tree : SceneTree::current()) tree->queue_free_node(*this);
}

bool Node::is_queued_for_deletion() const {
  for (const Node* at = this; at; at = at->_parent) {
    if (at->_queued_free) return true;
  }
  return false;
}

void Node::set_process_input(bool on) {
  if (_processing_input == on) return;
  _processing_input = on;
  if (_tree) _tree->invalidate_input_passes();
}

void Node::set_process_unhandled_input(bool on) {
  if (_processing_unhandled_input == on) return;
  _processing_unhandled_input = on;
  if (_tree) _tree->invalidate_input_passes();
}

Node::ProcessMode Node::effective_process_mode() const {
  for (const Node* at = this; at; at = at->_parent) {
    // The nearest explicit mode wins: a node on inherit under an `always` parent runs on even if
    // the grandparent is pausable.
    if (at->_process_mode != ProcessMode::inherit) return at->_process_mode;
  }
  return ProcessMode::pausable;
}

bool Node::can_process() const {
  if (!_tree || !_tree->is_paused()) return true;
  return effective_process_mode() == ProcessMode::always;
}

void Node::process(double /*delta*/) {}
void Node::input(InputEvent& /*event*/) {}
void Node::unhandled_input(InputEvent& /*event*/) {}

void Node::call_deferred(std::function<void()> call) {
  if (SceneTree* tree = _tree ? _tree : SceneTree::current()) {
    tree->call_deferred(*this, std::move(call));
  } else {
    call();  // no frame will come: run it now
  }
}

std::shared_ptr<Tween> Node::create_tween() {
  if (SceneTree* tree = _tree ? _tree : SceneTree::current()) return tree->create_tween(*this);
  std::fprintf(stderr, "engine: tween of '%s' made without a tree never runs\n", _name.c_str());
  // Still a valid object, so callers can set it up without checking for null.
  return std::make_shared<Tween>(this);
}

void Node::set_meta(std::string_view key, Value value) {
  if (!_meta) _meta = std::make_unique<Meta>();
  _meta->values.insert_or_assign(std::string(key), std::move(value));
}

Value Node::get_meta(std::string_view key, const Value& fallback) const {
  if (!_meta) return fallback;
  const auto it = _meta->values.find(key);
  return it == _meta->values.end() ? fallback : it->second;
}

bool Node::has_meta(std::string_view key) const {
  return _meta && _meta->values.find(key) != _meta->values.end();
}

void Node::remove_meta(std::string_view key) {
  if (!_meta) return;
  if (const auto it = _meta->values.find(key); it != _meta->values.end()) _meta->values.erase(it);
  if (const auto it = _meta->nodes.find(key); it != _meta->nodes.end()) _meta->nodes.erase(it);
}

void Node::set_meta_node(std::string_view key, Node* node) {
  if (!_meta) _meta = std::make_unique<Meta>();
  _meta->nodes.insert_or_assign(std::string(key), NodeRef<Node>(node));
}

Node* Node::get_meta_node(std::string_view key) const {
  if (!_meta) return nullptr;
  const auto it = _meta->nodes.find(key);
  return it == _meta->nodes.end() ? nullptr : it->second.get();
}

void Node::describe(std::string& out) const {
  if (_queued_free) out += " freeing";
  if (_processing) out += " processing";
}

// Raw pointers, good only until the next handler runs; the walks below wrap them in NodeRef before
// calling out.
std::vector<Node*> Node::children_snapshot() const {
  std::vector<Node*> out;
  out.reserve(_children.size());
  for (const auto& c : _children) out.push_back(c.get());
  return out;
}

// Parents first. Handlers may change the tree: each child is checked for
// still being ours and alive before it is entered.
void Node::enter_tree(SceneTree* tree) {
  _tree = tree;
  // Covers a node that was queued for freeing while no tree was there to take it.
  if (_queued_free) tree->queue_free_node(*this);
  const Watch self = watch();
  on_enter_tree();
  if (self.expired() || _tree != tree) return;
  tree_entered.emit();
  if (self.expired() || _tree != tree) return;
  std::vector<NodeRef<Node>> kids;
  for (Node* c : children_snapshot()) kids.emplace_back(c);
  for (const auto& kid : kids) {
    Node* c = kid.get();
    // A child that a handler added during this walk has already entered through adopt(), so one
    // with a tree is passed over.
    if (c && c->_parent == this && !c->_tree) c->enter_tree(tree);
    if (self.expired() || _tree != tree) return;
  }
}

// Children first, once per node.
void Node::become_ready() {
  const Watch self = watch();
  std::vector<NodeRef<Node>> kids;
  for (Node* c : children_snapshot()) kids.emplace_back(c);
  for (const auto& kid : kids) {
    Node* c = kid.get();
    if (c && c->_parent == this && c->_tree) c->become_ready();
    if (self.expired()) return;
  }
  // Tested after the children, so a node that enters a second time stays silent itself while
  // descendants new since then still get their ready.
  if (_was_ready || !_tree) return;
  // Set before the hook, so that a nested call cannot make the node ready twice.
  _was_ready = true;
  on_ready();
  if (!self.expired()) ready.emit();
}

// Children first (last child first), then the node itself.
void Node::exit_tree() {
  const Watch self = watch();
  std::vector<NodeRef<Node>> kids;
  for (Node* c : children_snapshot()) kids.emplace_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Node* c = it->get();
    if (c && c->_parent == this && c->_tree) c->exit_tree();
    if (self.expired()) return;
  }
  on_exit_tree();
  if (!self.expired()) tree_exiting.emit();
}

// Kept apart from exit_tree(), and calls no handlers, so the plain loop over the children is
// enough.
void Node::clear_tree() {
  _tree = nullptr;
  for (const auto& c : _children) c->clear_tree();
}

// Each descendant's destructor runs this again for its own part, so retire() is called more than
// once on the same node.
void Node::retire_subtree() {
  retire();
  for (const auto& c : _children) c->retire_subtree();
}

}  // namespace velkor::engine
