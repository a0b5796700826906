#include "sine_table.h"

#include <numbers>

#include "core/det_math.h"

namespace velkor {

std::array<double, SineTable::SIZE + 1> SineTable::build() {
  std::array<double, SIZE + 1> out{};
  for (int i = 0; i <= SIZE; ++i) out[static_cast<size_t>(i)] = DetMath::sin(2.0 * std::numbers::pi * i / SIZE);
  return out;
}

double SineTable::tan_half_turn(double x) {
  // tan(πx) = sin(πx) / cos(πx), both half a turn's fraction of the table.
  const double half = x * 0.5;
  return turn(half) / turn(half + 0.25);
}

}  // namespace velkor
