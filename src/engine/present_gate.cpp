#include "engine/present_gate.h"

namespace velkor::engine {

void PresentGate::set_painter(std::unique_ptr<SceneTree::Painter> painter) {
  _painter = std::move(painter);
  _forced = true;
}

// The revision is read before painting: an item that asks for a redraw
// while it draws (an animation) moves it on, so the next frame paints too.
void PresentGate::paint(SceneTree& tree) {
  const uint64_t revision = tree.visual_revision();
  const uint64_t ambient = tree.ambient_revision();
  _painted_change = _painter && (_forced || revision != _revision);
  _painted = _painted_change || (_painter && _ambient_due && ambient != _ambient_revision);
  if (!_painted) return;
  _forced = false;
  _revision = revision;
  _ambient_revision = ambient;
  ++_frames_painted;
  _painter->paint(tree);
}

void PresentGate::present() {
  if (_painted && _painter) _painter->present();
}

}  // namespace velkor::engine
