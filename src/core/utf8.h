#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velkor {

// Counting and cutting UTF-8 text by code points (names, tags, chat lines).
//
// Text from outside may be malformed. Every function here reads it the same
// way: a well-formed sequence (shortest form, no surrogates, at most U+10FFFF)
// is one code point, and every other byte is one code point of its own, which
// decode() turns into U+FFFD. Cuts fall only between such units, so a valid
// sequence is never split and no cut reaches outside the text.
class Utf8 {
 public:
  static constexpr char32_t REPLACEMENT = 0xFFFD;
  static constexpr size_t ALL = std::string::npos;

  // Number of code points.
  static size_t length(std::string_view text);
  // `count_cp` code points from code point `start_cp` (fewer at the end of the
  // text; empty when the start lies beyond it). Invalid bytes are kept as they are.
  static std::string substr(std::string_view text, size_t start_cp, size_t count_cp = ALL);
  // The first `max_cp` code points.
  static std::string truncate(std::string_view text, size_t max_cp);
  static bool is_valid(std::string_view text);

  // Code points of the text, U+FFFD for each invalid byte.
  static std::u32string decode(std::string_view text);
  // UTF-8 of the code points; a surrogate or a value beyond U+10FFFF is
  // written as U+FFFD.
  static std::string encode(std::u32string_view code_points);
  // Appends the UTF-8 of one code point, as encode() writes it.
  static void append(std::string& out, char32_t code_point);

  // One unit of the reading above: a code point and its bytes, or one invalid byte.
  struct Unit {
    char32_t code_point = REPLACEMENT;  // REPLACEMENT for an invalid byte
    size_t length = 1;                  // 1 to 4 bytes
    bool valid = false;
  };
  // The unit that starts at byte `offset`; an offset outside the text answers
  // an invalid unit of length 1, so a loop over the text always advances.
  static Unit unit_at(std::string_view text, size_t offset);

 private:
  static size_t _byte_offset(std::string_view text, size_t code_points);
};

}  // namespace velkor
