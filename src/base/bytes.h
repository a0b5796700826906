#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velkor {

// Owned binary data: digests, encoded values, compressed blobs.
using Bytes = std::vector<uint8_t>;

// The bytes of a text, for functions that take binary input.
inline std::span<const uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace velkor
