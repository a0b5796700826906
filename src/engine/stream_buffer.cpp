/*
 * Decodes a layer block by block into a ring that another thread reads. fill() decides how much is
 * wanted and handles the turn's end, and produce() writes one block of either sound or silence.
 * _cursor counts within the turn and goes back to 0 on a loop, while _written keeps growing.
 */
#include "engine/stream_buffer.h"

#include <algorithm>
#include <cstring>

namespace velkor::engine {

StreamBuffer::StreamBuffer(int64_t capacity_frames)
    : _capacity(std::max<int64_t>(2, capacity_frames)),
      _ring(static_cast<size_t>(_capacity) * 2, 0.0f),
      _scratch(static_cast<size_t>(OggStream::Decoder::BLOCK_FRAMES) * 2) {}

void StreamBuffer::reset(std::unique_ptr<OggStream::Decoder> decoder, int64_t layer_frames, int64_t suite_frames,
                         int64_t start) {
  _decoder = std::move(decoder);
  _suite_frames = std::max<int64_t>(1, suite_frames);
  _layer_frames = _decoder ? std::clamp<int64_t>(layer_frames, 0, _suite_frames) : 0;
  _cursor = std::clamp<int64_t>(start, 0, _suite_frames - 1);
  // A start beyond the layer needs no seek, as only silence is left in this turn. A failed seek
  // silences the layer instead of playing it from the wrong place.
  if (_decoder && _cursor < _layer_frames && !_decoder->seek(_cursor)) _layer_frames = 0;
  _written.store(0, std::memory_order_relaxed);
  _read.store(0, std::memory_order_relaxed);
  _end.store(NO_END, std::memory_order_release);
}

void StreamBuffer::fill(int64_t ahead, bool loop) {
  if (_end.load(std::memory_order_relaxed) != NO_END) return;
  int64_t written = _written.load(std::memory_order_relaxed);
  for (;;) {
    const int64_t read = _read.load(std::memory_order_acquire);
    // The smaller of the ring's free space and the distance to the target: capacity 4096, read
    // 1000, written 3000 and ahead 2500 leave min(2096, 500) = 500.
    const int64_t room = std::min(read + _capacity - written, read + ahead - written);
    if (room <= 0) return;
    if (_cursor >= _suite_frames) {
      if (!loop) {
        _end.store(written, std::memory_order_release);
        return;
      }
      _cursor = 0;
      if (_decoder && _layer_frames > 0 && !_decoder->seek(0)) _layer_frames = 0;
    }
    const int64_t made = produce(room);
    written += made;
    // Published after the samples are in the ring, so a reader that sees the new count also sees
    // them. When produce() made 0, the next pass writes silence.
    _written.store(written, std::memory_order_release);
  }
}

int64_t StreamBuffer::produce(int64_t frames) {
  const int64_t written = _written.load(std::memory_order_relaxed);
  int64_t count = std::min(frames, OggStream::Decoder::BLOCK_FRAMES);
  const bool decoding = _cursor < _layer_frames;
  // A block stops at the layer's end, so it never mixes sound and silence: at frame 250 of 300, at
  // most 50 are decoded.
  count = std::min(count, (decoding ? _layer_frames : _suite_frames) - _cursor);
  if (decoding) {
    const int64_t got = _decoder->read(_scratch.data(), count);
    // A stream shorter than it claimed: the rest of its turn is silence.
    if (got <= 0) {
      _layer_frames = _cursor;
      return 0;
    }
    count = got;
  } else {
    std::fill(_scratch.begin(), _scratch.begin() + count * 2, 0.0f);
  }
  for (int64_t f = 0; f < count; ++f) {
    float* slot = _ring.data() + static_cast<size_t>((written + f) % _capacity) * 2;
    slot[0] = _scratch[static_cast<size_t>(f * 2)];
    slot[1] = _scratch[static_cast<size_t>(f * 2 + 1)];
  }
  _cursor += count;
  return count;
}

}  // namespace velkor::engine
