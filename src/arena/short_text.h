#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace velkor {

// A text of at most N bytes kept inside its owner, for the arena's per-frame
// records (floaters, cues) that are made and dropped while a duel plays and
// must not touch the heap. A longer text is cut at the last whole UTF-8
// character that fits.
template <std::size_t N>
class ShortText {
 public:
  static constexpr std::size_t CAPACITY = N;

  ShortText() = default;
  ShortText(std::string_view text) { assign(text); }  // NOLINT: reads as a text
  ShortText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  void assign(std::string_view text) {
    _size = 0;
    append(text);
  }
  ShortText& append(std::string_view text) {
    std::size_t size = std::min(text.size(), N - _size);
    // Never end inside a character: step back over continuation bytes.
    if (size < text.size()) {
      while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0U) == 0x80U) --size;
    }
    std::copy_n(text.data(), size, _bytes.data() + _size);
    _size += size;
    return *this;
  }
  void clear() { _size = 0; }

  bool empty() const { return _size == 0; }
  std::size_t size() const { return _size; }
  std::string_view view() const { return {_bytes.data(), _size}; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as a text

  friend bool operator==(const ShortText& text, std::string_view other) { return text.view() == other; }
  friend std::ostream& operator<<(std::ostream& out, const ShortText& text) { return out << text.view(); }

 private:
  std::array<char, N> _bytes{};
  std::size_t _size = 0;
};

}  // namespace velkor
