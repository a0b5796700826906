#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velkor::engine {

// A 64-bit hash built up value by value, for telling whether what the canvas
// drew is the same as before: equal inputs in equal order give equal hashes,
// and a change of any one of them almost surely a different one. Bytes are
// taken eight at a time, so hashing a list of triangles stays cheap.
class SignatureHash {
 public:
  void mix(uint64_t value) {
    _hash = (_hash ^ value) * MULTIPLIER;
    _hash ^= _hash >> 29;
  }

  void mix_bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + i, sizeof word);
      mix(word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    mix(tail ^ (static_cast<uint64_t>(size) << 56));
  }

  uint64_t value() const { return _hash; }

 private:
  static constexpr uint64_t MULTIPLIER = 0x9e3779b97f4a7c15ULL;
  uint64_t _hash = 0xcbf29ce484222325ULL;
};

}  // namespace velkor::engine
