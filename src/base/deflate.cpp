#include "base/deflate.h"

#include <algorithm>
#include <climits>
#include <new>

#include <zlib.h>

namespace velkor {

namespace {

// zlib counts in `unsigned int`: larger spans are fed in pieces.
constexpr size_t MAX_PIECE = UINT_MAX;

class InputFeed {
 public:
  explicit InputFeed(std::span<const uint8_t> data) : _data(data) {}

  // Gives the stream the next piece once it has used up the previous one.
  void refill(z_stream& stream) {
    if (stream.avail_in != 0 || _fed == _data.size()) return;
    const size_t piece = std::min(_data.size() - _fed, MAX_PIECE);
    stream.next_in = const_cast<Bytef*>(_data.data() + _fed);  // zlib never writes through it
    stream.avail_in = static_cast<uInt>(piece);
    _fed += piece;
  }

  bool all_fed() const { return _fed == _data.size(); }

 private:
  std::span<const uint8_t> _data;
  size_t _fed = 0;
};

// Ends the zlib stream however the function that opened it returns.
class InflateGuard {
 public:
  explicit InflateGuard(z_stream& stream) : _stream(stream) {}
  ~InflateGuard() { inflateEnd(&_stream); }
  InflateGuard(const InflateGuard&) = delete;
  InflateGuard& operator=(const InflateGuard&) = delete;

 private:
  z_stream& _stream;
};

class DeflateGuard {
 public:
  explicit DeflateGuard(z_stream& stream) : _stream(stream) {}
  ~DeflateGuard() { deflateEnd(&_stream); }
  DeflateGuard(const DeflateGuard&) = delete;
  DeflateGuard& operator=(const DeflateGuard&) = delete;

 private:
  z_stream& _stream;
};

// The next size of the output buffer: grows geometrically, never past the cap.
size_t grown_size(size_t current, size_t input_size, size_t max_output) {
  const size_t first = std::max<size_t>(4096, std::min(input_size, max_output / 4) * 4);
  const size_t wanted = current == 0 ? first : (current > max_output / 2 ? max_output : current * 2);
  return std::min(wanted, max_output);
}

Error inflate_all(z_stream& stream, std::span<const uint8_t> data, size_t max_output, Bytes& out) {
  InputFeed input(data);
  Bytes buffer;
  size_t produced = 0;
  uint8_t probe = 0;
  for (;;) {
    input.refill(stream);
    // Once the cap is reached, one more byte of room tells whether the stream
    // would go beyond it, without holding any more of it.
    const bool full = produced == buffer.size() && buffer.size() >= max_output;
    if (produced == buffer.size() && !full) buffer.resize(grown_size(buffer.size(), data.size(), max_output));
    uint8_t* target = full ? &probe : buffer.data() + produced;
    const size_t room = full ? 1 : std::min(buffer.size() - produced, MAX_PIECE);
    stream.next_out = target;
    stream.avail_out = static_cast<uInt>(room);

    const int status = inflate(&stream, Z_NO_FLUSH);
    const size_t written = room - stream.avail_out;
    if (full && written > 0) return Error::too_large;
    produced += written;

    if (status == Z_STREAM_END) break;
    if (status == Z_OK) continue;  // progress was made
    // No progress possible: only more input could help, and there is none left.
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && !input.all_fed()) continue;
    return Error::invalid_data;  // truncated, corrupt, or asks for a preset dictionary
  }
  if (stream.avail_in != 0 || !input.all_fed()) return Error::invalid_data;
  buffer.resize(produced);
  out = std::move(buffer);
  return Error::ok;
}

}  // namespace

Bytes Deflate::compress(std::span<const uint8_t> data, int level) {
  z_stream stream{};
  if (level < 0 || level > 9) level = DEFAULT_LEVEL;
  if (deflateInit(&stream, level) != Z_OK) return {};
  DeflateGuard guard(stream);
  InputFeed input(data);
  Bytes out;
  size_t produced = 0;
  for (;;) {
    input.refill(stream);
    if (produced == out.size()) {
      const size_t bound = deflateBound(&stream, static_cast<uLong>(std::min(data.size(), MAX_PIECE)));
      out.resize(out.empty() ? std::max<size_t>(bound, 64) : out.size() * 2);
    }
    const size_t room = std::min(out.size() - produced, MAX_PIECE);
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(room);
    const int flush = input.all_fed() ? Z_FINISH : Z_NO_FLUSH;
    const int status = ::deflate(&stream, flush);
    produced += room - stream.avail_out;
    if (status == Z_STREAM_END) break;
    if (status != Z_OK && status != Z_BUF_ERROR) return {};
  }
  out.resize(produced);
  return out;
}

Error Deflate::decompress(std::span<const uint8_t> data, size_t max_output, Bytes& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return Error::unavailable;
  InflateGuard guard(stream);
  try {
    return inflate_all(stream, data, max_output, out);
  } catch (const std::bad_alloc&) {
    return Error::too_large;
  }
}

}  // namespace velkor
