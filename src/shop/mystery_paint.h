#pragma once

#include <memory>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/texture.h"
#include "engine/vec2.h"

namespace velkor {

// The mystery card's cover, drawn in its 280 × 370 design space: the velvet
// with its lattice, corners and savings band; the school rune with its ring,
// cracks, emblem and glints; the shards of the reveal. Stateless: each call
// gets the moment's values.
class MysteryPaint {
 public:
  static constexpr engine::Vec2 FACE{280, 370};
  static constexpr engine::Vec2 CENTER{140, 161};
  static constexpr engine::Color BRASS = engine::Color::hex(0xce9048ff);
  static constexpr engine::Color EDGE = engine::Color::hex(0xffe39bff);
  static constexpr double CRACK = 0.16;
  static constexpr double FLIP = 0.36;
  static constexpr double FINISH = 0.86;

  struct Rune {
    engine::Color accent;
    engine::Color light;  // the accent lightened by 36 %
    double time = 0;
    double pulse = 0;
    bool hot = false;
    bool revealing = false;
    std::shared_ptr<const engine::Texture> emblem;  // may be missing
  };

  static void velvet(engine::Canvas& canvas, engine::Color accent, bool hot);
  static void rune(engine::Canvas& canvas, const Rune& state);
  static void shards(engine::Canvas& canvas, engine::Color light, double time);

  // The rune's energy: 0.47 + 0.25 phase + 0.25 pulse, and 0.21 more when hot.
  static double energy(const Rune& state);
  // A filled rhombus of half-width `hw` and half-height `hh`.
  static void gem(engine::Canvas& canvas, engine::Vec2 at, double hw, double hh, engine::Color color);
  // The soft sprite `size` across at alpha 0.65, then two crossed gems.
  static void glint(engine::Canvas& canvas, engine::Vec2 at, double size, engine::Color tint);
};

}  // namespace velkor
