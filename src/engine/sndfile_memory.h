#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct sf_private_tag;

namespace velkor::engine {

// A sound file held in memory, opened through libsndfile's virtual I/O (no
// file is read). Each object is one open handle with its own read offset;
// the bytes are shared and outlive it.
class SndfileMemory {
 public:
  struct Info {
    int64_t frames = 0;
    int sample_rate = 0;
    int channels = 0;
    int format = 0;  // libsndfile's SF_FORMAT_* word
  };

  explicit SndfileMemory(std::shared_ptr<const std::vector<uint8_t>> bytes);
  SndfileMemory(const SndfileMemory&) = delete;
  SndfileMemory& operator=(const SndfileMemory&) = delete;
  ~SndfileMemory();

  // False when libsndfile cannot read the bytes as a sound.
  bool is_open() const { return _file != nullptr; }
  const Info& info() const { return _info; }
  // Reads up to `frames` frames of info().channels floats each; answers how
  // many came (0 at the end or on a decoding fault).
  int64_t read(float* out, int64_t frames);
  // Moves to `frame` from the start; false when the format refuses.
  bool seek(int64_t frame);

  // Callbacks of the virtual I/O, over this object.
  int64_t length() const { return static_cast<int64_t>(_bytes->size()); }
  int64_t io_seek(int64_t offset, int whence);
  int64_t io_read(void* out, int64_t count);
  int64_t io_tell() const { return _offset; }

 private:
  std::shared_ptr<const std::vector<uint8_t>> _bytes;
  int64_t _offset = 0;
  sf_private_tag* _file = nullptr;
  Info _info;
};

}  // namespace velkor::engine
