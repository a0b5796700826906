#pragma once

#include "sine_table.h"
#include "tone_layer.h"

namespace velkor {

// A phase-accumulating oscillator. Saw and square are band-limited with
// polynomial steps at their edges, so swept tones do not alias into whistles.
// Inline: it runs once per sample of every voice.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double phase = 0.0) : _wave(wave), _phase(phase) {}

  // The next sample at `increment` cycles per sample, with the phase moved by
  // `phase_offset` cycles (frequency modulation).
  double next(double increment, double phase_offset = 0.0) {
    const double p = SineTable::wrap(_phase + phase_offset);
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
      case Wave::square:
        out = (p < 0.5 ? 1.0 : -1.0) + blep(p, dt) - blep(SineTable::wrap(p + 0.5), dt);
        break;
      case Wave::noise:
      case Wave::crackle:
        break;  // noise sources are not oscillators
    }
    _phase = SineTable::wrap(_phase + increment);
    return out;
  }

 private:
  // The polynomial correction of a unit step at phase 0, `dt` wide.
  static double blep(double t, double dt) {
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

  Wave _wave;
  double _phase;
};

}  // namespace velkor
