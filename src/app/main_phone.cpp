// The phone layout: the root panel fitted into the display's safe area.
#include <algorithm>

#include "app/main.h"
#include "base/features.h"
#include "engine/display.h"

namespace velkor {

Main::PhoneFit Main::phone_fit(engine::Rect2 safe_area, bool android) {
  const engine::Vec2 canvas(CANVAS.x, CANVAS.y);
  engine::Rect2 area(engine::Vec2(), canvas);
  if (android && safe_area.size.x > 0 && safe_area.size.y > 0) {
    const double left = std::max(0.0, double(safe_area.position.x));
    const double top = std::max(0.0, double(safe_area.position.y));
    const double right = std::min(double(canvas.x), double(safe_area.position.x + safe_area.size.x));
    const double bottom = std::min(double(canvas.y), double(safe_area.position.y + safe_area.size.y));
    // A safe area under 70 % of the canvas either way is not trusted.
    if (right - left >= 0.7 * canvas.x && bottom - top >= 0.7 * canvas.y) {
      area = engine::Rect2(engine::Vec2(left, top), engine::Vec2(right - left, bottom - top));
    }
  }
  PhoneFit fit;
  if (android) fit.zoom = std::min(area.size.x / canvas.x, area.size.y / canvas.y);
  fit.position = engine::Vec2(area.position.x + (area.size.x - canvas.x * fit.zoom) / 2.0,
                              area.position.y + (area.size.y - canvas.y * fit.zoom) / 2.0);
  return fit;
}

void Main::_fit_phone() {
  if (_root == nullptr) return;
  const bool android = Features::has("android");
  const PhoneFit fit = phone_fit(_display.safe_area().to_rect2(), android);
  _root->set_scale(engine::Vec2(fit.zoom, fit.zoom));
  _root->set_position(fit.position);
}

}  // namespace velkor
