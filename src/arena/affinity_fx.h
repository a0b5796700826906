#pragma once

#include <span>
#include <string_view>

#include "arena/arena_effect.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

class ArenaView;

// Shows that a hero is healed (sprigs rising along its flanks) or shielded
// (two brackets opening around it), and owns the jagged lightning bolt.
// Stateless: it reads the view only through its overridable operations
// (`_unit_pos`, `_state`, `_watched_side`) and its public fields, so the
// team arena, which replaces those operations, gets the same glyphs at its
// own positions.
class AffinityFx {
 public:
  AffinityFx() = delete;

  static constexpr double HEAL_LIFE = 0.69;
  static constexpr double SHIELD_LIFE = 0.55;

  // Adds an "affinity" record of `form` ("heal" or "shield") for `uid`;
  // nothing for a fallen unit, one without a figure, or while a record of
  // the same unit and form still lives (a glyph is never restarted).
  static void attach(ArenaView& view, int uid, std::string_view form);
  // One affinity record at progress t = age / life.
  static void paint(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect, double t);
  // A filled diamond of half-width `radius` in `ink` with a white spine.
  static void gem(engine::Canvas& canvas, engine::Vec2 at, double radius, engine::Color ink);
  // The jagged lightning bolt from `start` to `end` at `alpha`, its widths
  // and offsets scaled by `scale`.
  static void bolt(engine::Canvas& canvas, const ArenaView& view, engine::Vec2 start, engine::Vec2 end,
                   double alpha, double scale);
  // Low detail, or three or more live grand-spell cues: no wide glows.
  static bool crowded(const ArenaView& view);

 private:
  static void _shield(engine::Canvas& canvas, const ArenaView& view, engine::Vec2 foot, double height,
                      double t, double alpha);
  static void _stroke(engine::Canvas& canvas, const ArenaView& view, std::span<const engine::Vec2> points,
                      engine::Color glow, double glow_width, engine::Color line, double line_width);
  static void _heal(engine::Canvas& canvas, const ArenaView& view, engine::Vec2 foot, double height, double t,
                    double alpha);
};

}  // namespace velkor
