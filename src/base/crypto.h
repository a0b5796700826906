#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "core/error.h"

namespace velkor {

// SHA-256, MD5 fingerprints, HMAC-SHA256, secure random bytes and hexadecimal text.
// Every function takes binary input as a byte span, or a text as its UTF-8 bytes.
class Crypto {
 public:
  static constexpr size_t DIGEST_SIZE = 32;
  using Digest = std::array<uint8_t, DIGEST_SIZE>;

  static Digest sha256(std::span<const uint8_t> data);
  static Digest sha256(std::string_view text);
  // Lower-case hexadecimal, 64 characters.
  static std::string sha256_hex(std::span<const uint8_t> data);
  static std::string sha256_hex(std::string_view text);

  // MD5 as 32 lower-case hexadecimal characters. Only for fingerprints of
  // content (which source a baked file was made from), never for secrets.
  static std::string md5_hex(std::span<const uint8_t> data);
  static std::string md5_hex(std::string_view text);

  static Digest hmac_sha256(std::span<const uint8_t> key, std::span<const uint8_t> data);
  static Digest hmac_sha256(std::string_view key, std::string_view text);
  static std::string hmac_sha256_hex(std::span<const uint8_t> key, std::span<const uint8_t> data);
  static std::string hmac_sha256_hex(std::string_view key, std::string_view text);

  // `count` bytes from the system's secure generator. When it cannot deliver
  // (never seeded, failing device) the answer is empty: weaker randomness is
  // never substituted, so a caller that asked for a non-zero count must check.
  static Bytes random_bytes(size_t count);
  // 2 × `count` lower-case hexadecimal characters of secure random bytes; empty on failure.
  static std::string random_hex(size_t count);

  // Equality whose running time depends on the lengths only, never on the
  // content: for comparing secrets and digests. Different lengths are unequal.
  static bool constant_time_equal(std::span<const uint8_t> a, std::span<const uint8_t> b);
  static bool constant_time_equal(std::string_view a, std::string_view b);

  // Lower-case hexadecimal text of the bytes.
  static std::string to_hex(std::span<const uint8_t> data);
  // Reads hexadecimal text of either case. Odd length or a non-hexadecimal
  // character answers invalid_data and leaves `out` unchanged.
  static Error from_hex(std::string_view text, Bytes& out);
};

}  // namespace velkor
