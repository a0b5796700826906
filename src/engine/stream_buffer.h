#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/ogg_stream.h"

namespace velkor::engine {

// One layer of a playing stream, decoded ahead into a ring of stereo frames.
// The main thread is the only writer (fill), the mixing thread the only
// reader; they meet through two atomic counters, so neither waits. Frames
// are numbered from the start of the playback; a loop continues the numbers,
// so the ring runs seamlessly across the seam. Reset only while the player is
// stopped (the reader does not look then).
class StreamBuffer {
 public:
  static constexpr int64_t NO_END = std::numeric_limits<int64_t>::max();

  explicit StreamBuffer(int64_t capacity_frames);

  // Starts over at suite frame `start`. `decoder` may be null (a silent
  // layer); `layer_frames` is this layer's own length and `suite_frames` the
  // length of the turn (layer frames beyond its own are silence).
  void reset(std::unique_ptr<OggStream::Decoder> decoder, int64_t layer_frames, int64_t suite_frames, int64_t start);
  // Main thread: decodes until `ahead` frames are buffered past the reader
  // (or the ring is full). At the end of a turn it starts the next one when
  // `loop` is set, else marks the end.
  void fill(int64_t ahead, bool loop);

  // ---- the reader's side
  // Frames written so far (playback numbering).
  int64_t written() const { return _written.load(std::memory_order_acquire); }
  // The number one past the last frame, or NO_END while it is unknown.
  int64_t end() const { return _end.load(std::memory_order_acquire); }
  // Frame `index` (read() <= index < written()): its two samples.
  const float* frame(int64_t index) const {
    return _ring.data() + static_cast<size_t>(index % _capacity) * 2;
  }
  // Frames below `index` are no longer needed.
  void release(int64_t index) { _read.store(index, std::memory_order_release); }
  int64_t read() const { return _read.load(std::memory_order_acquire); }
  int64_t capacity() const { return _capacity; }

 private:
  // Writes up to `frames` frames of the current turn at the write position.
  int64_t produce(int64_t frames);

  int64_t _capacity;
  std::vector<float> _ring;
  std::unique_ptr<OggStream::Decoder> _decoder;
  int64_t _layer_frames = 0;
  int64_t _suite_frames = 0;
  int64_t _cursor = 0;  // suite frame of the next frame to write
  std::vector<float> _scratch;
  std::atomic<int64_t> _written{0};
  std::atomic<int64_t> _read{0};
  std::atomic<int64_t> _end{NO_END};
};

}  // namespace velkor::engine
