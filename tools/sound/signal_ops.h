#pragma once

#include <span>
#include <vector>

namespace velkor {

// The generator's one sample rate and the finishing steps every output goes
// through: peaks, gain, fades and the soft limiter.
class SignalOps {
 public:
  static constexpr int RATE = 44100;

  static double peak(std::span<const float> samples);
  static void scale(std::span<float> samples, double gain);
  // Scales so that the largest sample sits at `peak_db` dBFS (silence stays).
  static void normalize(std::span<float> samples, double peak_db);
  // Linear fades over the first and last frames of interleaved `channels`.
  static void fade_edges(std::span<float> samples, int channels, int fade_in_frames, int fade_out_frames);
  // A smooth saturating curve, odd and monotonic, 1 at ±3 and flat beyond.
  static double soft_clip(double x);
  // Drops the tail after the last sample louder than `floor_db` below the peak.
  static void trim_tail(std::vector<float>& samples, double floor_db);
  static double db_to_gain(double db);
};

}  // namespace velkor
