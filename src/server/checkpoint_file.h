#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// The checkpoint file: one value in the binary encoding, inside an integrity
// frame, replaced atomically on every write.
//
//   offset 0       8 bytes   MAGIC
//   offset 8       8 bytes   N, the payload length, unsigned little-endian
//   offset 16      N bytes   the encoded value
//   offset 16 + N  32 bytes  SHA-256 of the payload
//
// A file that is shorter or longer than its frame says, or whose digest
// differs, is refused as a whole: a damaged checkpoint is never read as a
// smaller or an empty one.
class CheckpointFile {
 public:
  static constexpr std::string_view MAGIC = "VQTCKPT1";
  static constexpr std::size_t HEADER_SIZE = 16;
  static constexpr std::size_t DIGEST_SIZE = 32;
  // The largest file written and read, frame included. The frame's length is
  // 64 bits and the encoding's containers may hold 2^32 entries, so the
  // bound is the machine's: a file must fit in the address space twice over
  // (its bytes and the value decoded from them). Writing refuses anything
  // larger, so that no checkpoint is written that start-up would refuse.
  static constexpr std::size_t READ_CAP =
      sizeof(std::size_t) >= 8 ? static_cast<std::size_t>(16) << 30 : static_cast<std::size_t>(1) << 30;
  static constexpr int MAX_DEPTH = 64;

  // The framed bytes of an encoded value.
  static std::string frame(std::string_view payload);
  // The payload of framed bytes; false with the reason when the frame is wrong.
  static bool unframe(std::string_view file, std::string_view& payload, std::string& why);

  // Encodes, frames and replaces the file (readable by its owner only: it
  // holds every account). invalid_data when the value cannot be encoded;
  // too_large when the framed file would exceed `cap` (nothing is written);
  // io_failed when any step of the replacement failed.
  static Error write(const std::filesystem::path& path, const Value& value, std::size_t cap = READ_CAP);

  // The same for a payload encoded in place: `buffer` holds HEADER_SIZE
  // bytes of any content followed by the encoded value. The header and the
  // digest are filled in around it, so that a large state is not copied.
  static std::string begin_buffer(std::size_t payload_hint);
  static Error write_buffer(const std::filesystem::path& path, std::string& buffer, std::size_t cap = READ_CAP);
  // Fills in the header of such a buffer and appends the payload's digest:
  // the buffer then holds the file's bytes.
  static void seal(std::string& buffer);
  // The framed size of a payload of `payload_bytes`.
  static constexpr std::size_t framed_size(std::size_t payload_bytes) {
    return HEADER_SIZE + payload_bytes + DIGEST_SIZE;
  }
  // unavailable: no file. corrupt_file: anything else that keeps the value
  // from being read back whole, `why` says what.
  static Error read(const std::filesystem::path& path, Value& out, std::string& why);
};

}  // namespace velkor
