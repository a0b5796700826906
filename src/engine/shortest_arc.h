#pragma once

namespace velkor::engine {

// Angles in radians, turned the shorter way round.
class ShortestArc {
 public:
  // The signed turn from `from` to `to`, in [-π, π); a half turn counts as -π.
  static double difference(double from, double to);
  // From `from` toward `to` by `weight` along the shorter arc (unwrapped:
  // weight 0 gives `from` exactly).
  static double lerp(double from, double to, double weight);
  // The angle brought into [-π, π).
  static double wrap(double angle);
};

}  // namespace velkor::engine
