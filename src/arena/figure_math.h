#pragma once

#include <algorithm>

#include "engine/color.h"
#include "kit/ui_kit.h"

namespace velkor {

// The easing curves and colour mix the figure models are written in, each over the window
// a..b of its input with t = clamp((x - a) / (b - a), 0, 1). Which curve a
// model uses on which line is part of its look, so both stay separate.
class FigureMath {
 public:
  FigureMath() = delete;

  static constexpr double unit(double a, double b, double x) {
    if (b == a) return x < a ? 0.0 : 1.0;
    return std::clamp((x - a) / (b - a), 0.0, 1.0);
  }
  // The cubic smooth step t^2 (3 - 2 t), the kit's curve over this window
  // (a reversed window, b < a, ramps down).
  static constexpr double cubic(double a, double b, double x) { return UiKit::smoothstep(0.0, 1.0, unit(a, b, x)); }
  // The quintic smoother step t^3 (10 - 15 t + 6 t^2).
  static constexpr double quintic(double a, double b, double x) {
    const double t = unit(a, b, x);
    return t * t * t * (10.0 - 15.0 * t + 6.0 * t * t);
  }
  // The colour mixed toward white by `p`, alpha unchanged.
  static constexpr engine::Color lighten(engine::Color color, double p) {
    const auto up = [p](float c) { return static_cast<float>(c + (1.0 - c) * p); };
    return engine::Color(up(color.r), up(color.g), up(color.b), color.a);
  }
};

}  // namespace velkor
