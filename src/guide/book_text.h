#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Small text and list helpers the guide's books share.
class BookText {
 public:
  BookText() = delete;

  // A printf-style line of the books' own patterns (short texts only).
  template <typename... Args>
  static std::string printed(const char* pattern, Args... args) {
    char text[320];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
  }

  static bool contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

}  // namespace velkor
