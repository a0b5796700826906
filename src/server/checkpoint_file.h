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
  // Every account and live table; far above any real server, yet bounded.
  static constexpr std::size_t READ_CAP = 512u * 1024 * 1024;
  static constexpr int MAX_DEPTH = 64;

  // The framed bytes of an encoded value.
  static std::string frame(std::string_view payload);
  // The payload of framed bytes; false with the reason when the frame is wrong.
  static bool unframe(std::string_view file, std::string_view& payload, std::string& why);

  // Encodes, frames and replaces the file (readable by its owner only: it
  // holds every account). invalid_data when the value cannot be encoded;
  // io_failed when any step of the replacement failed.
  static Error write(const std::filesystem::path& path, const Value& value);
  // unavailable: no file. corrupt_file: anything else that keeps the value
  // from being read back whole, `why` says what.
  static Error read(const std::filesystem::path& path, Value& out, std::string& why);
};

}  // namespace velkor
