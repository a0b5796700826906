/*
 * Draws a small pennant in fixed coordinates, in layers: first the pole and knob, then the cloth,
 * then its outline on top of both fills. The constructor also fixes the node name by which
 * `FirstMove::refresh` finds the flag to dim it.
 */
#include "shop/first_move_flag.h"

#include <array>

#include "engine/canvas.h"
#include "kit/ui_kit.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Vec2;

FirstMoveFlag::FirstMoveFlag() : Control("FirstFlag") {
  set_custom_minimum_size(SIZE);
  set_size(SIZE);
  set_mouse_filter(MouseFilter::ignore);
}

void FirstMoveFlag::draw(engine::Canvas& canvas) {
  const engine::Color ink = UiKit::INK;
  // The pole with its knob, outlined in ink.
  canvas.draw_line({5.0, 4.0}, {5.0, 27.0}, ink, 4.0);
  // Half as wide as the ink line beneath, so 1 of ink shows on either side.
  canvas.draw_line({5.0, 4.0}, {5.0, 27.0}, UiKit::GOLD, 2.0);
  canvas.draw_circle({5.0, 3.5}, 3.2, ink);
  canvas.draw_circle({5.0, 3.5}, 2.2, UiKit::TAVERN_PAGE_GOLD);
  // The cloth: a swallow-tailed pennant, its upper third light gold.
  const std::array<Vec2, 5> cloth = {Vec2(6.5, 5.0), Vec2(24.5, 7.5), Vec2(19.0, 11.5), Vec2(24.5, 15.5),
                                     Vec2(6.5, 18.0)};
  canvas.draw_polygon(cloth, ORANGE);
  const std::array<Vec2, 3> upper = {Vec2(6.5, 5.0), Vec2(24.5, 7.5), Vec2(6.5, 9.5)};
  canvas.draw_polygon(upper, UiKit::GOLD_2);
  // The first point is repeated at the end to close the line.
  const std::array<Vec2, 6> outline = {Vec2(6.5, 5.0),  Vec2(24.5, 7.5), Vec2(19.0, 11.5),
                                       Vec2(24.5, 15.5), Vec2(6.5, 18.0), Vec2(6.5, 5.0)};
  canvas.draw_polyline(outline, ink, 1.4);
}

}  // namespace velkor
