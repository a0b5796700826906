#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_effect.h"

namespace velkor::engine {

class AudioServer;

// A mixing channel: what its players and child buses send into it passes its
// effect chain, then its volume (and mute), then goes on to the bus it sends
// to; the master's result is the output. Buses are made by the server and
// live as long as it. Every setter takes the device's lock for a moment;
// changes of volume and mute are ramped over the next mixing block.
class AudioBus {
 public:
  // The level under which a volume counts as silence.
  static constexpr double SILENT_DB = -200.0;

  AudioBus(const AudioBus&) = delete;
  AudioBus& operator=(const AudioBus&) = delete;
  ~AudioBus();

  const std::string& name() const { return _name; }
  bool is_master() const { return _index == 0; }

  void set_volume_db(double db);
  double volume_db() const { return _volume_db; }
  void set_mute(bool mute);
  bool is_muted() const { return _muted; }

  // The bus this one sends to; empty for the master.
  const std::string& send() const { return _send; }
  // Re-routes this bus; false (and nothing changes) for the master, an
  // unknown bus, or a send that would make a loop.
  bool set_send(std::string_view bus);

  // Appends an effect to the chain and answers it (owned by the bus).
  AudioEffect* add_effect(std::unique_ptr<AudioEffect> effect);
  template <typename T, typename... A>
  T* add_new_effect(A&&... args) {
    return static_cast<T*>(add_effect(std::make_unique<T>(std::forward<A>(args)...)));
  }
  int effect_count() const { return static_cast<int>(_effects.size()); }
  AudioEffect* effect(int index) const;
  // The first effect of type T in the chain, or null.
  template <typename T>
  T* find_effect() const {
    for (const auto& e : _effects) {
      if (auto* found = dynamic_cast<T*>(e.get())) return found;
    }
    return nullptr;
  }
  bool remove_effect(int index);

  static double db_to_linear(double db) { return db <= SILENT_DB ? 0.0 : std::pow(10.0, db / 20.0); }
  static double linear_to_db(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : SILENT_DB; }

 private:
  friend class AudioServer;
  friend class AudioPlayer;

  AudioBus(AudioServer& server, std::string name, int index, int max_block);
  double target_gain() const { return _muted ? 0.0 : db_to_linear(_volume_db); }
  // Mixing thread: the chain and the ramped gain over `frames` of buffer().
  void finish_block(int frames, int sample_rate);
  float* buffer() { return _buffer.data(); }

  AudioServer& _server;
  std::string _name;
  std::string _send;
  int _index;
  double _volume_db = 0.0;
  bool _muted = false;
  std::vector<std::unique_ptr<AudioEffect>> _effects;
  // Mixer state, changed under the lock.
  int _send_index = -1;
  double _gain = 1.0;
  double _target = 1.0;
  std::vector<float> _buffer;
};

}  // namespace velkor::engine
