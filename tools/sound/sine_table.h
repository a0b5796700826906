#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velkor {

// Sine and tangent by table lookup with linear interpolation. The table is
// filled once from the deterministic sine of core, so the generator's output
// does not depend on the C library's maths and the inner loops stay cheap.
class SineTable {
 public:
  // sin(2π × cycles) for any real cycles.
  static double turn(double cycles) {
    const double position = wrap(cycles) * SIZE;
    const auto index = static_cast<int>(position);
    const double fraction = position - index;
    const double a = TABLE[static_cast<size_t>(index)];
    return a + (TABLE[static_cast<size_t>(index + 1)] - a) * fraction;
  }
  // tan(π × x) for x in [0, 0.49]: the warped cutoff of a filter (x = f / rate).
  static double tan_half_turn(double x);
  // The fractional part, in [0, 1), of any real.
  static double wrap(double cycles) {
    const double whole = static_cast<double>(static_cast<int64_t>(cycles));
    const double part = cycles - whole;
    return part < 0.0 ? part + 1.0 : part;
  }

 private:
  static constexpr int SIZE = 8192;
  static std::array<double, SIZE + 1> build();
  inline static const std::array<double, SIZE + 1> TABLE = build();
};

}  // namespace velkor
