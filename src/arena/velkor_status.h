#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// What holds a fighter now, painted around its figure: ice while frozen,
// stars circling the head while otherwise controlled, a shield arc in front
// while shielded, venom while poisoned and flames while burning; and the
// plates behind the arena's floating numbers. Stateless. `draw` works in the
// fighter's local frame: origin at its feet, +x toward where it faces, y
// down, h its height.
class VelkorStatus {
 public:
  VelkorStatus() = delete;

  static constexpr engine::Color ICE = engine::Color::hex(0x76defcff);
  static constexpr engine::Color LIGHT = engine::Color::hex(0xeafaffff);
  static constexpr engine::Color LIME = engine::Color::hex(0xbeff48ff);
  static constexpr engine::Color AQUA = engine::Color::hex(0x69ddffff);

  struct Dot {
    std::string type;  // "poison", "burn" ...
    double remaining = 0.0;
  };
  // The shown state of a fighter, as far as the art reads it.
  struct Held {
    std::string control_type;  // "freeze" or another control kind
    double control_remaining = 0.0;
    double max_hp = 1.0;
    std::vector<Dot> dots;
  };

  // `ward`: the shield shown now (HP); `clock`: the arena's visual clock (s);
  // `small`: the compact form; `reduced`: still art (t = 0), no flames.
  static void draw(engine::Canvas& canvas, const Held& unit, double h, double ward, double clock, bool small,
                   bool reduced);
  // The plate behind a floating text centred at `pos` on its baseline: the
  // slanted red plate for critical hits ("КРИТ…"), else a dark box edged in
  // `color`.
  static void number_plate(engine::Canvas& canvas, engine::Vec2 pos, std::string_view text, int font_size,
                           double width, engine::Color color, double alpha);

  // The half-angle (rad) of the shield arc for a shield of `ratio` of max HP.
  static double shield_half_angle(double ratio);

 private:
  static void ice(engine::Canvas& canvas, double h, double t, bool small);
  static void stars(engine::Canvas& canvas, double h, double t);
  static void shield_arc(engine::Canvas& canvas, double h, double ratio, double t, bool small);
  static void venom(engine::Canvas& canvas, double h, double t, bool small);
  static void flames(engine::Canvas& canvas, double h, double t, bool small);
};

}  // namespace velkor
