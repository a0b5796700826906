#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "core/error.h"

namespace velkor {

// DEFLATE compression in the zlib format (header and Adler-32 check).
class Deflate {
 public:
  static constexpr int DEFAULT_LEVEL = 6;

  // `level` 0 (stored) to 9 (smallest); another level means the default.
  // Empty only if zlib fails to allocate; no valid stream is empty.
  static Bytes compress(std::span<const uint8_t> data, int level = DEFAULT_LEVEL);
  // Output over `max_output` bytes: too_large, found without ever holding more
  // than `max_output` bytes. Corrupt or truncated input, or bytes after the
  // end of the stream: invalid_data. `out` is changed only on success.
  static Error decompress(std::span<const uint8_t> data, size_t max_output, Bytes& out);
};

}  // namespace velkor
