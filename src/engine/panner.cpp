/*
 * Scales interleaved stereo in place by two gains computed from an atomic pan.
 */
#include "engine/panner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkor::engine {

void Panner::set_pan(double pan) {
  // A NaN or infinite pan is ignored and the previous one stays.
  if (std::isfinite(pan)) _pan.store(std::clamp(pan, -1.0, 1.0));
}

Panner::Gains Panner::gains(double pan) {
  // Pan 0 gives π/4 and both gains 1; pan 1 gives π/2, so left is 0 and right √2.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  return {std::numbers::sqrt2 * std::cos(angle), std::numbers::sqrt2 * std::sin(angle)};
}

void Panner::process(float* stereo, int frames, int /*sample_rate*/) {
  const Gains g = gains(_pan.load(std::memory_order_relaxed));
  const auto left = static_cast<float>(g.left);
  const auto right = static_cast<float>(g.right);
  for (int f = 0; f < frames; ++f) {
    stereo[f * 2] *= left;
    stereo[f * 2 + 1] *= right;
  }
}

}  // namespace velkor::engine
