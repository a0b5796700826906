/*
 * Builds the emblem shapes from a few canvas calls, layering translucent or lightened copies to
 * suggest light. star is made of two facets and loop ends in stroke, so a change to either base
 * shape also changes the composed one. The brush keeps no state besides the canvas reference, and
 * what is drawn later lies on top.
 */
#include "arena/emblem_brush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/figure_math.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

void EmblemBrush::glow(Vec2 centre, Color colour, double r) const {
  const Color faint = colour.with_alpha(colour.a * 0.11f);
  // The discs overlap, so the middle gets four layers and the rim one, which makes the glow fall
  // off outwards.
  for (int k = 1; k <= 4; ++k) _view.draw_circle(centre, r * 0.25 * k, faint);
}

void EmblemBrush::facet(Vec2 start, Vec2 axis, double width, Color colour) const {
  const double length = axis.length();
  // Guards the division by length below.
  if (length <= 0.0) return;
  // For an axis of (0, 10) this is (width, 0), so a facet pointing down the canvas is lit on its
  // right and one pointing up on its left.
  const Vec2 side = Vec2(axis.y, -axis.x) / length * width;
  const Vec2 widest = start + axis * 0.4;
  const std::array<Vec2, 4> kite = {start, widest + side, start + axis, widest - side};
  _view.draw_polygon(kite, colour);
  const std::array<Vec2, 3> lit = {start, widest + side, start + axis};
  _view.draw_polygon(lit, FigureMath::lighten(colour, 0.43));
}

void EmblemBrush::star(Vec2 centre, double r, Color colour) const {
  facet(centre - Vec2(0.0, r), Vec2(0.0, 2.0 * r), 0.23 * r, colour);
  facet(centre - Vec2(0.74 * r, 0.0), Vec2(1.48 * r, 0.0), 0.23 * r, colour);
}

void EmblemBrush::stroke(std::span<const Vec2> path, Color colour, double w, bool closed) const {
  _view.draw_polyline(path, colour.with_alpha(colour.a * 0.22f), 2.5 * w, true, closed);
  _view.draw_polyline(path, FigureMath::lighten(colour, 0.44), std::max(1.0, w), true, closed);
}

void EmblemBrush::loop(Vec2 centre, Vec2 radii, double angle, Color colour, double w, int points) const {
  std::array<Vec2, MAX_POINTS> ring;
  // At least 2 points keep count - 1 from being zero, and the upper limit keeps the writes inside
  // ring. The default 33 gives 32 segments of 11.25 degrees.
  const int count = std::clamp(points, 2, MAX_POINTS);
  for (int j = 0; j < count; ++j) {
    const double a = 2.0 * std::numbers::pi * j / (count - 1);
    ring[j] = centre + Vec2(std::cos(a) * radii.x, std::sin(a) * radii.y).rotated(angle);
  }
  stroke(std::span<const Vec2>(ring.data(), count), colour, w);
}

void EmblemBrush::fill(std::span<const Vec2> points, Color colour) const {
  _view.draw_polygon(points, colour);
}

void EmblemBrush::disc(Vec2 centre, double r, Color colour) const {
  _view.draw_circle(centre, r, colour);
}

void EmblemBrush::line(Vec2 from, Vec2 to, Color colour, double w) const {
  _view.draw_line(from, to, colour, w);
}

void EmblemBrush::dash(Vec2 centre, double r, double start, double length, Color colour, double w) const {
  _view.draw_arc(centre, r, start, start + length, 6, colour, w);
}

}  // namespace velkor
