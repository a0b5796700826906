/*
 * Runs one sample at a time through two integrator states, from which the chosen response is read.
 * set_cutoff() must come first, since the coefficients start at 0 and a lowpass would stay silent.
 */
#include "state_variable_filter.h"

#include <algorithm>

#include "sine_table.h"

namespace velkor {

void StateVariableFilter::set_cutoff(double fraction) {
  // At 44100 Hz the clamp spans about 0.9 to 19845 Hz.
  const double g = SineTable::tan_half_turn(std::clamp(fraction, 0.00002, 0.45));
  _a1 = 1.0 / (1.0 + g * (g + _k));
  _a2 = g * _a1;
  _a3 = g * _a2;
}

double StateVariableFilter::process(double in) {
  const double v3 = in - _ic2;
  const double v1 = _a1 * _ic1 + _a2 * v3;
  const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
  _ic1 = 2.0 * v1 - _ic1;
  _ic2 = 2.0 * v2 - _ic2;
  switch (_kind) {
    case FilterKind::lowpass:
      return v2;
    case FilterKind::highpass:
      return in - _k * v1 - v2;
    case FilterKind::bandpass:
      return v1 * _k;  // unity gain at the centre
    case FilterKind::none:
      break;
  }
  return in;
}

}  // namespace velkor
