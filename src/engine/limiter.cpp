/*
 * Turns a stereo buffer down in place with one gain per frame for both channels, so the balance
 * between left and right holds. The envelope carries over from one process() call to the next, and
 * curve() gives the level it should come out at.
 */
#include "engine/limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_bus.h"

namespace velkor::engine {

double Limiter::curve(double level, double threshold, double ceiling) {
  if (level <= threshold) return level;
  const double room = ceiling - threshold;
  // A threshold cut down to the ceiling ends here, which also keeps the division below from
  // dividing by zero.
  if (room <= 0.0) return ceiling;
  // With threshold 0.5 and ceiling 0.7, a level of 0.9 gives 0.5 + 0.2 * (1 - exp(-2)), about
  // 0.673.
  return threshold + room * (1.0 - std::exp(-(level - threshold) / room));
}

void Limiter::process(float* stereo, int frames, int sample_rate) {
  const double ceiling = AudioBus::db_to_linear(_ceiling_db.load(std::memory_order_relaxed));
  const double threshold =
      std::min(ceiling, AudioBus::db_to_linear(_threshold_db.load(std::memory_order_relaxed)));
  const double drive = AudioBus::db_to_linear(_soft_clip_db.load(std::memory_order_relaxed));
  const double release = std::max(1e-4, _release_seconds.load(std::memory_order_relaxed));
  // Per-frame factor: after the release time without a new peak, the envelope is down to 1/e,
  // about 37 %.
  const double fall = std::exp(-1.0 / (release * std::max(1, sample_rate)));
  const auto limit = static_cast<float>(ceiling);
  for (int f = 0; f < frames; ++f) {
    float* frame = stereo + f * 2;
    const double left = frame[0] * drive;
    const double right = frame[1] * drive;
    const double peak = std::max(std::abs(left), std::abs(right));
    _envelope = std::max(peak, _envelope * fall);
    const double gain = _envelope > threshold ? curve(_envelope, threshold, ceiling) / _envelope : 1.0;
    frame[0] = std::clamp(static_cast<float>(left * gain), -limit, limit);
    frame[1] = std::clamp(static_cast<float>(right * gain), -limit, limit);
  }
}

}  // namespace velkor::engine
