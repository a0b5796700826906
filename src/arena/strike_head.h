#pragma once

#include <cstdint>
#include <numbers>

#include "arena/strike_trails.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

namespace strike_head {
// d⊥: a quarter turn of a direction.
inline engine::Vec2 across(engine::Vec2 d) { return engine::Vec2(d.y, -d.x); }
// A fixed colour of a head takes the alpha of the strike's colour.
inline engine::Color fixed(uint32_t rgb, engine::Color col) {
  return engine::Color::hex((rgb << 8) | 0xff).with_alpha(col.a);
}
}  // namespace strike_head

// One strike head being drawn: its point, axis and normal, the size factor
// every length and width scales by, its colour and white, and the detail.
// The head painters share it so that "at 12 along and 5 across" means one
// thing in every head.
struct StrikeHead {
  engine::Canvas& canvas;
  engine::Vec2 p, d, h;
  double s;
  engine::Color col, white;
  bool simple;

  engine::Vec2 at(double along, double side) const { return p + (d * along + h * side) * s; }
  void crescent(engine::Vec2 tip, engine::Vec2 axis, double r, double span, double thick, engine::Color c,
                bool always_simple = false) const {
    StrikeTrails::_crescent(canvas, tip, axis, r * s, span, thick * s, c, simple || always_simple);
  }
  void facet(engine::Vec2 root, engine::Vec2 tip, double width, engine::Color c) const {
    StrikeTrails::_facet(canvas, tip, root, width * s, c);
  }
  void ring(engine::Vec2 c, double r, engine::Color colour, double width) const {
    canvas.draw_arc(c, r * s, 0.0, 2.0 * std::numbers::pi, 32, colour, width * s);
  }
  void disc(engine::Vec2 c, double r, engine::Color colour) const { canvas.draw_circle(c, r * s, colour); }
};

}  // namespace velkor
