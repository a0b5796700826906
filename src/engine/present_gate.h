#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/scene_tree.h"

namespace velkor::engine {

// The window's painter in front of the real one: it paints and presents only
// frames in which something visible changed (the tree's visual revision
// moved on, or the window asked for a repaint: shown, exposed, resized).
// An idle window then costs the tree's frame and no drawing; the screen
// keeps the last presented picture. Ambient redraws alone (the tree's
// ambient revision) paint only in frames the window marks as ambient-due,
// so slow background motion is drawn at the ambient pace, not every frame.
class PresentGate : public SceneTree::Painter {
 public:
  void set_painter(std::unique_ptr<SceneTree::Painter> painter);
  SceneTree::Painter* painter() const { return _painter.get(); }
  // The next frame paints even if the tree did not change.
  void force() { _forced = true; }
  // Whether this frame may draw ambient redraws that are waiting.
  void set_ambient_due(bool due) { _ambient_due = due; }

  void paint(SceneTree& tree) override;
  void present() override;
  // The room a screen keeps goes to the painter behind the gate.
  void release_room() override {
    if (_painter) _painter->release_room();
  }
  void keep_batch_room(std::size_t vertices, std::size_t indices) override {
    if (_painter) _painter->keep_batch_room(vertices, indices);
  }
  void keep_scratch_room(std::size_t points) override {
    if (_painter) _painter->keep_scratch_room(points);
  }
  void keep_item_room(CanvasItem& item, const ItemRoom& room) override {
    if (_painter) _painter->keep_item_room(item, room);
  }

  // Whether the last frame painted (and so presented).
  bool painted() const { return _painted; }
  // Whether it painted for more than ambient motion: a change or a repaint
  // the window asked for.
  bool painted_change() const { return _painted_change; }
  // Whether an ambient redraw is waiting for an ambient-due frame.
  bool ambient_waiting(const SceneTree& tree) const { return tree.ambient_revision() != _ambient_revision; }
  uint64_t frames_painted() const { return _frames_painted; }

 private:
  std::unique_ptr<SceneTree::Painter> _painter;
  uint64_t _revision = 0;  // the tree's visual revision of the last painted frame
  uint64_t _ambient_revision = 0;  // and its ambient revision
  bool _forced = true;
  bool _ambient_due = true;
  bool _painted = false;
  bool _painted_change = false;
  uint64_t _frames_painted = 0;
};

}  // namespace velkor::engine
