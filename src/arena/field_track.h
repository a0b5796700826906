#pragma once

#include "battle/field_position.h"
#include "engine/vec2.h"

namespace velkor {

// Turns the simulation's field positions into points of the arena's drawing
// surface. Pure and stateless; values outside 0..1 map linearly, never clamped.
class FieldTrack {
 public:
  FieldTrack() = delete;

  // The duel: x across the whole width, y on the floor band from 0.515 to
  // 0.657 of the height of `viewport` (the arena's current size in px).
  static engine::Vec2 duel(FieldPosition at, engine::Vec2 viewport);
  // The three-against-three field, drawn on a canvas 1920 units wide: y on
  // the band from 505 to 810.
  static engine::Vec2 team(FieldPosition at);
};

}  // namespace velkor
