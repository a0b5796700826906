/*
 * Turns an encoded sound held in memory into stereo floats at the device's rate. decode() checks
 * the length, reads block by block, folds every frame to two channels and passes the result to
 * from_frames(), which resamples only when the rates differ. Failures come back as an error with a
 * null sample.
 */
#include "engine/wav_sample.h"

#include <algorithm>
#include <cmath>

#include "engine/sndfile_memory.h"

namespace velkor::engine {
namespace {

constexpr int64_t READ_FRAMES = 4096;

}  // namespace

WavSample::Loaded WavSample::decode(std::span<const uint8_t> bytes, int device_rate) {
  auto shared = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  SndfileMemory file(shared);
  if (!file.is_open() || device_rate < 1) return {Error::invalid_data, nullptr};
  const auto& info = file.info();
  // Tested before the reserve below, so a huge claimed length is refused before it can ask for
  // memory. At 44100 Hz the limit is 26,460,000 frames.
  if (info.frames > MAX_SECONDS * info.sample_rate) return {Error::too_large, nullptr};

  std::vector<float> stereo;
  stereo.reserve(static_cast<size_t>(info.frames) * 2);
  std::vector<float> block(static_cast<size_t>(READ_FRAMES * info.channels));
  // Read to the real end rather than trusting the header's count.
  for (int64_t got; (got = file.read(block.data(), READ_FRAMES)) > 0;) {
    for (int64_t f = 0; f < got; ++f) {
      const float* frame = block.data() + f * info.channels;
      stereo.push_back(frame[0]);
      stereo.push_back(info.channels > 1 ? frame[1] : frame[0]);
    }
    // The vector counts floats, two to a frame, hence the factor 2. Testing after each block keeps
    // the overshoot within one block even when the header understated the length.
    if (static_cast<int64_t>(stereo.size()) > 2 * MAX_SECONDS * info.sample_rate) return {Error::too_large, nullptr};
  }
  if (stereo.empty()) return {Error::invalid_data, nullptr};
  return {Error::ok, from_frames(stereo, info.sample_rate, device_rate)};
}

std::shared_ptr<const WavSample> WavSample::from_frames(std::span<const float> stereo, int source_rate,
                                                        int device_rate) {
  source_rate = std::max(1, source_rate);
  device_rate = std::max(1, device_rate);
  // Drops a trailing half frame: 7 floats become 6, or 3 whole frames.
  std::span<const float> whole = stereo.first(stereo.size() / 2 * 2);
  std::vector<float> data = source_rate == device_rate ? std::vector<float>(whole.begin(), whole.end())
                                                       : resample(whole, source_rate, device_rate);
  return std::shared_ptr<const WavSample>(new WavSample(std::move(data), device_rate));
}

std::vector<float> WavSample::resample(std::span<const float> stereo, int from_rate, int to_rate) {
  const int64_t in_frames = static_cast<int64_t>(stereo.size() / 2);
  if (in_frames == 0) return {};
  // 3 frames going from 22050 to 44100 Hz make 6. The lower bound of 1 keeps a very short sound
  // from rounding away to nothing.
  const auto out_frames =
      std::max<int64_t>(1, static_cast<int64_t>(std::llround(static_cast<double>(in_frames) * to_rate / from_rate)));
  const double step = static_cast<double>(from_rate) / to_rate;
  // Clamping repeats the first and last frames, so the neighbours i - 1, i + 1 and i + 2 can be
  // asked for at either end.
  const auto at = [&](int64_t i, int channel) {
    return stereo[static_cast<size_t>(std::clamp<int64_t>(i, 0, in_frames - 1) * 2 + channel)];
  };
  std::vector<float> out(static_cast<size_t>(out_frames) * 2);
  for (int64_t o = 0; o < out_frames; ++o) {
    // Computed from `o` each time rather than summed, so rounding errors do not pile up. With a
    // step of 0.5, o = 3 gives pos 1.5: i = 1, t = 0.5, and frames 0 to 3 are blended.
    const double pos = static_cast<double>(o) * step;
    const auto i = static_cast<int64_t>(std::floor(pos));
    const double t = pos - static_cast<double>(i);
    for (int c = 0; c < 2; ++c) {
      const double p0 = at(i - 1, c), p1 = at(i, c), p2 = at(i + 1, c), p3 = at(i + 2, c);
      // Catmull-Rom through p1..p2.
      const double value = p1 + 0.5 * t * (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 +
                                                          t * (3.0 * (p1 - p2) + p3 - p0)));
      out[static_cast<size_t>(o * 2 + c)] = static_cast<float>(value);
    }
  }
  return out;
}

}  // namespace velkor::engine
