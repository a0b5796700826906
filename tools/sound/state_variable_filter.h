#pragma once

#include "tone_layer.h"

namespace velkor {

// A two-pole state-variable filter in its trapezoidal form: stable under
// per-sample cutoff sweeps, which the whooshes and zaps depend on.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterKind kind, double q) : _kind(kind), _k(1.0 / (q > 0.05 ? q : 0.05)) {}

  // Sets the cutoff as a fraction of the sample rate (clamped below Nyquist).
  void set_cutoff(double fraction);
  double process(double in);

 private:
  FilterKind _kind;
  double _k;
  double _a1 = 0.0, _a2 = 0.0, _a3 = 0.0;
  double _ic1 = 0.0, _ic2 = 0.0;
};

}  // namespace velkor
