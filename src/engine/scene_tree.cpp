#include "engine/scene_tree.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/canvas_item.h"
#include "engine/clock.h"
#include "engine/draw_layer.h"
#include "engine/layout_queue.h"
#include "engine/node.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace velkor::engine {

namespace {

// Trees alive, oldest first; the newest is the current one.
std::vector<SceneTree*>& live_trees() {
  static std::vector<SceneTree*> trees;
  return trees;
}

}  // namespace

SceneTree::SceneTree(Clock& clock)
    : _clock(clock), _root(std::make_unique<Node>("root")), _layout(std::make_unique<LayoutQueue>()) {
  live_trees().push_back(this);
  DeferredQueue::set_active(this);
  _root->enter_tree(this);
  _root->become_ready();
}

SceneTree::~SceneTree() {
  _root->exit_tree();
  _root->clear_tree();
  _root->retire_subtree();
  _root.reset();
  _deferred.clear();
  _next_frame.clear();
  _timers.clear();
  _tweens.clear();
  std::erase(live_trees(), this);
  if (DeferredQueue::active() == this) DeferredQueue::set_active(current());
}

SceneTree* SceneTree::current() {
  return live_trees().empty() ? nullptr : live_trees().back();
}

void SceneTree::queue_input(InputEvent event) {
  _input_queue.push_back(std::move(event));
}

void SceneTree::step_frame(double delta) {
  ++_frame_count;
  _frame_delta = delta;
  run_input_step();
  run_next_frame_calls();
  run_process_step(delta);
  run_timer_step(delta);
  run_tween_step(delta);
  flush_deferred();
  flush_frees();
  if (_gui) _gui->update_layout();
  if (_painter) {
    _painter->paint(*this);
    _painter->present();
  }
  frame_drawn.emit();
}

// ---- input

namespace {

void gather(Node& node, bool (*joined)(const Node&), std::vector<NodeRef<Node>>& out) {
  if (joined(node)) out.emplace_back(&node);
  for (int i = 0; i < node.child_count(); ++i) gather(*node.child(i), joined, out);
}

}  // namespace

void SceneTree::refresh_input_passes() {
  if (!_input_passes_dirty) return;
  _input_passes_dirty = false;
  _input_nodes.clear();
  _unhandled_nodes.clear();
  gather(*_root, [](const Node& n) { return n.is_processing_input(); }, _input_nodes);
  gather(*_root, [](const Node& n) { return n.is_processing_unhandled_input(); }, _unhandled_nodes);
}

// Each pass walks a copy of the kept list: handlers may change the tree.
bool SceneTree::route_input(InputEvent& event) {
  const auto in_pass = [this](const NodeRef<Node>& ref) {
    Node* node = ref.get();
    return node && node->tree() == this && node->can_process() ? node : nullptr;
  };
  refresh_input_passes();
  const std::vector<NodeRef<Node>> pre = _input_nodes;
  for (auto it = pre.rbegin(); it != pre.rend() && !event.is_handled(); ++it) {
    if (Node* node = in_pass(*it)) node->input(event);
  }
  if (event.is_handled()) return true;
  if (_gui && _gui->route(event)) event.accept();
  if (event.is_handled()) return true;
  refresh_input_passes();
  const std::vector<NodeRef<Node>> unhandled = _unhandled_nodes;
  for (auto it = unhandled.rbegin(); it != unhandled.rend() && !event.is_handled(); ++it) {
    if (Node* node = in_pass(*it)) node->unhandled_input(event);
  }
  return event.is_handled();
}

void SceneTree::run_input_step() {
  std::vector<InputEvent> events;
  events.swap(_input_queue);
  for (InputEvent& event : events) route_input(event);
}

// ---- processing

void SceneTree::run_next_frame_calls() {
  std::vector<Call> calls;
  calls.swap(_next_frame);
  for (Call& call : calls) {
    if (!call.receiver.expired()) call.call();
  }
}

// The list is a member reused from frame to frame: a frame whose processing
// nodes stay the same allocates nothing here.
void SceneTree::run_process_step(double delta) {
  _pass_nodes.clear();
  gather(*_root, [](const Node& n) { return n.is_processing(); }, _pass_nodes);
  for (const auto& ref : _pass_nodes) {
    Node* node = ref.get();
    if (node && node->tree() == this && node->is_processing() && node->can_process()) node->process(delta);
  }
  _pass_nodes.clear();
}

bool SceneTree::may_tick(const TimerSlot& slot) const {
  if (slot.pause_owner) return slot.pause_owner->can_process();
  return !_paused;
}

void SceneTree::run_timer_step(double delta) {
  // Timers started during the step first count in the next one.
  const size_t count = _timers.size();
  for (size_t i = 0; i < count; ++i) {
    if (!_timers[i].live) continue;
    if (_timers[i].receiver.expired()) {
      _timers[i].live = false;
      continue;
    }
    if (!may_tick(_timers[i])) continue;
    // The tick may start timers, which can move the list: keep a copy.
    const std::function<bool(double)> tick = _timers[i].tick;
    const bool keep = tick(delta);
    if (!keep) _timers[i].live = false;
  }
  std::erase_if(_timers, [](const TimerSlot& slot) { return !slot.live; });
}

