#include "server/checkpoint_file.h"

#include <algorithm>
#include <cstdint>

#include "base/bytes.h"
#include "base/crypto.h"
#include "base/file_io.h"
#include "base/value_codec.h"

namespace velkor {

namespace {

void put_u64(std::string& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t get_u64(std::string_view bytes) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

std::string CheckpointFile::begin_buffer(std::size_t payload_hint) {
  std::string buffer(HEADER_SIZE, '\0');
  buffer.reserve(framed_size(payload_hint));
  return buffer;
}

void CheckpointFile::seal(std::string& buffer) {
  const std::size_t length = buffer.size() - HEADER_SIZE;
  std::string header(MAGIC);
  put_u64(header, length);
  buffer.replace(0, HEADER_SIZE, header);
  const Crypto::Digest digest = Crypto::sha256(std::string_view(buffer).substr(HEADER_SIZE, length));
  buffer.append(reinterpret_cast<const char*>(digest.data()), digest.size());
}

std::string CheckpointFile::frame(std::string_view payload) {
  std::string out = begin_buffer(payload.size());
  out.append(payload);
  seal(out);
  return out;
}

bool CheckpointFile::unframe(std::string_view file, std::string_view& payload, std::string& why) {
  if (file.size() < HEADER_SIZE + DIGEST_SIZE) {
    why = "the file is too short to hold a checkpoint";
    return false;
  }
  if (file.substr(0, MAGIC.size()) != MAGIC) {
    why = "the file is not a server checkpoint (wrong mark)";
    return false;
  }
  const uint64_t length = get_u64(file.substr(MAGIC.size(), 8));
  if (length != file.size() - HEADER_SIZE - DIGEST_SIZE) {
    why = "the file's length does not match its frame (cut short or extended)";
    return false;
  }
  const std::string_view body = file.substr(HEADER_SIZE, static_cast<std::size_t>(length));
  const Crypto::Digest digest = Crypto::sha256(as_bytes(body));
  const std::string_view stored = file.substr(HEADER_SIZE + body.size(), DIGEST_SIZE);
  if (!Crypto::constant_time_equal(as_bytes(stored), std::span<const uint8_t>(digest.data(), digest.size()))) {
    why = "the file's digest does not match its content";
    return false;
  }
  payload = body;
  return true;
}

Error CheckpointFile::write(const std::filesystem::path& path, const Value& value, std::size_t cap) {
  const Bytes encoded = ValueCodec::encode(value);
  if (encoded.empty()) return Error::invalid_data;
  std::string buffer = begin_buffer(encoded.size());
  buffer.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  return write_buffer(path, buffer, cap);
}

Error CheckpointFile::write_buffer(const std::filesystem::path& path, std::string& buffer, std::size_t cap) {
  if (buffer.size() < HEADER_SIZE) return Error::invalid_data;
  // Refused before the disk is touched: the last good file stays in place.
  if (framed_size(buffer.size() - HEADER_SIZE) > std::min(cap, READ_CAP)) return Error::too_large;
  seal(buffer);
  return FileIO::write_atomic(path, buffer, FileIO::Access::owner_only);
}

Error CheckpointFile::read(const std::filesystem::path& path, Value& out, std::string& why) {
  std::string file;
  const Error read = FileIO::read(path, READ_CAP, file);
  if (read == Error::unavailable) return Error::unavailable;
  if (read == Error::too_large) {
    why = "the file is larger than " + std::to_string(READ_CAP) + " bytes";
    return Error::corrupt_file;
  }
  if (read != Error::ok) {
    why = "the file cannot be read";
    return Error::corrupt_file;
  }
  std::string_view payload;
  if (!unframe(file, payload, why)) return Error::corrupt_file;
  ValueCodec::BinaryLimits limits;
  limits.max_bytes = READ_CAP;
  limits.max_depth = MAX_DEPTH;
  Value value;
  if (ValueCodec::decode(as_bytes(payload), value, limits) != Error::ok) {
    why = "the checkpoint's content does not decode";
    return Error::corrupt_file;
  }
  if (!value.is_object()) {
    why = "the checkpoint's content is not a dictionary";
    return Error::corrupt_file;
  }
  out = std::move(value);
  return Error::ok;
}

}  // namespace velkor
