#pragma once

#include <string>

#include "engine/node.h"

namespace velkor::engine {

// A drawing layer: its subtree is drawn above every layer of a lower level
// (the base layer, for items in no layer, is level 0), gets the pointer first,
// and ignores its parent's transform, modulate and visibility. Layers of equal
// level stack in tree order.
class DrawLayer : public Node {
 public:
  explicit DrawLayer(int level = 1, std::string name = {});
  std::string_view class_name() const override { return "DrawLayer"; }
  // `node` as a drawing layer, or null.
  static DrawLayer* cast(Node* node) { return node && node->is_a(Kind::draw_layer) ? static_cast<DrawLayer*>(node) : nullptr; }
  static const DrawLayer* cast(const Node* node) {
    return node && node->is_a(Kind::draw_layer) ? static_cast<const DrawLayer*>(node) : nullptr;
  }

  int level() const { return _level; }
  void set_level(int level);
  bool is_visible() const { return _visible; }
  void set_visible(bool visible);
  void describe(std::string& out) const override;

  // The layer `node` draws in: its nearest DrawLayer ancestor (not itself);
  // null for the base layer.
  static DrawLayer* of(const Node& node);

 private:
  int _level;
  bool _visible = true;
};

}  // namespace velkor::engine
