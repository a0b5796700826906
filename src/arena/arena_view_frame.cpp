// The frame's composition: the stage, the fighters, the effects and the
// text layer, clipped to the view.
#include "arena/arena_view.h"

namespace velkor {

void ArenaView::draw(Canvas& canvas) {
  canvas.push_clip(Rect2(Vec2(), size()));
  _draw_frame(canvas);
  canvas.pop_clip();
}

void ArenaView::_draw_frame(Canvas& canvas) {
  scenery.paint(canvas, size(), stage, _camera_offset);
  _draw_units(canvas);
  _draw_effects(canvas);
  // The text layer, in its order.
  _arrange_tags();
  _draw_floaters(canvas);
  for (const auto& [uid, rect] : _tags) {
    if (const BattleUnit* unit = _state(uid)) _nameplate(canvas, *unit);
  }
  _draw_hero_panels(canvas);
  _draw_reaction(canvas);
  _draw_banners(canvas);
}

}  // namespace velkor
