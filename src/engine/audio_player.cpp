/*
 * Adds one sound source, a sample or a suite of ring-buffered stream layers, to a bus's block of
 * stereo frames. Control calls swap sources and targets under the device's lock, refill() decodes
 * ahead into the rings, and the mixing methods read from them. _playing is the gate between the
 * two sides: play() sets it last, and mix() leaves at once while it is false. A source has to be
 * set before play(), which otherwise does nothing.
 */
#include "engine/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_bus.h"
#include "engine/audio_server.h"

namespace velkor::engine {

AudioPlayer::AudioPlayer(AudioServer& server, int bus_index, std::string bus_name)
    : _server(server), _bus_name(std::move(bus_name)), _bus_index(bus_index) {
  _layer_gain.fill(1.0);
  _layer_target.fill(1.0);
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::set_sample(std::shared_ptr<const WavSample> sample) {
  // Declared outside the lock's scope so that they outlive it: freeing a large sample under the
  // lock could hold up the mixing thread.
  std::shared_ptr<const WavSample> old_sample;
  std::shared_ptr<const SyncedStream> old_suite;
  std::array<std::unique_ptr<StreamBuffer>, SyncedStream::MAX_LAYERS> old_layers;
  {
    AudioLock lock(_server.device());
    stop_locked();
    old_sample = std::exchange(_sample, std::move(sample));
    old_suite = std::exchange(_suite, nullptr);
    old_layers = std::exchange(_layers, {});
    _layer_count = 0;
    _position = 0.0;
  }
  // The old sound is let go here, outside the lock.
}

void AudioPlayer::set_stream(std::shared_ptr<const OggStream> stream) {
  if (!stream) return clear();
  auto suite = std::make_shared<SyncedStream>();
  // Wrapping the stream as a one-layer suite leaves a single streaming path through play(),
  // refill() and mixing.
  suite->add_layer(std::move(stream));
  set_synced_stream(std::move(suite));
}

void AudioPlayer::set_synced_stream(std::shared_ptr<const SyncedStream> suite) {
  if (!suite) return clear();
  std::array<std::unique_ptr<StreamBuffer>, SyncedStream::MAX_LAYERS> layers;
  // At 48000 Hz this gives 72000 frames, half a second more than the 48000 that are kept decoded
  // ahead. A rate of 0 is raised to 1, so the capacity never falls below 2.
  const auto capacity = static_cast<int64_t>(std::ceil(STREAM_RING_SECONDS * std::max(1, suite->sample_rate())));
  for (int i = 0; i < suite->layer_count(); ++i) layers[static_cast<size_t>(i)] = std::make_unique<StreamBuffer>(capacity);
  std::shared_ptr<const WavSample> old_sample;
  std::shared_ptr<const SyncedStream> old_suite;
  {
    AudioLock lock(_server.device());
    stop_locked();
    old_sample = std::exchange(_sample, nullptr);
    // Copied rather than moved, because the lines below still read `suite`.
    old_suite = std::exchange(_suite, suite);
    // The old rings land in the local `layers` and are destroyed after the lock is released.
    std::swap(_layers, layers);
    _layer_count = suite->layer_count();
    for (int i = 0; i < _layer_count; ++i) {
      const auto index = static_cast<size_t>(i);
      _layer_db[index] = suite->layer_volume_db(i);
      // Gain and target start equal, so a new stream does not ramp up from the previous one's
      // layer volumes. Volumes set earlier for these layers are replaced by the suite's own.
      _layer_target[index] = _layer_gain[index] = AudioBus::db_to_linear(_layer_db[index]);
    }
    _position = 0.0;
  }
}

void AudioPlayer::clear() { set_sample(nullptr); }

int AudioPlayer::source_rate() const {
  // The setters empty one source when they fill the other, so at most one is held and this order
  // decides nothing.
  if (_sample) return _sample->sample_rate();
  return _suite ? _suite->sample_rate() : 0;
}

int64_t AudioPlayer::source_frames() const {
  if (_sample) return _sample->frames();
  return _suite ? _suite->frames() : 0;
}

double AudioPlayer::length_seconds() const {
  const int rate = source_rate();
  // Pitch is not counted: 96000 frames at 48000 Hz are 2 seconds at any pitch.
  return rate > 0 ? static_cast<double>(source_frames()) / rate : 0.0;
}

bool AudioPlayer::set_bus(std::string_view bus) {
  AudioBus* found = _server.bus(bus);
  AudioBus& target = found != nullptr ? *found : _server.master();
  AudioLock lock(_server.device());
  // After a miss the name stored is the master's, not the one asked for, so that it agrees with
  // the index mix output goes to.
  _bus_name = target.name();
  _bus_index = target._index;
  return found != nullptr;
}

void AudioPlayer::set_volume_db(double db) {
  // A NaN would pass through the gain into every sample this player adds to the bus.
  if (std::isnan(db)) return;
  AudioLock lock(_server.device());
  _volume_db = db;
  // Only the target moves here. mix() slides _gain to it over the next block, which avoids a
  // click; a stopped player takes it over whole in play().
  _target = AudioBus::db_to_linear(db);
}

void AudioPlayer::set_layer_volume_db(int index, double db) {
  // The bound is the array's size, not _layer_count, so a value for a layer the suite lacks is
  // stored but not mixed.
  if (index < 0 || index >= SyncedStream::MAX_LAYERS || std::isnan(db)) return;
  AudioLock lock(_server.device());
  _layer_db[static_cast<size_t>(index)] = db;
  _layer_target[static_cast<size_t>(index)] = AudioBus::db_to_linear(db);
}

double AudioPlayer::layer_volume_db(int index) const {
  return index >= 0 && index < SyncedStream::MAX_LAYERS ? _layer_db[static_cast<size_t>(index)] : 0.0;
}

void AudioPlayer::set_pitch_scale(double pitch) {
  // std::clamp would hand a NaN through, and it would then spoil the step and the position.
  if (std::isnan(pitch)) return;
  AudioLock lock(_server.device());
  _pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
  const int rate = source_rate();
  // Pitch 2 with a 44100 Hz source on a 48000 Hz device gives 2 * 44100 / 48000 = 1.8375 source
  // frames per output frame. Without a source the step waits for play().
  if (rate > 0) _step = _pitch * rate / _server.sample_rate();
}

void AudioPlayer::set_loop(bool loop) { _loop.store(loop); }

void AudioPlayer::play(double from_seconds) {
  const int rate = source_rate();
  const int64_t frames = source_frames();
  if (rate <= 0 || frames <= 0) return;
  {
    AudioLock lock(_server.device());
    // The player has to be stopped before its rings are reset below, since the lock is not held
    // while they are decoded.
    stop_locked();
  }
  const double wanted = std::isfinite(from_seconds) ? from_seconds * rate : 0.0;
  // A start past the end lands on the last frame: 10 s into 96000 frames at 48000 Hz asks for
  // 480000 and gets 95999. Negative starts become 0.
  const double start = std::clamp(wanted, 0.0, static_cast<double>(frames - 1));
  if (_suite) {
    // Decoded before the player is marked as playing: the mixer does not
    // look at a stopped player's layers.
    for (int i = 0; i < _layer_count; ++i) {
      const auto& layer = _suite->layer(i);
      StreamBuffer& buffer = *_layers[static_cast<size_t>(i)];
      // An empty layer still gets its ring reset, with no decoder and a length of 0, so the mixer
      // can walk all layers alike.
      buffer.reset(layer ? layer->open_decoder() : nullptr, layer ? layer->frames() : 0, frames,
                   static_cast<int64_t>(start));
      buffer.fill(static_cast<int64_t>(STREAM_AHEAD_SECONDS * rate), _loop.load());
    }
  }
  AudioLock lock(_server.device());
  // The rings begin at a whole frame, so a stream drops the fraction; a sample keeps it and
  // interpolates from there.
  _position = _suite ? std::floor(start) : start;
  // Ring frames count from 0 at each play(), wherever in the source playback starts.
  _ring_position = 0.0;
  _step = _pitch * rate / _server.sample_rate();
  // Volume changes made while stopped apply at once, without a ramp on the first block.
  _gain = _target;
  _layer_gain = _layer_target;
  // Stored last with release order, paired with the acquire load in mix(), so a reader that sees
  // true also sees the state written above.
  _playing.store(true, std::memory_order_release);
}

void AudioPlayer::stop() {
  AudioLock lock(_server.device());
  stop_locked();
}

// Leaves _position alone, so playback_position() still answers where the sound stopped.
void AudioPlayer::stop_locked() { _playing.store(false, std::memory_order_release); }

double AudioPlayer::playback_position() const {
  const int rate = source_rate();
  if (rate <= 0) return 0.0;
  AudioLock lock(_server.device());
  return _position / rate;
}

void AudioPlayer::refill() {
  // Takes no device lock here, so decoding does not make the mixing thread wait for it.
  if (!_suite || !is_playing()) return;
  const auto ahead = static_cast<int64_t>(STREAM_AHEAD_SECONDS * _suite->sample_rate());
  const bool loop = _loop.load();
  for (int i = 0; i < _layer_count; ++i) _layers[static_cast<size_t>(i)]->fill(ahead, loop);
}

void AudioPlayer::mix(float* out, int frames) {
  if (frames <= 0 || !_playing.load(std::memory_order_acquire)) return;
  const double g0 = _gain;
  // The ramp reaches the target on the block's last frame: from 1 to 0 over 512 frames, the first
  // frame gets 511/512 and the last 0. The check above keeps `frames` from being 0 here.
  const double slope = (_target - g0) / frames;
  if (_sample) mix_sample(out, frames, g0, slope);
  else if (_suite) mix_stream(out, frames, g0, slope);
  // Set exactly rather than summed up, so rounding errors do not build up from block to block.
  _gain = _target;
  _layer_gain = _layer_target;
}

void AudioPlayer::mix_sample(float* out, int frames, double g0, double slope) {
  const float* data = _sample->data();
  const int64_t count = _sample->frames();
  const bool loop = _loop.load(std::memory_order_relaxed);
  double pos = _position;
  for (int f = 0; f < frames; ++f) {
    if (pos >= static_cast<double>(count)) {
      if (!loop) break;
      // fmod rather than one subtraction, as a large step can pass a short loop more than once:
      // with 3 frames, position 10 becomes 1.
      pos = std::fmod(pos, static_cast<double>(count));
    }
    const auto i = static_cast<int64_t>(pos);
    const double t = pos - static_cast<double>(i);
    // Across the seam a loop reads on from its first frame; the end of a
    // one-shot fades into silence.
    const int64_t j = i + 1 < count ? i + 1 : (loop ? 0 : -1);
    const double g = g0 + slope * (f + 1);
    for (int c = 0; c < 2; ++c) {
      const double a = data[i * 2 + c];
      const double b = j >= 0 ? data[j * 2 + c] : 0.0;
      // Position 10.25 takes three quarters of frame 10 and one quarter of frame 11. The result is
      // added, because other players share the bus buffer.
      out[f * 2 + c] += static_cast<float>(g * (a + (b - a) * t));
    }
    pos += _step;
  }
  // Checked again after the loop so that a one-shot ending exactly on the block's edge stops now,
  // not a block later.
  if (pos >= static_cast<double>(count)) {
    if (loop) pos = std::fmod(pos, static_cast<double>(count));
    else _playing.store(false, std::memory_order_release);
  }
  // A step can overshoot the end; the reported position stays within the sample's length.
  _position = std::min(pos, static_cast<double>(count));
}

void AudioPlayer::mix_stream(float* out, int frames, double g0, double slope) {
  int64_t end = StreamBuffer::NO_END;
  int64_t available = StreamBuffer::NO_END;
  std::array<double, SyncedStream::MAX_LAYERS> layer_slope{};
  for (int l = 0; l < _layer_count; ++l) {
    const auto index = static_cast<size_t>(l);
    const StreamBuffer& buffer = *_layers[index];
    // The smallest end and the smallest decoded count over all layers apply to every layer, so one
    // that lags holds the others back and they stay in step.
    end = std::min(end, buffer.end());
    available = std::min(available, buffer.written());
    layer_slope[index] = (_layer_target[index] - _layer_gain[index]) / frames;
  }
  const auto suite_frames = static_cast<double>(_suite->frames());
  double ring = _ring_position;
  double pos = _position;
  for (int f = 0; f < frames; ++f) {
    const auto i = static_cast<int64_t>(ring);
    // The end is tested before the decoded count, so a finished stream stops instead of waiting
    // for frames that will not come.
    if (i >= end) {
      _playing.store(false, std::memory_order_release);
      break;
    }
    const bool last = i + 1 >= end;
    // Interpolation needs frame i + 1 too: with 1000 frames written, frame 999 waits unless it is
    // the last. Neither position advances, so playback resumes here with nothing skipped.
    if (!last && i + 1 >= available) break;  // not decoded yet: silence until the next refill
    const double t = ring - static_cast<double>(i);
    const double g = g0 + slope * (f + 1);
    double left = 0.0;
    double right = 0.0;
    for (int l = 0; l < _layer_count; ++l) {
      const auto index = static_cast<size_t>(l);
      const StreamBuffer& buffer = *_layers[index];
      const float* a = buffer.frame(i);
      const float* b = last ? nullptr : buffer.frame(i + 1);
      const double lg = _layer_gain[index] + layer_slope[index] * (f + 1);
      left += lg * (a[0] + ((b ? b[0] : 0.0) - a[0]) * t);
      right += lg * (a[1] + ((b ? b[1] : 0.0) - a[1]) * t);
    }
    out[f * 2] += static_cast<float>(g * left);
    out[f * 2 + 1] += static_cast<float>(g * right);
    ring += _step;
    pos += _step;
    // The ring position runs on through loops while this one wraps: started at 900 in a suite of
    // 1000, after 150 source frames the ring is at 150 and the position at 50.
    if (pos >= suite_frames) pos = _loop.load(std::memory_order_relaxed) ? pos - suite_frames : suite_frames;
  }
  if (static_cast<int64_t>(ring) >= end) _playing.store(false, std::memory_order_release);
  _ring_position = ring;
  _position = pos;
  // The next block begins reading at this whole frame, so it is the limit for what the rings may
  // give up.
  const auto done = static_cast<int64_t>(ring);
  for (int l = 0; l < _layer_count; ++l) _layers[static_cast<size_t>(l)]->release(done);
}

}  // namespace velkor::engine
