/*
 * Draws a solid diamond over a faint disc of the same colour, both scaled from the size given at
 * construction rather than from the laid-out size.
 */
#include "kit/diamond_mark.h"

#include <array>

#include "engine/canvas.h"

namespace velkor {

DiamondMark::DiamondMark(double size, engine::Color color) : _size(size), _color(color) {
  set_custom_minimum_size(engine::Vec2(size, size));
  set_mouse_filter(MouseFilter::ignore);
}

void DiamondMark::draw(engine::Canvas& canvas) {
  const engine::Vec2 c(_size / 2, _size / 2);
  canvas.draw_circle(c, _size / 2, _color.with_alpha(_color.a * 0.12f));
  // At size 20 the centre is (10, 10) and the half-height 8.4, so the tips lie at y 1.6 and 18.4,
  // inside the disc of radius 10.
  const double tall = _size * 0.42;
  const double wide = _size * 0.34;
  const std::array<engine::Vec2, 4> diamond = {engine::Vec2(c.x, c.y - tall), engine::Vec2(c.x + wide, c.y),
                                               engine::Vec2(c.x, c.y + tall), engine::Vec2(c.x - wide, c.y)};
  canvas.draw_polygon(diamond, _color);
}

}  // namespace velkor
