#pragma once

#include <string>
#include <string_view>

namespace velkor {

// `text` without the leading and trailing characters of `blanks`.
inline std::string trim_blanks(std::string_view text, std::string_view blanks = " \t\r\n") {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace velkor
