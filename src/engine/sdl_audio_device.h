#pragma once

#include <cstdint>

#include "engine/audio_device.h"

namespace velkor::engine {

// The sound card through SDL: 48 kHz stereo float asked for, whatever rate
// the driver grants is used. SDL's audio thread calls the mixer, which is
// the only thing of ours that runs on it.
class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int WANTED_RATE = 48000;
  static constexpr int BUFFER_FRAMES = 1024;

  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override;

  // Initialises SDL's audio subsystem when needed and opens the default
  // output; `unavailable` when there is none.
  Error open(AudioRenderer& renderer) override;
  void close() override;
  bool is_open() const override { return _device != 0; }
  int sample_rate() const override { return _sample_rate; }
  bool is_audible() const override { return is_open(); }
  void lock() override;
  void unlock() override;
  // SDL pulls by itself.
  void advance(double /*seconds*/) override {}

  // Silences libasound's own error reports for the process (open does this
  // first); false when the library or its hook is missing.
  static bool quiet_alsa();

 private:
  static void callback(void* self, uint8_t* stream, int bytes);

  uint32_t _device = 0;
  int _sample_rate = WANTED_RATE;
  AudioRenderer* _renderer = nullptr;
  bool _started_subsystem = false;
};

}  // namespace velkor::engine
