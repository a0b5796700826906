#pragma once

#include <string_view>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The magic-school seal that opens on the floor under a hero winding up an
// ultimate, laid in perspective with one figure per school inside.
// Stateless: the caller passes the progress.
class SchoolSeal {
 public:
  SchoolSeal() = delete;

  // The seal of `school` centred on the floor point `center` at progress t.
  static void draw(engine::Canvas& canvas, engine::Vec2 center, std::string_view school, engine::Color color,
                   double t, double scale = 1.0, bool reduced = false);
};

}  // namespace velkor
