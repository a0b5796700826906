#pragma once

// A digest of texts and figures for golden tests: 64-bit FNV-1a over fields,
// each closed by a separator byte, so "ab","c" and "a","bc" differ. Reals are
// written with nine significant digits; absent optionals differ from empty ones.
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

class TextDigest {
 public:
  TextDigest& operator<<(std::string_view text) {
    for (const char c : text) mix(static_cast<unsigned char>(c));
    mix(0x1f);
    return *this;
  }
  TextDigest& operator<<(const char* text) { return *this << std::string_view(text); }
  TextDigest& operator<<(const std::string& text) { return *this << std::string_view(text); }
  TextDigest& operator<<(const std::optional<std::string>& text) {
    return text ? (*this << "+" << *text) : (*this << "-");
  }
  TextDigest& operator<<(double value) {
    std::array<char, 40> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.9g", value);
    return *this << std::string_view(buffer.data());
  }
  TextDigest& operator<<(int64_t value) { return *this << std::to_string(value); }
  std::string hex() const {
    std::array<char, 20> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%016llx", static_cast<unsigned long long>(_hash));
    return buffer.data();
  }

 private:
  void mix(unsigned char byte) {
    _hash ^= byte;
    _hash *= 0x100000001b3ULL;
  }
  uint64_t _hash = 0xcbf29ce484222325ULL;
};

}  // namespace velkor
