/*
 * Measures and blends angles through wrap(), so going from 3.0 to -3.0 is a turn of about 0.28
 * instead of -6.
 */
#include "engine/shortest_arc.h"

#include <cmath>
#include <numbers>

namespace velkor::engine {

double ShortestArc::wrap(double angle) {
  constexpr double tau = 2.0 * std::numbers::pi;
  // fmod keeps the sign of its first operand, so a negative remainder still needs one full turn
  // added.
  const double turned = std::fmod(angle + std::numbers::pi, tau);
  return (turned < 0.0 ? turned + tau : turned) - std::numbers::pi;
}

double ShortestArc::difference(double from, double to) { return wrap(to - from); }

double ShortestArc::lerp(double from, double to, double weight) { return from + difference(from, to) * weight; }

}  // namespace velkor::engine
