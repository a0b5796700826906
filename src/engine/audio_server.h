#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/value.h"
#include "engine/audio_bus.h"
#include "engine/audio_device.h"
#include "engine/audio_player.h"
#include "engine/wav_sample.h"

namespace velkor::engine {

// Our mixer: named buses in a tree under "Master", and players bound to
// them, rendered into one device. The device's thread (or, on the null
// device, the main thread as frames pass) calls render(); everything else is
// the main thread's, which changes mixer state only under the device's lock,
// in short sections. Call update() once per frame.
class AudioServer : public AudioRenderer {
 public:
  static constexpr int MAX_BLOCK = 512;  // frames mixed (and ramped) at a time
  static constexpr int MAX_BUSES = 32;
  static constexpr int MAX_PLAYERS = 96;
  static constexpr const char* MASTER = "Master";

  // Opens `device` at once; a device that fails to open is replaced by a
  // null device at its rate, so the game plays on silently.
  explicit AudioServer(std::unique_ptr<AudioDevice> device);
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;
  ~AudioServer() override;

  AudioDevice& device() const { return *_device; }
  int sample_rate() const { return _device->sample_rate(); }
  // Whether the device that opened is the one asked for.
  Error open_result() const { return _open_result; }

  // ---- buses
  AudioBus& master() const { return *_buses.front(); }
  // Null when there is no bus of that name.
  AudioBus* bus(std::string_view name) const;
  int bus_count() const { return static_cast<int>(_buses.size()); }
  AudioBus& bus_at(int index) const { return *_buses[static_cast<size_t>(index)]; }
  // Makes a bus sending to `send`, or answers the existing bus of that name
  // unchanged. Null when `send` is unknown, the name is empty or the server
  // holds MAX_BUSES already.
  AudioBus* add_bus(std::string_view name, std::string_view send = MASTER);

  // ---- players (they live as long as the server)
  // Null once MAX_PLAYERS exist. An unknown bus routes to the master.
  AudioPlayer* create_player(std::string_view bus = MASTER);
  int player_count() const { return static_cast<int>(_players.size()); }
  AudioPlayer& player_at(int index) const { return *_players[static_cast<size_t>(index)]; }
  int playing_count() const;

  // Decodes a sample from memory at this device's rate.
  WavSample::Loaded load_sample(std::span<const uint8_t> bytes) const {
    return WavSample::decode(bytes, sample_rate());
  }

  // ---- frames
  // The main thread's per-frame step: streams decoded ahead, and on the null
  // device `seconds` of sound rendered so that positions move on.
  void update(double seconds);
  // Direct rendering for checks of the sound itself (with the null device):
  // refills and mixes `frames` now and answers them, interleaved stereo.
  std::vector<float> render_frames(int frames);

  // ---- AudioRenderer
  void render(float* out, int frames) override;
  void refill() override;

  // Values that callers attach to the server (a flag that the limiter is in
  // place, say).
  void set_meta(std::string_view key, Value value);
  Value get_meta(std::string_view key, const Value& fallback = Value()) const;
  bool has_meta(std::string_view key) const;

 private:
  friend class AudioBus;

  // Children before the buses they send to; under the lock.
  void order_buses();
  void render_block(float* out, int frames);

  std::unique_ptr<AudioDevice> _device;
  Error _open_result = Error::ok;
  std::vector<std::unique_ptr<AudioBus>> _buses;
  std::vector<std::unique_ptr<AudioPlayer>> _players;
  std::vector<int> _order;  // mixer: bus indices, every bus before its send
  std::map<std::string, Value, std::less<>> _meta;
};

}  // namespace velkor::engine
