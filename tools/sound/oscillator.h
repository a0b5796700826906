#pragma once

#include "tone_layer.h"

namespace velkor {

// A phase-accumulating oscillator. Saw and square are band-limited with
// polynomial steps at their edges, so swept tones do not alias into whistles.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double phase = 0.0) : _wave(wave), _phase(phase) {}

  // The next sample at `increment` cycles per sample, with the phase moved by
  // `phase_offset` cycles (frequency modulation).
  double next(double increment, double phase_offset = 0.0);

 private:
  static double blep(double t, double dt);

  Wave _wave;
  double _phase;
};

}  // namespace velkor
