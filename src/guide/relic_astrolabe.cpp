/*
 * Paints the instrument from back to front, scaled to the control's current size: arms, shadow,
 * disc, rings, then ticks. The order matters, since the shadow and the disc lie over what was
 * drawn before them.
 */
#include "guide/relic_astrolabe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color BRASS = Color::hex(0x9a6b3cff);
constexpr Color BRASS_LIGHT = Color::hex(0xd9a85cff);

void diamond(engine::Canvas& canvas, Vec2 at, double half, Color color) {
  const std::array<Vec2, 4> points = {at + Vec2(0, -half), at + Vec2(half, 0), at + Vec2(0, half),
                                      at + Vec2(-half, 0)};
  canvas.draw_polygon(points, color);
}

}  // namespace

void RelicAstrolabe::draw(engine::Canvas& canvas) {
  const Vec2 centre = size() / 2;
  // The factor 0.72 leaves room for the ticks, which reach 1.14 radii, or about 0.82 of the half
  // side.
  const double radius = std::min(size().x, size().y) / 2 * 0.72;
  if (radius <= 0) return;
  // The arms, each studded with three diamonds.
  for (const double side : {-1.0, 1.0}) {
    const Vec2 from = centre + Vec2(side * radius, 0);
    const Vec2 to = centre + Vec2(side * (size().x / 2 - 4), 0);
    canvas.draw_line(from, to, BRASS, 4);
    // Dividing by 3.6 rather than 3 keeps the last diamond off the arm's tip, at 3 / 3.6 = 0.83 of
    // its length.
    for (int i = 1; i <= 3; ++i) diamond(canvas, from + (to - from) * (i / 3.6), 6, BRASS_LIGHT);
  }
  canvas.draw_circle(centre + Vec2(0, 6), radius * 1.06, Color(0, 0, 0, 0.28f));
  canvas.draw_circle(centre, radius, UiKit::soft_color(UiKit::darkened(_tint, 0.35), 0.55));
  canvas.draw_arc(centre, radius, 0, 2 * std::numbers::pi, 96, BRASS, 2);
  canvas.draw_arc(centre, radius * 0.86, 0, 2 * std::numbers::pi, 96, BRASS, 1.2);
  for (int i = 0; i < TICKS; ++i) {
    const double angle = 2 * std::numbers::pi * i / TICKS;
    const bool major = i % 4 == 0;
    const Vec2 way(std::cos(angle), std::sin(angle));
    // Ticks begin just outside the rim, so they don't touch the outer ring.
    const double inner = radius * (major ? 1.02 : 1.04);
    const double outer = radius * (major ? 1.14 : 1.09);
    canvas.draw_line(centre + way * inner, centre + way * outer, BRASS_LIGHT, major ? 2.2 : 1.0);
  }
}

}  // namespace velkor
