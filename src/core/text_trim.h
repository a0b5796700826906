#pragma once

#include <string_view>

namespace velkor {

// Cuts blanks off both ends of a text. Only the ASCII bytes listed in `blanks`
// are cut, so a UTF-8 sequence is never split and inner spacing stays as typed.
class TextTrim {
 public:
  static constexpr std::string_view WHITESPACE = " \t\r\n";

  // The part of `text` between its first and last byte outside `blanks`; an
  // empty view when every byte is a blank. It points into `text`.
  static std::string_view edges(std::string_view text, std::string_view blanks = WHITESPACE);
};

}  // namespace velkor
