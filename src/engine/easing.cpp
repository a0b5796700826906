/*
 * Turns a fraction of time into a fraction of change. apply() clamps the time and builds the other
 * eases from the "in" curve of ease_in(), "out" being that curve rotated half a turn.
 */
#include "engine/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkor::engine {

namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;

double bounce_out(double t) {
  constexpr double k = 7.5625;
  constexpr double d = 2.75;
  // Neighbouring parabolas meet at 1: at t = 1/2.75 this one gives 7.5625 / 7.5625, and the next
  // gives 0.25 + 0.75.
  if (t < 1.0 / d) return k * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return k * t * t + 0.984375;
}

}  // namespace

double Easing::ease_in(Transition transition, double t) {
  switch (transition) {
    case Transition::linear:
      return t;
    case Transition::sine:
      return 1.0 - std::cos(t * std::numbers::pi / 2.0);
    case Transition::quad:
      return t * t;
    case Transition::cubic:
      return t * t * t;
    case Transition::quart:
      return t * t * t * t;
    case Transition::quint:
      return t * t * t * t * t;
    case Transition::expo:
      // Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
      return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Transition::circ:
      return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
    case Transition::back:
      // Dips below 0 first: t = 0.5 gives about -0.088.
      return t * t * ((BACK_OVERSHOOT + 1.0) * t - BACK_OVERSHOOT);
    case Transition::elastic: {
      if (t <= 0.0 || t >= 1.0) return t;
      const double s = ELASTIC_PERIOD / 4.0;
      const double u = t - 1.0;
      return -std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * std::numbers::pi / ELASTIC_PERIOD);
    }
    case Transition::bounce:
      return 1.0 - bounce_out(1.0 - t);
  }
  return t;
}

double Easing::apply(Transition transition, Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // The ends are exact whatever the curve's arithmetic gives there.
  if (t == 0.0 || t == 1.0) return t;
  const auto in = [transition](double x) { return ease_in(transition, x); };
  const auto out = [&in](double x) { return 1.0 - in(1.0 - x); };
  switch (ease) {
    case Ease::in:
      return in(t);
    case Ease::out:
      return out(t);
    case Ease::in_out:
      // Each half is a whole curve at half size. With quad, t = 0.25 gives 0.25 / 2 = 0.125 and t
      // = 0.75 gives 0.5 + 0.75 / 2 = 0.875.
      return t < 0.5 ? in(2.0 * t) / 2.0 : 0.5 + out(2.0 * t - 1.0) / 2.0;
    case Ease::out_in:
      return t < 0.5 ? out(2.0 * t) / 2.0 : 0.5 + in(2.0 * t - 1.0) / 2.0;
  }
  return t;
}

}  // namespace velkor::engine
