#pragma once

#include <array>

#include "arena/arena_effect.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// Draws what happens where a blow meets a hero: a ward that catches it, a
// ward that shatters, the lines of a dodge, and the two-coloured emblem of
// a combo between allies. Stateless and deterministic: the caller passes
// the record and its progress.
class ImpactArt {
 public:
  ImpactArt() = delete;

  static constexpr engine::Color WARD = engine::Color::hex(0x83eaffff);
  static constexpr double GUARD_LIFE = 0.32;
  static constexpr double SHATTER_LIFE = 0.47;
  static constexpr double EVADE_LIFE = 0.31;
  static constexpr double FUSION_LIFE = 0.47;

  // The life of an impact record of `kind`; 0 for a kind that is not one.
  static double life_of(ArenaEffect::Kind kind);

  // One "guard", "shatter", "evade" or "fusion" record at `progress`
  // (clamped to 0..1). `reduced`: low detail (fewer parts, no recoil);
  // `quiet`: the reduced-effects setting, which holds the middle pose
  // (t = 0.5) and only fades it in and out at about half strength.
  static void draw(engine::Canvas& canvas, const ArenaEffect& effect, double progress, bool reduced,
                   bool quiet = false);

 private:
  static void _ward(engine::Canvas& canvas, engine::Vec2 o, double f, double t, double a, bool reduced);
  static void _honeycomb(engine::Canvas& canvas, engine::Vec2 o, double f, double t, double a);
  static void _shattered(engine::Canvas& canvas, engine::Vec2 o, double f, double t, double a, bool reduced);
  static void _streaks(engine::Canvas& canvas, const ArenaEffect& effect, double f, double t, double gain,
                       bool reduced);
  static void _fusion(engine::Canvas& canvas, const ArenaEffect& effect, double t, double gain, bool reduced);
};

}  // namespace velkor
