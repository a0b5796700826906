/*
 * Mixes each player into its bus and each bus into the one it sends to, until the master holds the
 * block that is clamped and written out. Players, sends and the mixing order refer to buses by
 * index into _buses, so a bus must keep its place there. Changes are prepared on the main thread
 * and published under the device's lock, while refill() keeps streams decoded ahead of render().
 */
#include "engine/audio_server.h"

#include <algorithm>
#include <cstring>

#include "engine/null_audio_device.h"

namespace velkor::engine {

AudioServer::AudioServer(std::unique_ptr<AudioDevice> device) : _device(std::move(device)) {
  if (!_device) _device = std::make_unique<NullAudioDevice>();
  // With the room reserved up front, later push_backs under the lock do not reallocate.
  _buses.reserve(MAX_BUSES);
  _players.reserve(MAX_PLAYERS);
  _order.reserve(MAX_BUSES);
  // The master and the order must exist before open(), since the device may ask for sound as soon
  // as it runs.
  _buses.push_back(std::unique_ptr<AudioBus>(new AudioBus(*this, MASTER, 0, MAX_BLOCK)));
  _order.push_back(0);
  _open_result = _device->open(*this);
  if (_open_result != Error::ok) {
    // The rate is read before the failed device is replaced, so samples are still decoded for the
    // rate asked for. _open_result keeps the first device's error.
    const int rate = _device->sample_rate();
    _device = std::make_unique<NullAudioDevice>(rate);
    _device->open(*this);
  }
}

// _device is declared before the buses and players and so is destroyed after them; without this
// close() the thread could outlive what it mixes.
AudioServer::~AudioServer() {
  // The mixing thread stops before anything it reads goes away.
  _device->close();
}

AudioBus* AudioServer::bus(std::string_view name) const {
  for (const auto& b : _buses) {
    if (b->name() == name) return b.get();
  }
  return nullptr;
}

AudioBus* AudioServer::add_bus(std::string_view name, std::string_view send) {
  // Tested first, so an existing bus is returned even when `send` names no bus.
  if (AudioBus* existing = bus(name)) return existing;
  AudioBus* parent = bus(send);
  if (name.empty() || parent == nullptr || bus_count() >= MAX_BUSES) return nullptr;
  // The count before insertion is the index the bus will have. It is allocated before the lock is
  // taken, to keep the locked section short.
  auto made = std::unique_ptr<AudioBus>(new AudioBus(*this, std::string(name), bus_count(), MAX_BLOCK));
  made->_send = parent->name();
  made->_send_index = parent->_index;
  AudioBus* raw = made.get();
  // Held over both steps, so the mixer does not see a new bus without its place in the order.
  AudioLock lock(*_device);
  _buses.push_back(std::move(made));
  order_buses();
  return raw;
}

void AudioServer::order_buses() {
  // Depth first from the master, then reversed: a bus comes after every bus
  // that sends to it. The vector's room was reserved: no allocation here.
  _order.clear();
  _order.push_back(0);
  // The vector is its own work queue, so its size is read afresh each pass. With 1 sending to 0
  // and 2 to 1 it grows to 0, 1, 2 and is reversed to 2, 1, 0.
  for (size_t next = 0; next < _order.size(); ++next) {
    for (const auto& b : _buses) {
      if (b->_send_index == _order[next]) _order.push_back(b->_index);
    }
  }
  std::reverse(_order.begin(), _order.end());
}

AudioPlayer* AudioServer::create_player(std::string_view bus_name) {
  if (player_count() >= MAX_PLAYERS) return nullptr;
  AudioBus* target = bus(bus_name);
  if (target == nullptr) target = &master();
  auto made = std::unique_ptr<AudioPlayer>(new AudioPlayer(*this, target->_index, target->name()));
  // The server keeps ownership; the pointer stays valid as the list grows, because the list holds
  // pointers, not players.
  AudioPlayer* raw = made.get();
  AudioLock lock(*_device);
  _players.push_back(std::move(made));
  return raw;
}

int AudioServer::playing_count() const {
  return static_cast<int>(std::count_if(_players.begin(), _players.end(), [](const auto& p) { return p->is_playing(); }));
}

void AudioServer::update(double seconds) {
  // Refilled first, so that sound rendered inside advance() finds its frames decoded.
  refill();
  _device->advance(seconds);
}

std::vector<float> AudioServer::render_frames(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
  for (int done = 0; done < frames; done += MAX_BLOCK) {
    const int block = std::min(MAX_BLOCK, frames - done);
    // Repeated for each block, or a long render would use up the decoded second and fall silent.
    // 1200 frames run as 512, 512 and 176.
    refill();
    AudioLock lock(*_device);
    render(out.data() + static_cast<size_t>(done) * 2, block);
  }
  return out;
}

void AudioServer::refill() {
  for (const auto& player : _players) player->refill();
}

void AudioServer::render(float* out, int frames) {
  for (int done = 0; done < frames; done += MAX_BLOCK) {
    // Bus buffers are made for MAX_BLOCK frames, so larger requests from a device have to be cut
    // up.
    render_block(out + static_cast<size_t>(done) * 2, std::min(MAX_BLOCK, frames - done));
  }
}

void AudioServer::render_block(float* out, int frames) {
  const auto samples = static_cast<size_t>(frames) * 2;
  // Players and child buses add to these buffers, so the last block's sound must go first.
  for (const auto& b : _buses) std::memset(b->buffer(), 0, samples * sizeof(float));
  for (const auto& player : _players) player->mix(_buses[static_cast<size_t>(player->_bus_index)]->buffer(), frames);
  const int rate = sample_rate();
  for (const int index : _order) {
    AudioBus& b = *_buses[static_cast<size_t>(index)];
    // Every sender came earlier in the order, so this bus's input is complete, and what is passed
    // on below is the finished result.
    b.finish_block(frames, rate);
    if (b._send_index < 0) continue;
    float* into = _buses[static_cast<size_t>(b._send_index)]->buffer();
    const float* from = b.buffer();
    for (size_t s = 0; s < samples; ++s) into[s] += from[s];
  }
  const float* mixed = master().buffer();
  // Summed buses can leave the range: 0.8 + 0.7 becomes 1.0. This overwrites `out` instead of
  // adding to it.
  for (size_t s = 0; s < samples; ++s) out[s] = std::clamp(mixed[s], -1.0f, 1.0f);
}

void AudioServer::set_meta(std::string_view key, Value value) {
  // The map compares with std::less<>, so a string is built only when a new key is inserted.
  auto it = _meta.find(key);
  if (it == _meta.end()) _meta.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

Value AudioServer::get_meta(std::string_view key, const Value& fallback) const {
  const auto it = _meta.find(key);
  return it == _meta.end() ? fallback : it->second;
}

bool AudioServer::has_meta(std::string_view key) const { return _meta.find(key) != _meta.end(); }

}  // namespace velkor::engine
