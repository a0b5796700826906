/*
 * Draws two stepped gradients from translucent strips, one from the left edge and one up from the
 * bottom, both sized from the control's current area.
 */
#include "online/title_backdrop_shade.h"

#include "engine/canvas.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Color SHADE = Color::hex(0x060c1cff);
constexpr int SHADE_STEPS = 24;

// The darkening at `t` (0 at the edge, 1 where it ends): eased, not linear.
double shade_at(double t) { return UiKit::smoothstep(0.0, 1.0, 1.0 - t); }

}  // namespace

TitleBackdropShade::TitleBackdropShade() : Control("Shade") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
}

void TitleBackdropShade::draw(engine::Canvas& canvas) {
  const Vec2 area = size();
  if (area.x <= 2.0 || area.y <= 2.0) return;
  // At a width of 1920 the shade covers 1056 units, 44 for each strip.
  const double band = area.x * LEFT_SHADE_END / SHADE_STEPS;
  for (int i = 0; i < SHADE_STEPS; ++i) {
    const double opacity = 0.86 * shade_at((i + 0.5) / SHADE_STEPS);
    // The extra unit overlaps the next strip, so rounding leaves no gap between them.
    canvas.draw_rect(Rect2(Vec2(i * band, 0), Vec2(band + 1, area.y)), SHADE.with_alpha(static_cast<float>(opacity)));
  }
  const double row = BOTTOM_SHADE_HEIGHT / SHADE_STEPS;
  for (int i = 0; i < SHADE_STEPS; ++i) {
    const double opacity = 0.7 * shade_at((i + 0.5) / SHADE_STEPS);
    // Strip 0 is the darkest and lies at the bottom edge; later ones climb.
    canvas.draw_rect(Rect2(Vec2(0, area.y - (i + 1) * row), Vec2(area.x, row + 1)),
                     SHADE.with_alpha(static_cast<float>(opacity)));
  }
}

}  // namespace velkor
