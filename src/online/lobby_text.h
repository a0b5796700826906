#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace velkor {

// The small text helpers the lobby's texts share: a printf pattern filled
// into a string, and a countdown in whole seconds.
class LobbyText {
 public:
  // The pattern filled in; longer results are cut at 511 bytes.
  template <class... Args>
  static std::string fill(const char* pattern, Args... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
  }
  // Seconds rounded up, never below 0.
  static int seconds_up(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int>(std::clamp(std::ceil(seconds), 0.0, 1.0e9));
  }
};

}  // namespace velkor
