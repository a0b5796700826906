#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/school_counts.h"
#include "engine/canvas.h"
#include "engine/vec2.h"

namespace velkor {

// The emblem of a combo: strokes in the colours of the schools that carry it,
// a pulsing glow and one travelling spark per stroke. Stateless; callers
// redraw it every frame while the phase moves.
//
//   RecipeRune::draw(canvas, socket, 21, "stormfire", side_counts, clock);
class RecipeRune {
 public:
  RecipeRune() = delete;

  // The schools whose colours tint the rune, at most the combo's groups,
  // counted from the highest count down to the combo's threshold; [] for an
  // id outside the catalog.
  static std::vector<std::string> schools(std::string_view recipe, const SchoolCounts& counts);

  // Draws the rune centred on `center`; nothing for a radius of 0 or less or
  // an id outside the catalog. `phase` is a clock in seconds (0: a still
  // picture, the glow at 0.7 and every spark mid-stroke).
  static void draw(engine::Canvas& canvas, engine::Vec2 center, double radius, std::string_view recipe,
                   const SchoolCounts& counts, double phase = 0.0);

  // The combo's own colour: a formation's, gold for a recipe.
  static engine::Color tint(std::string_view recipe);
  // The strokes of a combo around the origin, in units of the radius.
  static std::vector<std::vector<engine::Vec2>> strokes(std::string_view recipe);
};

}  // namespace velkor
