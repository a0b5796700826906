/*
 * Paints a faint picture and a glow from two functions without state: draw() passes the control's
 * current size to cut() for the picture's source rectangle and its width to glow() for the lines.
 * No rectangle is cached, so each draw follows the size of that moment.
 */
#include "screens/result_hall.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor {

using engine::Rect2;
using engine::Vec2;

ResultHall::ResultHall(std::shared_ptr<const engine::Texture> picture, engine::Color accent)
    : engine::Control("ResultHall"), _picture(std::move(picture)), _accent(accent) {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
}

Rect2 ResultHall::cut(Vec2 picture, Vec2 area) {
  if (picture.x <= 0.0 || picture.y <= 0.0 || area.x <= 0.0 || area.y <= 0.0) return Rect2(Vec2(), picture);
  const double aspect = area.x / area.y;
  if (picture.x / picture.y <= aspect) {
    // A wide panel: the whole width, a band of the height.
    const double height = picture.x / aspect;
    // A 1600 × 900 picture on an 800 × 300 area gives a band 600 high with its top at 900 × 0.42 −
    // 300 = 78. The clamp keeps a band near an edge inside the picture.
    const double top = std::clamp(picture.y * CUT_AT - height / 2.0, 0.0, picture.y - height);
    return Rect2(Vec2(0.0, top), Vec2(picture.x, height));
  }
  const double width = picture.y * aspect;
  return Rect2(Vec2((picture.x - width) / 2.0, 0.0), Vec2(width, picture.y));
}

std::array<Rect2, ResultHall::GLOW_LINES> ResultHall::glow(double width) {
  std::array<Rect2, GLOW_LINES> lines;
  // The last line is 90 wide and 12 thick. All start at the same top edge and overlap, so the
  // faint alpha builds up towards the top centre.
  for (int i = 0; i < GLOW_LINES; ++i) {
    const double w = 486.0 - 36.0 * i;
    const double h = 34.0 - 2.0 * i;
    lines[static_cast<std::size_t>(i)] = Rect2(Vec2((width - w) / 2.0, 0.0), Vec2(w, h));
  }
  return lines;
}

void ResultHall::draw(engine::Canvas& canvas) {
  const Vec2 area = size();
  if (area.x <= 0.0 || area.y <= 0.0) return;
  if (_picture) {
    canvas.draw_texture_rect_region(_picture, Rect2(Vec2(), area), cut(_picture->size(), area),
                                    engine::Color(1, 1, 1, PICTURE_ALPHA));
  }
  // Inside a panel the control fills the content area: the glow still starts
  // at the panel's own top edge.
  const Vec2 lift(0.0, -position().y);
  for (const Rect2& line : glow(area.x)) {
    canvas.draw_rect(Rect2(line.position + lift, line.size), _accent.with_alpha(GLOW_ALPHA));
  }
}

}  // namespace velkor
