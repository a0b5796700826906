#pragma once

#include <atomic>

#include "engine/audio_effect.h"

namespace velkor::engine {

// Constant-power placement between the speakers, as a bus effect. For pan p
// in -1 (left) .. +1 (right) and angle a = (p + 1) π/4:
//   left gain = √2 cos a,  right gain = √2 sin a,
// so the summed power is the same at every pan and the centre leaves the
// sound as it was.
class Panner : public AudioEffect {
 public:
  explicit Panner(double pan = 0.0) { set_pan(pan); }

  void process(float* stereo, int frames, int sample_rate) override;

  // Clamped to -1..1.
  void set_pan(double pan);
  double pan() const { return _pan.load(); }

  struct Gains {
    double left;
    double right;
  };
  static Gains gains(double pan);

 private:
  std::atomic<double> _pan{0.0};
};

}  // namespace velkor::engine
