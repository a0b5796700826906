#pragma once

#include <algorithm>

#include "engine/color.h"
#include "kit/ui_kit.h"

namespace velkor {

// The colour terms and the easing curve every battle painter shares, so that
// "lightened 0.45" or "at alpha 0.3" mean one thing across the arena.
class VelkorHudInk {
 public:
  VelkorHudInk() = delete;
  using Color = engine::Color;

  // Each channel moved toward 1 by `f`; alpha unchanged.
  static Color lightened(Color color, double f) { return UiKit::lightened(color, f); }
  // Each channel multiplied by 1 - `f`; alpha unchanged.
  static Color darkened(Color color, double f) { return UiKit::darkened(color, f); }
  // The colour with its alpha replaced by `alpha` (clamped to 0..1).
  static Color at_alpha(Color color, double alpha) {
    return color.with_alpha(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
  }
  // `from` moved toward `to` by `t` (alpha included).
  static Color blended(Color from, Color to, double t) { return from.lerp(to, t); }
  // 0 at or below a, 1 at or above b (a < b), the cubic Hermite curve between.
  static constexpr double smoothstep(double a, double b, double x) { return UiKit::smoothstep(a, b, x); }
};

}  // namespace velkor
