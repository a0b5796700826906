#include "engine/audio_bus.h"

#include "engine/audio_server.h"

namespace velkor::engine {

AudioBus::AudioBus(AudioServer& server, std::string name, int index, int max_block)
    : _server(server), _name(std::move(name)), _index(index), _buffer(static_cast<size_t>(max_block) * 2, 0.0f) {}

AudioBus::~AudioBus() = default;

void AudioBus::set_volume_db(double db) {
  if (std::isnan(db)) return;
  AudioLock lock(_server.device());
  _volume_db = db;
  _target = target_gain();
}

void AudioBus::set_mute(bool mute) {
  AudioLock lock(_server.device());
  _muted = mute;
  _target = target_gain();
}

bool AudioBus::set_send(std::string_view bus) {
  if (is_master()) return false;
  AudioBus* parent = _server.bus(bus);
  if (parent == nullptr || parent == this) return false;
  for (const AudioBus* up = parent; up != nullptr; up = up->is_master() ? nullptr : _server.bus(up->send())) {
    if (up == this) return false;
  }
  AudioLock lock(_server.device());
  _send = parent->name();
  _send_index = parent->_index;
  _server.order_buses();
  return true;
}

AudioEffect* AudioBus::add_effect(std::unique_ptr<AudioEffect> effect) {
  if (!effect) return nullptr;
  AudioEffect* raw = effect.get();
  AudioLock lock(_server.device());
  _effects.push_back(std::move(effect));
  return raw;
}

AudioEffect* AudioBus::effect(int index) const {
  return index >= 0 && index < effect_count() ? _effects[static_cast<size_t>(index)].get() : nullptr;
}

bool AudioBus::remove_effect(int index) {
  if (index < 0 || index >= effect_count()) return false;
  std::unique_ptr<AudioEffect> removed;
  {
    AudioLock lock(_server.device());
    removed = std::move(_effects[static_cast<size_t>(index)]);
    _effects.erase(_effects.begin() + index);
  }
  return true;  // freed here, outside the lock
}

void AudioBus::finish_block(int frames, int sample_rate) {
  float* data = _buffer.data();
  for (const auto& effect : _effects) effect->process(data, frames, sample_rate);
  const double from = _gain;
  const double to = _target;
  if (from == to && to == 1.0) return;
  const double slope = (to - from) / frames;
  for (int f = 0; f < frames; ++f) {
    const auto g = static_cast<float>(from + slope * (f + 1));
    data[f * 2] *= g;
    data[f * 2 + 1] *= g;
  }
  _gain = to;
}

}  // namespace velkor::engine