void SceneTree::run_tween_step(double delta) {
  // Tweens may create tweens: step a copy, kept in a reused member.
  _tween_scratch.assign(_tweens.begin(), _tweens.end());
  for (const auto& tween : _tween_scratch) {
    if (!tween->advance(delta, _paused)) tween->_dead = true;
  }
  _tween_scratch.clear();
  std::erase_if(_tweens, [](const std::shared_ptr<Tween>& tween) { return tween->_dead; });
}

// ---- deferred calls and frees

void SceneTree::call_deferred(const Trackable& receiver, std::function<void()> call) {
  if (receiver.is_retired()) return;
  _deferred.push_back({receiver.watch(), std::move(call)});
}

void SceneTree::post(Trackable::Watch receiver, std::function<void()> call) {
  _deferred.push_back({std::move(receiver), std::move(call)});
}

void SceneTree::next_frame(const Trackable& receiver, std::function<void()> call) {
  if (receiver.is_retired()) return;
  _next_frame.push_back({receiver.watch(), std::move(call)});
}

// Round by round: the calls present when a round starts; calls they queue
// form the next round. After DEFERRED_ROUNDS rounds the rest waits a frame.
void SceneTree::flush_deferred() {
  for (int round = 0; round < DEFERRED_ROUNDS && !_deferred.empty(); ++round) {
    size_t count = _deferred.size();
    while (count-- > 0) {
      Call call = std::move(_deferred.front());
      _deferred.pop_front();
      if (!call.receiver.expired()) call.call();
    }
  }
  if (!_deferred.empty()) {
    std::fprintf(stderr, "engine: deferred calls keep queueing more; %zu wait for the next frame\n",
                 _deferred.size());
  }
}

void SceneTree::queue_free_node(Node& node) {
  _free_queue.emplace_back(&node);
}

// A node freed while an ancestor is queued is freed with it. A node without
// a parent has an owner outside the tree, which frees it.
void SceneTree::flush_frees() {
  while (!_free_queue.empty()) {
    std::vector<NodeRef<Node>> queue;
    queue.swap(_free_queue);
    for (const auto& ref : queue) {
      Node* node = ref.get();
      if (!node || !node->parent() || !node->_queued_free) continue;
      std::unique_ptr<Node> owned = node->parent()->release_child(*node);
      if (!owned) continue;
      owned->retire_subtree();
      owned.reset();
    }
  }
}

// ---- timers and tweens

TimerId SceneTree::after(double seconds, const Trackable& receiver, std::function<void()> call) {
  if (receiver.is_retired()) return 0;
  auto left = std::make_shared<double>(seconds);
  TimerSlot slot;
  slot.id = ++_last_timer_id;
  slot.receiver = receiver.watch();
  slot.pause_owner = dynamic_cast<const Node*>(&receiver);
  slot.tick = [left, call = std::move(call)](double delta) {
    *left -= delta;
    if (*left > TIME_EPSILON) return true;
    call();
    return false;
  };
  _timers.push_back(std::move(slot));
  return _last_timer_id;
}

bool SceneTree::cancel_timer(TimerId id) {
  for (TimerSlot& slot : _timers) {
    if (slot.id == id && slot.live) {
      slot.live = false;
      return true;
    }
  }
  return false;
}

void SceneTree::enlist_timer(Timer& timer) {
  TimerSlot slot;
  slot.id = ++_last_timer_id;
  slot.receiver = timer.watch();
  slot.pause_owner = &timer;
  Timer* target = &timer;
  // Called only while the timer lives; its timeout may free it.
  slot.tick = [this, target](double delta) {
    const Trackable::Watch alive = target->watch();
    const bool keep = target->tree() == this && target->tick(delta);
    if (alive.expired()) return false;
    if (!keep) target->_enlisted = false;
    return keep;
  };
  _timers.push_back(std::move(slot));
}

std::shared_ptr<Tween> SceneTree::create_tween() {
  auto tween = std::make_shared<Tween>();
  adopt_tween(tween);
  return tween;
}

std::shared_ptr<Tween> SceneTree::create_tween(Node& bound) {
  auto tween = std::make_shared<Tween>(&bound);
  adopt_tween(tween);
  return tween;
}

void SceneTree::adopt_tween(std::shared_ptr<Tween> tween) {
  if (tween && !tween->_dead && std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end()) {
    _tweens.push_back(std::move(tween));
  }
}

// ---- drawing order

