#pragma once

#include "core/error.h"

namespace velkor::engine {

// What a device pulls its sound from: the mixer.
class AudioRenderer {
 public:
  virtual ~AudioRenderer() = default;
  // Writes `frames` interleaved stereo float frames into `out`. Runs on the
  // device's thread under the device's lock: it must not allocate, block,
  // read files or log.
  virtual void render(float* out, int frames) = 0;
  // Main thread, outside the lock: decodes streams ahead so that render()
  // finds their samples ready.
  virtual void refill() = 0;
};

// Where the mixed sound goes. The SDL device pulls from its own thread; the
// null device renders (and drops) on the main thread as frames pass, so that
// positions advance with no sound card.
class AudioDevice {
 public:
  static constexpr int CHANNELS = 2;

  virtual ~AudioDevice() = default;
  // Starts pulling from `renderer` (not owned; it outlives the device's use).
  virtual Error open(AudioRenderer& renderer) = 0;
  virtual void close() = 0;
  virtual bool is_open() const = 0;
  virtual int sample_rate() const = 0;
  // Whether sound reaches a speaker.
  virtual bool is_audible() const = 0;
  // Serialises the main thread's changes with the mixing thread. Sections
  // under the lock must be short.
  virtual void lock() = 0;
  virtual void unlock() = 0;
  // The main thread's step of `seconds`; the null device renders that much.
  virtual void advance(double seconds) = 0;
};

// Holds a device's lock for one scope.
class AudioLock {
 public:
  explicit AudioLock(AudioDevice& device) : _device(device) { _device.lock(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
  ~AudioLock() { _device.unlock(); }

 private:
  AudioDevice& _device;
};

}  // namespace velkor::engine
