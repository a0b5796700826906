#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ogg_stream.h"
#include "engine/stream_buffer.h"
#include "engine/synced_stream.h"
#include "engine/wav_sample.h"

namespace velkor::engine {

class AudioServer;

// Plays one sample or one stream (plain or synchronised) into a bus, with a
// volume, a pitch by resampling (linear interpolation), a start position and
// a loop flag. Made by the server and kept by it. Controls run on the main
// thread and take the device's lock only for a moment; streams are decoded
// ahead on the main thread, in the server's refill.
class AudioPlayer {
 public:
  static constexpr double MIN_PITCH = 0.05;
  static constexpr double MAX_PITCH = 8.0;
  // How far a stream is decoded ahead, and the room its ring has.
  static constexpr double STREAM_AHEAD_SECONDS = 1.0;
  static constexpr double STREAM_RING_SECONDS = 1.5;

  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;
  ~AudioPlayer();

  // What to play (each stops the player first); null clears it.
  void set_sample(std::shared_ptr<const WavSample> sample);
  void set_stream(std::shared_ptr<const OggStream> stream);
  void set_synced_stream(std::shared_ptr<const SyncedStream> suite);
  void clear();
  bool has_sound() const { return _sample || _suite; }
  // Length of what it holds, in seconds of the source; 0 when empty.
  double length_seconds() const;

  // Unknown buses route to the master; answers whether the bus was found.
  bool set_bus(std::string_view bus);
  const std::string& bus() const { return _bus_name; }

  void set_volume_db(double db);
  double volume_db() const { return _volume_db; }
  // Layer `index` of a synchronised stream (ignored otherwise).
  void set_layer_volume_db(int index, double db);
  double layer_volume_db(int index) const;
  // Clamped to MIN_PITCH..MAX_PITCH: 2 plays an octave up in half the time.
  void set_pitch_scale(double pitch);
  double pitch_scale() const { return _pitch; }
  void set_loop(bool loop);
  bool loop() const { return _loop.load(); }

  // Starts from `from_seconds` into the source (clamped into it); a player
  // that plays restarts there.
  void play(double from_seconds = 0.0);
  void stop();
  bool is_playing() const { return _playing.load(std::memory_order_acquire); }
  // Seconds into the source: wraps at a loop, stays where it was on stop.
  double playback_position() const;

 private:
  friend class AudioServer;

  AudioPlayer(AudioServer& server, int bus_index, std::string bus_name);
  void stop_locked();
  // Main thread: decodes the playing stream's layers ahead.
  void refill();
  // Mixing thread, under the lock: adds `frames` into `out` (stereo).
  void mix(float* out, int frames);
  void mix_sample(float* out, int frames, double g0, double slope);
  void mix_stream(float* out, int frames, double g0, double slope);
  int source_rate() const;
  int64_t source_frames() const;

  AudioServer& _server;
  std::string _bus_name;
  double _volume_db = 0.0;
  double _pitch = 1.0;
  std::array<double, SyncedStream::MAX_LAYERS> _layer_db{};
  std::shared_ptr<const WavSample> _sample;
  std::shared_ptr<const SyncedStream> _suite;  // a plain stream is a suite of one layer
  std::array<std::unique_ptr<StreamBuffer>, SyncedStream::MAX_LAYERS> _layers;
  int _layer_count = 0;

  // Mixer state, changed under the lock.
  int _bus_index;
  std::atomic<bool> _playing{false};
  std::atomic<bool> _loop{false};
  double _gain = 1.0;
  double _target = 1.0;
  std::array<double, SyncedStream::MAX_LAYERS> _layer_gain{};
  std::array<double, SyncedStream::MAX_LAYERS> _layer_target{};
  double _step = 1.0;        // source frames per output frame
  double _position = 0.0;    // source frame (samples), suite frame (streams)
  double _ring_position = 0.0;  // streams: frame in the playback's numbering
};

}  // namespace velkor::engine
