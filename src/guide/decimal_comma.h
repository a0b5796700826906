#pragma once

#include <cstdio>
#include <string>

namespace velkor {

// `value` with exactly `decimals` places and a decimal comma ("12,50",
// "50,0"), where the interface's figures keep their trailing zeros.
inline std::string decimal_comma(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  for (char& c : out) {
    if (c == '.') c = ',';
  }
  return out;
}

}  // namespace velkor
