#pragma once

#include "arena/arena_effect.h"
#include "engine/canvas.h"
#include "engine/color.h"

namespace velkor {

// Draws what happens where a blow meets a hero: a ward that catches it, a
// ward that shatters, the lines of a dodge, and the two-coloured emblem of
// a combo between allies. Stateless: the caller passes the progress.
class ImpactArt {
 public:
  ImpactArt() = delete;

  static constexpr engine::Color WARD = engine::Color::hex(0x83eaffff);
  static constexpr double GUARD_LIFE = 0.32;
  static constexpr double SHATTER_LIFE = 0.47;
  static constexpr double EVADE_LIFE = 0.31;
  static constexpr double FUSION_LIFE = 0.47;

  // One impact record at progress t (0..1).
  static void draw(engine::Canvas& canvas, const ArenaEffect& effect, double t, bool reduced);
};

}  // namespace velkor
