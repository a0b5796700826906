#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene_tree.h"

namespace velkor::engine {

// The window's painter in front of the real one: it paints and presents only
// frames in which something visible changed (the tree's visual revision
// moved on, or the window asked for a repaint: shown, exposed, resized).
// An idle window then costs the tree's frame and no drawing; the screen
// keeps the last presented picture.
class PresentGate : public SceneTree::Painter {
 public:
  void set_painter(std::unique_ptr<SceneTree::Painter> painter);
  SceneTree::Painter* painter() const { return _painter.get(); }
  // The next frame paints even if the tree did not change.
  void force() { _forced = true; }

  void paint(SceneTree& tree) override;
  void present() override;

  // Whether the last frame painted (and so presented).
  bool painted() const { return _painted; }
  uint64_t frames_painted() const { return _frames_painted; }

 private:
  std::unique_ptr<SceneTree::Painter> _painter;
  uint64_t _revision = 0;  // the tree's visual revision of the last painted frame
  bool _forced = true;
  bool _painted = false;
  uint64_t _frames_painted = 0;
};

}  // namespace velkor::engine
