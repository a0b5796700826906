/*
 * Paints corner ornaments over the parent control, reading that control's current size at every
 * draw, and asks for a repaint when its resized signal fires.
 */
#include "kit/edge_ornament.h"

#include "kit/ui_kit.h"

namespace velkor {

EdgeOrnament::EdgeOrnament(engine::Color accent) : engine::CanvasItem(std::string(NAME)), _accent(accent) {}

engine::Control* EdgeOrnament::frame() const { return dynamic_cast<engine::Control*>(parent()); }

engine::Rect2 EdgeOrnament::local_rect() const {
  const engine::Control* owner = frame();
  return owner ? engine::Rect2(engine::Vec2(), owner->size()) : engine::Rect2();
}

void EdgeOrnament::draw(engine::Canvas& canvas) {
  if (const engine::Control* owner = frame()) UiKit::_corners(canvas, owner->size(), _accent);
}

void EdgeOrnament::on_enter_tree() {
  engine::CanvasItem::on_enter_tree();
  engine::Control* owner = frame();
  // Entering the tree again under the same parent stops here, so its signal does not get a second
  // handler.
  if (!owner || owner == _watched) return;
  _watched = owner;
  owner->resized.connect(*this, [this] { request_redraw(); });
  request_redraw();
}

}  // namespace velkor