// Items in tree order, each with the slot of its parent item, its layer and
// its effective z. A drawing layer and a plain node start fresh chains.
void SceneTree::collect_order(Node& node, int parent, int layer, int layer_sequence, int& layers_seen,
                              std::vector<OrderSlot>& out) {
  if (auto* draw_layer = DrawLayer::cast(&node)) {
    if (!draw_layer->is_visible()) return;
    const int level = draw_layer->level();
    const int sequence = layers_seen++;
    for (int i = 0; i < node.child_count(); ++i) collect_order(*node.child(i), -1, level, sequence, layers_seen, out);
    return;
  }
  auto* item = CanvasItem::cast(&node);
  if (!item) {
    for (int i = 0; i < node.child_count(); ++i) {
      collect_order(*node.child(i), -1, layer, layer_sequence, layers_seen, out);
    }
    return;
  }
  if (!item->is_visible()) {
    // Hidden with its items, but layers beneath it draw on their own.
    collect_layers_under(node, layer, layer_sequence, layers_seen, out);
    return;
  }
  OrderSlot slot;
  slot.item = item;
  slot.parent = parent;
  slot.layer = layer;
  slot.layer_sequence = layer_sequence;
  slot.z = (parent >= 0 ? out[static_cast<size_t>(parent)].z : 0) + item->z_index();
  const int self = static_cast<int>(out.size());
  out.push_back(slot);
  for (int i = 0; i < node.child_count(); ++i) collect_order(*node.child(i), self, layer, layer_sequence, layers_seen, out);
}

void SceneTree::collect_layers_under(Node& node, int layer, int layer_sequence, int& layers_seen,
                                     std::vector<OrderSlot>& out) {
  for (int i = 0; i < node.child_count(); ++i) {
    Node& c = *node.child(i);
    if (DrawLayer::cast(&c)) {
      collect_order(c, -1, layer, layer_sequence, layers_seen, out);
    } else {
      collect_layers_under(c, layer, layer_sequence, layers_seen, out);
    }
  }
}

// Ties keep tree order through the slot index rather than std::stable_sort,
// which allocates a scratch buffer (and which the sanitizers of the dev build
// misreport).
void SceneTree::sort_order(const std::vector<OrderSlot>& slots, std::vector<uint32_t>& order) {
  order.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [&slots](uint32_t x, uint32_t y) {
    const OrderSlot& a = slots[x];
    const OrderSlot& b = slots[y];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.layer_sequence != b.layer_sequence) return a.layer_sequence < b.layer_sequence;
    if (a.z != b.z) return a.z < b.z;
    return x < y;
  });
}

// What each item inherits, parents first (slots are in tree order), then the
// items in drawing order. `by_slot[i].modulate` holds the chain's modulate
// while it is built; the drawn item's adds its self-modulate.
void SceneTree::compute_geometry(const std::vector<OrderSlot>& slots, const std::vector<uint32_t>& order,
                                 std::vector<DrawItem>& by_slot, std::vector<DrawItem>& out) {
  by_slot.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const OrderSlot& slot = slots[i];
    const CanvasItem& item = *slot.item;
    const DrawItem* up = slot.parent >= 0 ? &by_slot[static_cast<size_t>(slot.parent)] : nullptr;
    DrawItem& entry = by_slot[i];
    entry.item = slot.item;
    entry.transform = up ? up->transform * item.local_transform() : item.local_transform();
    entry.modulate = up ? up->modulate * item.modulate() : item.modulate();
    entry.layer = slot.layer;
    entry.z = slot.z;
    entry.clipped = up && up->clipped;
    entry.clip = up ? up->clip : Rect2();
    if (item.clips_children()) {
      const Rect2 own = entry.transform.xform(item.local_rect());
      entry.clip = entry.clipped ? entry.clip.intersection(own) : own;
      entry.clipped = true;
    }
  }
  out.resize(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    out[k] = by_slot[order[k]];
    out[k].modulate = out[k].modulate * out[k].item->self_modulate();
  }
}

void SceneTree::release_draw_room() {
  std::vector<OrderSlot>().swap(_order_slots);
  std::vector<uint32_t>().swap(_order);
  std::vector<DrawItem>().swap(_slot_geometry);
  std::vector<DrawItem>().swap(_draw_items);
  _order_dirty = true;
  _geometry_dirty = true;
  if (_painter) _painter->release_room();
}

const std::vector<SceneTree::DrawItem>& SceneTree::draw_list() {
  if (_order_dirty) {
    _order_dirty = false;
    _geometry_dirty = true;
    ++_order_collections;
    _order_slots.clear();
    int layers_seen = 0;
    collect_order(*_root, -1, 0, -1, layers_seen, _order_slots);
    sort_order(_order_slots, _order);
  }
  if (_geometry_dirty) {
    _geometry_dirty = false;
    compute_geometry(_order_slots, _order, _slot_geometry, _draw_items);
  }
  return _draw_items;
}

std::vector<SceneTree::DrawItem> SceneTree::collect_draw_list() const {
  std::vector<OrderSlot> slots;
  int layers_seen = 0;
  collect_order(*_root, -1, 0, -1, layers_seen, slots);
  std::vector<uint32_t> order;
  sort_order(slots, order);
  std::vector<DrawItem> by_slot;
  std::vector<DrawItem> out;
  compute_geometry(slots, order, by_slot, out);
  return out;
}

// ---- ending

void SceneTree::quit(int exit_code) {
  _quit_requested = true;
  _exit_code = exit_code;
}

}  // namespace velkor::engine
