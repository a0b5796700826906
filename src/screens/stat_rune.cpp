/*
 * Turns a stat row's id into a glyph and strokes it inside a tinted disc. The glyph is settled in
 * the constructor or in configure(), and draw() only reads it. All glyph points are offsets from
 * the centre in units of u, a quarter of the shorter side, so the emblem scales with the control.
 */
#include "screens/stat_rune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/canvas.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

}  // namespace

StatRune::StatRune(std::string_view id, Color colour)
    : engine::Control("Rune"), _glyph(glyph_for(id)), _colour(colour) {
  set_mouse_filter(MouseFilter::ignore);
}

StatRune::Glyph StatRune::glyph_for(std::string_view id) {
  // Without a colon find() gives npos and substr() keeps the whole id, so "hp" and "heal:x:1" both
  // work: the second yields "heal", a cross.
  const std::string_view kind = id.substr(0, id.find(':'));
  if (kind == "atk" || kind == "damage") return Glyph::sword;
  if (kind == "hp") return Glyph::heart;
  if (kind == "mana" || kind == "lifesteal") return Glyph::drop;
  if (kind == "heal") return Glyph::cross;
  if (kind == "poison") return Glyph::flask;
  if (kind == "armor" || kind == "shield") return Glyph::shield;
  return Glyph::star;
}

// Lets one control be reused for another row; the redraw request is what makes the new glyph
// appear.
void StatRune::configure(std::string_view id, Color colour) {
  _glyph = glyph_for(id);
  _colour = colour;
  request_redraw();
}

void StatRune::draw(engine::Canvas& canvas) {
  const Vec2 s = size();
  const double r = std::min(s.x, s.y) / 2;
  const Vec2 c{s.x / 2, s.y / 2};
  const double u = r * 0.5;
  // The pen is 9% of the radius but never thinner than 1.5: a radius of 40 gives 3.6, while one
  // below about 16.7 gets the minimum.
  const double pen = std::max(1.5, r * 0.09);
  canvas.draw_circle(c, r, _colour.with_alpha(0.08f));
  // Drawn one unit inside the disc, so half of the 1.5 wide line does not spill over its edge.
  canvas.draw_arc(c, r - 1, 0, 2 * std::numbers::pi, 36, _colour.with_alpha(0.45f), 1.5);
  // Takes the points by value because closing an outline appends its first point again.
  const auto stroke = [&](std::vector<Vec2> points, bool closed) {
    if (closed) points.push_back(points.front());
    canvas.draw_polyline(points, _colour, pen);
  };
  switch (_glyph) {
    case Glyph::sword:
      canvas.draw_line({c.x - u, c.y + u}, {c.x + u, c.y - u}, _colour, pen);
      // The guard crosses the blade at right angles near its lower left end; y grows downward.
      canvas.draw_line({c.x - u * 0.9, c.y + u * 0.2}, {c.x - u * 0.2, c.y + u * 0.9}, _colour, pen);
      break;
    case Glyph::heart:
      stroke({{c.x, c.y + u}, {c.x - u, c.y}, {c.x - u * 0.8, c.y - u * 0.7}, {c.x - u * 0.3, c.y - u * 0.8},
              {c.x, c.y - u * 0.35}, {c.x + u * 0.3, c.y - u * 0.8}, {c.x + u * 0.8, c.y - u * 0.7}, {c.x + u, c.y}},
             true);
      break;
    case Glyph::drop:
      stroke({{c.x, c.y - u}, {c.x + u * 0.65, c.y + u * 0.1}, {c.x + u * 0.55, c.y + u * 0.7}, {c.x, c.y + u},
              {c.x - u * 0.55, c.y + u * 0.7}, {c.x - u * 0.65, c.y + u * 0.1}},
             true);
      canvas.draw_arc({c.x, c.y + u * 0.35}, u * 0.35, std::numbers::pi * 0.6, std::numbers::pi * 1.1, 8, _colour,
                      pen * 0.7);
      break;
    case Glyph::cross:
      canvas.draw_line({c.x, c.y - u}, {c.x, c.y + u}, _colour, pen * 2);
      canvas.draw_line({c.x - u, c.y}, {c.x + u, c.y}, _colour, pen * 2);
      break;
    case Glyph::flask:
      // Left open at the top, so the flask has a mouth; the line below marks the liquid's level,
      // just inside the walls.
      stroke({{c.x - u * 0.25, c.y - u}, {c.x - u * 0.25, c.y - u * 0.3}, {c.x - u * 0.8, c.y + u},
              {c.x + u * 0.8, c.y + u}, {c.x + u * 0.25, c.y - u * 0.3}, {c.x + u * 0.25, c.y - u}},
             false);
      canvas.draw_line({c.x - u * 0.55, c.y + u * 0.45}, {c.x + u * 0.55, c.y + u * 0.45}, _colour, pen * 0.8);
      break;
    case Glyph::shield:
      stroke({{c.x - u * 0.8, c.y - u * 0.8}, {c.x + u * 0.8, c.y - u * 0.8}, {c.x + u * 0.7, c.y + u * 0.2},
              {c.x, c.y + u}, {c.x - u * 0.7, c.y + u * 0.2}},
             true);
      break;
    case Glyph::star: {
      std::vector<Vec2> points;
      for (int i = 0; i < 16; ++i) {
        const double angle = i * std::numbers::pi / 8 - std::numbers::pi / 2;
        // Sixteen points make eight tips: i = 0, 4, 8, 12 reach u straight up, right, down and
        // left, i = 2, 6, 10, 14 reach 0.6u on the diagonals, and odd ones fall to 0.3u as
        // notches.
        const double reach = i % 4 == 0 ? u : (i % 2 == 0 ? u * 0.6 : u * 0.3);
        points.push_back({c.x + std::cos(angle) * reach, c.y + std::sin(angle) * reach});
      }
      stroke(points, true);
      break;
    }
  }
}

}  // namespace velkor
