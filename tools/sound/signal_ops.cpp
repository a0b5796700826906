/*
 * Measures and reshapes sample buffers in place, apart from soft_clip(), which maps a single
 * value. Levels given in dB go through db_to_gain(), and both normalize() and trim_tail() take the
 * buffer's own peak() as their reference.
 */
#include "signal_ops.h"

#include <algorithm>
#include <cmath>

#include "core/det_math.h"

namespace velkor {

double SignalOps::peak(std::span<const float> samples) {
  double top = 0.0;
  for (float s : samples) top = std::max(top, static_cast<double>(std::fabs(s)));
  return top;
}

void SignalOps::scale(std::span<float> samples, double gain) {
  for (float& s : samples) s = static_cast<float>(s * gain);
}

double SignalOps::db_to_gain(double db) { return DetMath::pow(10.0, db / 20.0); }

void SignalOps::normalize(std::span<float> samples, double peak_db) {
  const double top = peak(samples);
  if (top <= 0.0) return;
  scale(samples, db_to_gain(peak_db) / top);
}

void SignalOps::fade_edges(std::span<float> samples, int channels, int fade_in_frames, int fade_out_frames) {
  const auto frames = static_cast<int64_t>(samples.size()) / channels;
  for (int64_t f = 0; f < frames; ++f) {
    double g = 1.0;
    if (f < fade_in_frames) g = static_cast<double>(f) / fade_in_frames;
    // The first and last frames get gain 0, and where the fades overlap the smaller gain wins. A
    // fade of 0 frames never reaches its division.
    const int64_t from_end = frames - 1 - f;
    if (from_end < fade_out_frames) g = std::min(g, static_cast<double>(from_end) / fade_out_frames);
    if (g >= 1.0) continue;
    for (int c = 0; c < channels; ++c) {
      float& s = samples[static_cast<size_t>(f * channels + c)];
      s = static_cast<float>(s * g);
    }
  }
}

double SignalOps::soft_clip(double x) {
  // The curve meets 1 exactly at the clamp: 3 × 36 / 108.
  const double c = std::clamp(x, -3.0, 3.0);
  return c * (27.0 + c * c) / (27.0 + 9.0 * c * c);
}

void SignalOps::trim_tail(std::vector<float>& samples, double floor_db) {
  // A silent buffer has a floor of 0 and is emptied.
  const double floor = peak(samples) * db_to_gain(floor_db);
  size_t end = samples.size();
  while (end > 0 && std::fabs(samples[end - 1]) <= floor) --end;
  samples.resize(end);
}

}  // namespace velkor
