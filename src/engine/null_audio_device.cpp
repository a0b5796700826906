/*
 * Stands in for a sound card by turning elapsed time into rendered blocks. open() connects a
 * renderer, which is not owned, and each advance() then refills and renders as many whole frames
 * as have come due.
 */
#include "engine/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace velkor::engine {

NullAudioDevice::NullAudioDevice(int sample_rate)
    : _sample_rate(std::max(1, sample_rate)), _block(static_cast<size_t>(BLOCK_FRAMES) * CHANNELS) {}

Error NullAudioDevice::open(AudioRenderer& renderer) {
  _renderer = &renderer;
  // Only the carried fraction starts over; the frame count and captured samples remain.
  _pending_frames = 0.0;
  return Error::ok;
}

void NullAudioDevice::advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (_renderer == nullptr || !(seconds > 0.0)) return;
  _pending_frames += seconds * _sample_rate;
  // The small addition lets a sum that rounding left just under a whole frame, such as
  // 799.9999999, count as 800; the remainder can then dip below zero, hence the max below.
  auto frames = static_cast<long long>(std::floor(_pending_frames + 1e-6));
  _pending_frames = std::max(0.0, _pending_frames - static_cast<double>(frames));
  while (frames > 0) {
    // 2500 frames become blocks of 1024, 1024 and 452, with a refill before each.
    const int block = static_cast<int>(std::min<long long>(frames, BLOCK_FRAMES));
    _renderer->refill();
    _renderer->render(_block.data(), block);
    if (_capture) _captured.insert(_captured.end(), _block.begin(), _block.begin() + block * CHANNELS);
    frames -= block;
    _frames_rendered += block;
  }
}

}  // namespace velkor::engine
