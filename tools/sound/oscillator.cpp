/*
 * Produces one sample per call from a phase counted in cycles, smoothing the jumps of saw and
 * square with blep().
 */
#include "oscillator.h"

#include <cmath>

#include "sine_table.h"

namespace velkor {

// Nonzero only within dt of the wrap: it rises to 1 just before and restarts at -1 just after. A
// saw at p = 0 thus gives -1 - (-1) = 0, the middle of its jump.
double Oscillator::blep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// The offset shifts this sample only; the stored phase advances by the increment alone.
double Oscillator::next(double increment, double phase_offset) {
  double p = _phase + phase_offset;
  p -= std::floor(p);
  const double dt = increment < 0.0 ? -increment : increment;
  double out = 0.0;
  switch (_wave) {
    case Wave::sine:
      out = SineTable::turn(p);
      break;
    case Wave::triangle:
      out = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
      break;
    case Wave::saw:
      out = 2.0 * p - 1.0 - blep(p, dt);
      break;
    case Wave::square: {
      out = p < 0.5 ? 1.0 : -1.0;
      double q = p + 0.5;
      q -= std::floor(q);
      out += blep(p, dt) - blep(q, dt);
      break;
    }
    case Wave::noise:
    case Wave::crackle:
      out = 0.0;  // noise sources are not oscillators
      break;
  }
  _phase += increment;
  _phase -= std::floor(_phase);
  return out;
}

}  // namespace velkor
