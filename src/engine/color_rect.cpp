/*
 * Fills the control's local rectangle with one colour, requesting a redraw when that colour
 * changes.
 */
#include "engine/color_rect.h"

#include "engine/canvas.h"

namespace velkor::engine {

void ColorRect::set_color(Color color) {
  if (_color == color) return;
  _color = color;
  request_redraw();
}

void ColorRect::draw(Canvas& canvas) {
  canvas.draw_rect(local_rect(), _color);
}

}  // namespace velkor::engine
