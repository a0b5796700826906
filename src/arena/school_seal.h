#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The magic-school seal that opens on the floor under a hero winding up an
// ultimate (and on the branch dialog's preview stage): a circle of arcs and
// jewels laid flat in perspective with one figure per school inside.
// Stateless and deterministic: the caller passes the progress.
class SchoolSeal {
 public:
  SchoolSeal() = delete;

  static constexpr double SQUASH = 0.326;       // the floor's height over its width
  static constexpr double PERSPECTIVE = 0.085;  // the far half is drawn this much smaller
  static constexpr int MAX_POINTS = 96;         // the longest line a seal draws

  // The seal of `school` centred on the floor point `at` at `progress`
  // (0..1), its design disc `radius` px; nothing at progress 0 or 1, radius
  // 0 or a clear hue. `reduced`: at once open and unrotated, one outer ring
  // and the figure's main lines only, without glow. An unknown school (and
  // `velkor`) draws the two-triangle star.
  static void draw(engine::Canvas& canvas, engine::Vec2 at, std::string_view school, engine::Color hue,
                   double progress, double radius, bool reduced = false);

  // The drawing state of one seal: design units in, floor pixels out.
  struct Inscription {
    engine::Canvas& view;
    engine::Vec2 center;
    double size = 0.0;  // px: the radius of the design's unit circle
    engine::Color tint;
    double alpha = 0.0;
    double opening = 0.0;
    double phase = 0.0;  // radians the design is turned by
    bool low = false;

    engine::Vec2 project(engine::Vec2 q) const;
    void line(std::span<const engine::Vec2> points, double width = 1.45, double strength = 1.0,
              bool closed = false) const;
    void line(std::initializer_list<engine::Vec2> points, double width = 1.45, double strength = 1.0,
              bool closed = false) const {
      line(std::span<const engine::Vec2>(points.begin(), points.size()), width, strength, closed);
    }
    void arc(engine::Vec2 centre, double r, double start, double sweep, double width = 1.4,
             double strength = 1.0) const;
    void ring(double r, double width, double strength = 1.0) const;
    void jewel(engine::Vec2 q, double r) const;
    void glow(engine::Vec2 at, engine::Vec2 half, double alpha) const;
  };

 private:
  static void _frame(const Inscription& seal);
  static void _figure(const Inscription& seal, std::string_view school);
  static void _fire(const Inscription& seal);
  static void _ice(const Inscription& seal);
  static void _poison(const Inscription& seal);
  static void _shadow(const Inscription& seal);
  static void _light(const Inscription& seal);
  static void _lightning(const Inscription& seal);
  static void _necro(const Inscription& seal);
  static void _blood(const Inscription& seal);
  static void _tactics(const Inscription& seal);
  static void _star(const Inscription& seal);
};

}  // namespace velkor
