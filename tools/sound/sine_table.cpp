#include "sine_table.h"

#include <cmath>
#include <numbers>

#include "core/det_math.h"

namespace velkor {

const std::array<double, SineTable::SIZE + 1>& SineTable::table() {
  static const std::array<double, SIZE + 1> values = [] {
    std::array<double, SIZE + 1> out{};
    for (int i = 0; i <= SIZE; ++i) out[static_cast<size_t>(i)] = DetMath::sin(2.0 * std::numbers::pi * i / SIZE);
    return out;
  }();
  return values;
}

double SineTable::turn(double cycles) {
  const double wrapped = cycles - std::floor(cycles);
  const double position = wrapped * SIZE;
  const auto index = static_cast<int>(position);
  const double fraction = position - index;
  const auto& values = table();
  const double a = values[static_cast<size_t>(index)];
  return a + (values[static_cast<size_t>(index + 1)] - a) * fraction;
}

double SineTable::tan_half_turn(double x) {
  // tan(πx) = sin(πx) / cos(πx), both half a turn's fraction of the table.
  const double half = x * 0.5;
  return turn(half) / turn(half + 0.25);
}

}  // namespace velkor
