#pragma once

#include <vector>

#include "engine/audio_device.h"

namespace velkor::engine {

// The device of the server and of tests: nothing is heard, but advance()
// renders the frames that pass (in blocks, on the main thread), so players
// move on, end and loop as they would on a sound card. A test may keep what
// was rendered.
class NullAudioDevice : public AudioDevice {
 public:
  static constexpr int BLOCK_FRAMES = 1024;

  explicit NullAudioDevice(int sample_rate = 48000);

  Error open(AudioRenderer& renderer) override;
  void close() override { _renderer = nullptr; }
  bool is_open() const override { return _renderer != nullptr; }
  int sample_rate() const override { return _sample_rate; }
  bool is_audible() const override { return false; }
  void lock() override {}
  void unlock() override {}
  // Renders round(seconds × rate) frames, carrying the fraction of a frame
  // into the next call.
  void advance(double seconds) override;

  // Keeps every rendered frame (interleaved stereo) until cleared.
  void set_capture(bool on) { _capture = on; }
  const std::vector<float>& captured() const { return _captured; }
  void clear_captured() { _captured.clear(); }
  long long frames_rendered() const { return _frames_rendered; }

 private:
  int _sample_rate;
  AudioRenderer* _renderer = nullptr;
  double _pending_frames = 0.0;
  long long _frames_rendered = 0;
  bool _capture = false;
  std::vector<float> _block;
  std::vector<float> _captured;
};

}  // namespace velkor::engine
