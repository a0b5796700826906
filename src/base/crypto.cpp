/*
 * Wraps OpenSSL's digest, MAC and random calls and adds hexadecimal conversion. Text overloads
 * view their characters as bytes and forward to the span overloads, and the hexadecimal variants
 * pass the raw result through to_hex. Failures are handled by kind: a digest or MAC that cannot be
 * computed ends the process, a failed random draw comes back empty, and malformed hexadecimal text
 * returns an error.
 */
#include "base/crypto.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace velkor {

namespace {

// OpenSSL wants a valid pointer even for zero bytes.
const uint8_t* non_null(std::span<const uint8_t> data) {
  static const uint8_t empty = 0;
  return data.empty() ? &empty : data.data();
}

// Digest and MAC computations fail only when OpenSSL cannot allocate its
// context. A wrong digest would be silent corruption (it is written into files
// and compared against secrets), so that ends the process like a failed `new`.
[[noreturn]] void crypto_failure() { std::abort(); }

// The digit's value from 0 to 15, or -1 for any other character: 'b' and 'B' both give 1 + 10 =
// 11.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Crypto::Digest Crypto::sha256(std::span<const uint8_t> data) {
  Digest digest{};
  unsigned int length = 0;
  // A length other than DIGEST_SIZE counts as failure too, so a partly filled digest is never
  // returned.
  if (EVP_Digest(non_null(data), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != DIGEST_SIZE) {
    crypto_failure();
  }
  return digest;
}

Crypto::Digest Crypto::sha256(std::string_view text) { return sha256(as_bytes(text)); }

std::string Crypto::sha256_hex(std::span<const uint8_t> data) { return to_hex(sha256(data)); }

std::string Crypto::sha256_hex(std::string_view text) { return to_hex(sha256(text)); }

std::string Crypto::md5_hex(std::span<const uint8_t> data) {
  std::array<uint8_t, 16> digest{};
  unsigned int length = 0;
  if (EVP_Digest(non_null(data), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    crypto_failure();
  }
  return to_hex(digest);
}

std::string Crypto::md5_hex(std::string_view text) {
  return md5_hex(as_bytes(text));
}

Crypto::Digest Crypto::hmac_sha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
  Digest digest{};
  size_t length = 0;
  if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, non_null(key), key.size(), non_null(data),
                data.size(), digest.data(), digest.size(), &length) == nullptr ||
      length != DIGEST_SIZE) {
    crypto_failure();
  }
  return digest;
}

Crypto::Digest Crypto::hmac_sha256(std::string_view key, std::string_view text) {
  return hmac_sha256(as_bytes(key), as_bytes(text));
}

std::string Crypto::hmac_sha256_hex(std::span<const uint8_t> key, std::span<const uint8_t> data) {
  return to_hex(hmac_sha256(key, data));
}

std::string Crypto::hmac_sha256_hex(std::string_view key, std::string_view text) {
  return to_hex(hmac_sha256(key, text));
}

Bytes Crypto::random_bytes(size_t count) {
  Bytes bytes(count);
  size_t filled = 0;
  while (filled < count) {
    // RAND_bytes takes its count as an int, so a larger request is filled in pieces. If a later
    // piece fails, the earlier ones are dropped with it.
    const int chunk = static_cast<int>(std::min<size_t>(count - filled, INT_MAX));
    if (RAND_bytes(bytes.data() + filled, chunk) != 1) return {};
    filled += static_cast<size_t>(chunk);
  }
  return bytes;
}

std::string Crypto::random_hex(size_t count) {
  const Bytes bytes = random_bytes(count);
  // For a count of 0 the sizes match and the text is empty anyway, so only a non-zero count can
  // reveal a failure.
  if (bytes.size() != count) return {};
  return to_hex(bytes);
}

bool Crypto::constant_time_equal(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  // The common prefix is always compared in full, so the time taken tells the
  // lengths and nothing else.
  const size_t common = std::min(a.size(), b.size());
  // Computed before the sizes are looked at, so a length mismatch does not skip the comparison.
  // When one side is empty, zero bytes compare as equal and the size check alone decides.
  const bool prefix_equal = CRYPTO_memcmp(non_null(a), non_null(b), common) == 0;
  return prefix_equal && a.size() == b.size();
}

bool Crypto::constant_time_equal(std::string_view a, std::string_view b) {
  return constant_time_equal(as_bytes(a), as_bytes(b));
}

std::string Crypto::to_hex(std::span<const uint8_t> data) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text(data.size() * 2, '0');
  for (size_t i = 0; i < data.size(); ++i) {
    // High half first: 0x2f becomes '2', then 'f'.
    text[2 * i] = DIGITS[data[i] >> 4];
    text[2 * i + 1] = DIGITS[data[i] & 0x0f];
  }
  return text;
}

Error Crypto::from_hex(std::string_view text, Bytes& out) {
  if (text.size() % 2 != 0) return Error::invalid_data;
  Bytes bytes(text.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = hex_digit(text[2 * i]);
    const int low = hex_digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return Error::invalid_data;
    // 'a' and '3' give 10 << 4 | 3 = 163, which is 0xa3.
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  // Reached only once every pair has parsed, so a bad last digit cannot leave a half-written
  // result.
  out = std::move(bytes);
  return Error::ok;
}

}  // namespace velkor
