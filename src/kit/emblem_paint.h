#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// Small helpers shared by the drawn emblems: colours from catalog texts and
// outlines given in units around a centre.
class EmblemPaint {
 public:
  static constexpr double PI = 3.14159265358979323846;

  EmblemPaint() = delete;

  // `color` at opacity `a`.
  static engine::Color alpha(engine::Color color, double a) { return color.with_alpha(static_cast<float>(a)); }

  // "#rrggbb" (or "#rrggbbaa") as a colour; `fallback` for anything else.
  static engine::Color parse(std::string_view text, engine::Color fallback);
  // Each point scaled by `unit` and moved to `centre`.
  static std::vector<engine::Vec2> points(engine::Vec2 centre, double unit,
                                          std::initializer_list<engine::Vec2> shape);
  // The point at `unit` × (x, y) from `centre`.
  static engine::Vec2 at(engine::Vec2 centre, double unit, double x, double y) {
    return engine::Vec2(centre.x + x * unit, centre.y + y * unit);
  }
  // The number of points of an open arc of `segments` segments.
  static constexpr int arc_points(int segments) { return segments + 1; }
};

}  // namespace velkor
