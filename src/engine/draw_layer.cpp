/*
 * Level and visibility changes make the tree's draw order stale; a visibility change is also
 * passed on to the visible items at the top of this layer.
 */
#include "engine/draw_layer.h"

#include <functional>

#include "engine/canvas_item.h"
#include "engine/node_ref.h"
#include "engine/scene_tree.h"

namespace velkor::engine {

DrawLayer::DrawLayer(int level, std::string name) : Node(std::move(name)), _level(level) {
  add_kind(Kind::draw_layer);
}

void DrawLayer::set_level(int level) {
  if (_level == level) return;
  _level = level;
  if (SceneTree* t = tree()) t->invalidate_draw_order();
}

void DrawLayer::set_visible(bool visible) {
  if (_visible == visible) return;
  _visible = visible;
  if (SceneTree* t = tree()) t->invalidate_draw_order();
  // The items that start a chain in this layer (nested layers keep their own).
  std::vector<NodeRef<CanvasItem>> heads;
  // Stops at the first item on each branch but walks through plain nodes, so an item below a plain
  // Node is still found.
  const std::function<void(Node&)> gather = [&](Node& node) {
    for (int i = 0; i < node.child_count(); ++i) {
      Node* c = node.child(i);
      if (DrawLayer::cast(c)) continue;
      if (auto* item = CanvasItem::cast(c)) {
        if (item->is_visible()) heads.emplace_back(item);
      } else {
        gather(*c);
      }
    }
  };
  gather(*this);
  // Notified only once the walk is over, so a handler that alters the tree cannot disturb the
  // child loop; a reference that has become null is skipped.
  for (const auto& head : heads) {
    if (CanvasItem* item = head.get()) item->notify_visibility_changed();
  }
}

void DrawLayer::describe(std::string& out) const {
  Node::describe(out);
  out += " level=" + std::to_string(_level);
  if (!_visible) out += " hidden";
}

DrawLayer* DrawLayer::of(const Node& node) {
  for (Node* up = node.parent(); up; up = up->parent()) {
    if (auto* layer = DrawLayer::cast(up)) return layer;
  }
  return nullptr;
}

}  // namespace velkor::engine
