#pragma once

#include <cstdint>

namespace velkor::engine {

enum class Transition : uint8_t {
  linear,
  sine,
  quad,
  cubic,
  quart,
  quint,
  expo,
  circ,
  back,
  elastic,
  bounce
};
enum class Ease : uint8_t { in, out, in_out, out_in };

// Easing curves: the share of a change done at fraction t of its time.
// Every curve answers 0 at t = 0 and 1 at t = 1 (back and elastic overshoot
// in between).
class Easing {
 public:
  static double apply(Transition transition, Ease ease, double t);
  // The "in" form of a curve; the other forms are built from it.
  static double ease_in(Transition transition, double t);
};

}  // namespace velkor::engine
