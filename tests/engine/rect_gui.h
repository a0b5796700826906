#pragma once

#include <string>
#include <vector>

#include "engine/box_item.h"
#include "engine/input_event.h"
#include "engine/scene_tree.h"

namespace velkor::engine {

// A GUI pass for the engine's own tests: a pointer event goes to the topmost
// drawn BoxItem under it that takes the mouse; key and text events to
// `focus`. The receiver accepts the event unless it is in `passes`.
class RectGui : public SceneTree::Gui {
 public:
  explicit RectGui(SceneTree& tree) : _tree(tree) { tree.set_gui(this); }
  ~RectGui() override { _tree.set_gui(nullptr); }

  bool route(InputEvent& event) override {
    BoxItem* target = event.is_mouse() ? box_at(event.position) : focus;
    if (!target) return false;
    received.push_back(target->name());
    for (const BoxItem* pass : passes) {
      if (pass == target) return false;
    }
    return true;
  }
  Node* node_at(Vec2 point) override { return box_at(point); }
  void update_layout() override { ++layouts; }

  std::vector<std::string> received;
  std::vector<const BoxItem*> passes;
  BoxItem* focus = nullptr;
  int layouts = 0;

 private:
  BoxItem* box_at(Vec2 point) {
    const auto items = _tree.draw_list();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      auto* box = dynamic_cast<BoxItem*>(it->item);
      if (box && it->transform.xform(box->local_rect()).has_point(point)) return box;
    }
    return nullptr;
  }

  SceneTree& _tree;
};

}  // namespace velkor::engine
