#pragma once

#include <array>

namespace velkor {

// Sine and tangent by table lookup with linear interpolation. The table is
// filled once from the deterministic sine of core, so the generator's output
// does not depend on the C library's maths and the inner loops stay cheap.
class SineTable {
 public:
  // sin(2π × cycles) for any real cycles.
  static double turn(double cycles);
  // tan(π × x) for x in [0, 0.49]: the warped cutoff of a filter (x = f / rate).
  static double tan_half_turn(double x);

 private:
  static constexpr int SIZE = 8192;
  static const std::array<double, SIZE + 1>& table();
};

}  // namespace velkor
