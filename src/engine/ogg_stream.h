#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/error.h"

namespace velkor::engine {

class SndfileMemory;

// A long sound (music, ambience) kept encoded in memory and decoded a little
// ahead of playback: Ogg Vorbis, or any other format libsndfile reads. The
// object is immutable and shared; each playback opens its own decoder.
class OggStream {
 public:
  struct Loaded {
    Error error = Error::ok;
    std::shared_ptr<const OggStream> stream;
  };

  // One playback's reader: stereo float frames at the stream's own rate.
  // Main thread only.
  class Decoder {
   public:
    static constexpr int64_t BLOCK_FRAMES = 2048;

    explicit Decoder(std::shared_ptr<const std::vector<uint8_t>> bytes);
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder();

    // Reads up to `frames` (at most BLOCK_FRAMES) stereo frames into `out`;
    // answers how many came, 0 at the end or on a decoding fault.
    int64_t read(float* out, int64_t frames);
    bool seek(int64_t frame);

   private:
    std::unique_ptr<SndfileMemory> _file;
    std::vector<float> _block;  // the file's own channel layout
  };

  // Checks that the bytes decode and reads the stream's length and rate;
  // `invalid_data` when they do not.
  static Loaded from_bytes(std::vector<uint8_t> bytes);

  int sample_rate() const { return _rate; }
  int channels() const { return _channels; }
  int64_t frames() const { return _frames; }
  double length_seconds() const { return static_cast<double>(_frames) / _rate; }
  std::unique_ptr<Decoder> open_decoder() const { return std::make_unique<Decoder>(_bytes); }

 private:
  OggStream(std::shared_ptr<const std::vector<uint8_t>> bytes, int rate, int channels, int64_t frames)
      : _bytes(std::move(bytes)), _rate(rate), _channels(channels), _frames(frames) {}

  std::shared_ptr<const std::vector<uint8_t>> _bytes;
  int _rate;
  int _channels;
  int64_t _frames;
};

}  // namespace velkor::engine
