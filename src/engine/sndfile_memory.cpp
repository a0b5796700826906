/*
 * Lets libsndfile decode from a byte vector by handing it callbacks that receive this object as
 * their user pointer. The callbacks move _offset in bytes, while read() and seek() work in decoded
 * frames. The handle keeps the object's address, so the object must stay in place until the
 * destructor closes it.
 */
#include "engine/sndfile_memory.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace velkor::engine {
namespace {

sf_count_t vio_length(void* self) { return static_cast<SndfileMemory*>(self)->length(); }
sf_count_t vio_seek(sf_count_t offset, int whence, void* self) {
  return static_cast<SndfileMemory*>(self)->io_seek(offset, whence);
}
sf_count_t vio_read(void* out, sf_count_t count, void* self) {
  return static_cast<SndfileMemory*>(self)->io_read(out, count);
}
// The handle is opened with SFM_READ, so writing takes no bytes.
sf_count_t vio_write(const void* /*data*/, sf_count_t /*count*/, void* /*self*/) { return 0; }
sf_count_t vio_tell(void* self) { return static_cast<SndfileMemory*>(self)->io_tell(); }

}  // namespace

SndfileMemory::SndfileMemory(std::shared_ptr<const std::vector<uint8_t>> bytes) : _bytes(std::move(bytes)) {
  if (!_bytes || _bytes->empty()) return;
  SF_VIRTUAL_IO io{vio_length, vio_seek, vio_read, vio_write, vio_tell};
  SF_INFO info{};
  _file = sf_open_virtual(&io, SFM_READ, &info, this);
  if (_file == nullptr) return;
  // A header without channels, rate or frames counts as not open; _info then keeps its zeros.
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 1) {
    sf_close(_file);
    _file = nullptr;
    return;
  }
  _info = {info.frames, info.samplerate, info.channels, info.format};
}

SndfileMemory::~SndfileMemory() {
  if (_file != nullptr) sf_close(_file);
}

int64_t SndfileMemory::read(float* out, int64_t frames) {
  if (_file == nullptr || frames <= 0) return 0;
  const sf_count_t got = sf_readf_float(_file, out, frames);
  return got > 0 ? got : 0;
}

bool SndfileMemory::seek(int64_t frame) {
  if (_file == nullptr) return false;
  // sf_seek answers -1 on failure, which never equals a valid frame.
  return sf_seek(_file, frame, SEEK_SET) == frame;
}

int64_t SndfileMemory::io_seek(int64_t offset, int whence) {
  int64_t target = offset;
  if (whence == SEEK_CUR) target = _offset + offset;
  if (whence == SEEK_END) target = length() + offset;
  // Keeping _offset within 0..length() gives io_read() a remainder that is never negative. With
  // 100 bytes, SEEK_END and -20 lands on 80.
  _offset = std::clamp<int64_t>(target, 0, length());
  return _offset;
}

int64_t SndfileMemory::io_read(void* out, int64_t count) {
  // Near the end the count is cut short: at offset 90 of 100, a request for 64 copies 10.
  const int64_t n = std::clamp<int64_t>(count, 0, length() - _offset);
  if (n > 0) std::memcpy(out, _bytes->data() + _offset, static_cast<size_t>(n));
  _offset += n;
  return n;
}

}  // namespace velkor::engine
