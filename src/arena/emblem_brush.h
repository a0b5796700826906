#pragma once

#include <span>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The five drawing primitives the victory emblems are made of (glow,
// facet, star, stroke, loop), plus the plain discs, lines and dashes some
// designs add, all with smoothed edges, recorded on `view` in its current
// transform.
class EmblemBrush {
 public:
  explicit EmblemBrush(engine::Canvas& view) : _view(view) {}

  // Four discs of radius 0.25, 0.5, 0.75 and 1 r, each at 0.11 of the alpha.
  void glow(engine::Vec2 centre, engine::Color colour, double r) const;
  // A kite from `start` to start + axis, widest (`width` to each side) at
  // 0.4 of the way; the half on the side of perp(axis) is filled again,
  // lightened by 0.43. A zero axis draws nothing.
  void facet(engine::Vec2 start, engine::Vec2 axis, double width, engine::Color colour) const;
  // Two crossed facets of width 0.23 r: vertical r up and down, horizontal
  // 0.74 r to either side.
  void star(engine::Vec2 centre, double r, engine::Color colour) const;
  // A wide faint polyline (0.22 of the alpha, 2.5 w) under a lightened one
  // (0.44, at least 1 wide).
  void stroke(std::span<const engine::Vec2> path, engine::Color colour, double w, bool closed = false) const;
  // An ellipse of `points` points (the last repeating the first) with the
  // given radii, turned by `angle`, drawn as a stroke.
  void loop(engine::Vec2 centre, engine::Vec2 radii, double angle, engine::Color colour, double w,
            int points = LOOP_POINTS) const;
  // A filled polygon.
  void fill(std::span<const engine::Vec2> points, engine::Color colour) const;
  void disc(engine::Vec2 centre, double r, engine::Color colour) const;
  void line(engine::Vec2 from, engine::Vec2 to, engine::Color colour, double w) const;
  // A plain arc `length` radians long from `start`.
  void dash(engine::Vec2 centre, double r, double start, double length, engine::Color colour, double w) const;

  static constexpr int LOOP_POINTS = 33;
  static constexpr int MAX_POINTS = 64;

 private:
  engine::Canvas& _view;
};

}  // namespace velkor
