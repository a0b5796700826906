#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/error.h"

namespace velkor::engine {

// A short sound decoded whole and converted to the device's format at load:
// interleaved stereo float at the device's rate. Immutable once made, shared
// by the players that play it.
class WavSample {
 public:
  struct Loaded {
    Error error = Error::ok;
    std::shared_ptr<const WavSample> sample;
  };

  // The longest sample taken, against headers that claim absurd lengths.
  static constexpr int64_t MAX_SECONDS = 600;

  // Decodes a sound file (WAV, or anything libsndfile reads) from memory and
  // resamples it to `device_rate`. Mono is copied to both sides; of more
  // channels the first two are kept. `invalid_data` when it does not decode.
  static Loaded decode(std::span<const uint8_t> bytes, int device_rate);
  // A sample from interleaved stereo frames at `source_rate`, converted to
  // `device_rate` (generated sounds, tests).
  static std::shared_ptr<const WavSample> from_frames(std::span<const float> stereo, int source_rate,
                                                      int device_rate);

  int frames() const { return static_cast<int>(_data.size() / 2); }
  int sample_rate() const { return _rate; }
  double length_seconds() const { return static_cast<double>(frames()) / _rate; }
  // Frame i's left sample is data()[2i], its right data()[2i + 1].
  const float* data() const { return _data.data(); }

 private:
  WavSample(std::vector<float> data, int rate) : _data(std::move(data)), _rate(rate) {}
  // 4-point cubic Hermite resampling of interleaved stereo.
  static std::vector<float> resample(std::span<const float> stereo, int from_rate, int to_rate);

  std::vector<float> _data;
  int _rate;
};

}  // namespace velkor::engine
