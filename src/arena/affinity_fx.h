#pragma once

#include <string_view>

#include "arena/arena_effect.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

class ArenaView;

// Shows that a hero is healed (sprigs along its flanks) or shielded (two
// opening brackets), and owns the jagged lightning bolt. Works on the view
// through its overridable operations only.
class AffinityFx {
 public:
  AffinityFx() = delete;

  static constexpr double HEAL_LIFE = 0.69;
  static constexpr double SHIELD_LIFE = 0.55;

  // Adds or merges an affinity record of `form` ("heal" or "shield").
  static void attach(ArenaView& view, int uid, std::string_view form);
  static void paint(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect, double t);
  // A small faceted gem.
  static void gem(engine::Canvas& canvas, engine::Vec2 at, double radius, engine::Color color);
  // The jagged bolt from `from` to `to`.
  static void bolt(engine::Canvas& canvas, engine::Vec2 from, engine::Vec2 to, engine::Color color, double t,
                   bool low);
};

}  // namespace velkor
