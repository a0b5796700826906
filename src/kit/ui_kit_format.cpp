// The kit's number and time texts. Deliberately separate from the rules'
// text formatting: ordinary spaces between groups, halves rounded upward,
// the hyphen-minus on reals; callers compare against these exact texts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kit/ui_kit.h"

namespace velkor {

namespace {

constexpr std::string_view MINUS_SIGN = "\u2212";
// Past this many decimals a double has no digits left to show.
constexpr int MAX_DECIMALS = 17;

std::string printed(const char* format, double value, int precision) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
  if (length < 0) return "0";
  return std::string(buffer, static_cast<size_t>(std::min<int>(length, sizeof buffer - 1)));
}

// Drops trailing zeros of the fraction, then the point if nothing is left.
void trim_fraction(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

}  // namespace

std::string UiKit::fmt_int(long long value) {
  // The magnitude as unsigned, so the most negative value has one too.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  if (value < 0) out += MINUS_SIGN;
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out += digits.substr(0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ' ';
    out += digits.substr(i, 3);
  }
  return out;
}

std::string UiKit::fmt_float(double value, int decimals) {
  if (!std::isfinite(value)) return printed("%.*g", value, 6);
  if (decimals <= 0) {
    const double whole = std::round(value);  // halves away from zero
    return printed("%.*f", whole == 0.0 ? 0.0 : whole, 0);
  }
  decimals = std::min(decimals, MAX_DECIMALS);
  const double step = std::pow(10.0, -decimals);
  double snapped = std::floor(value / step + 0.5) * step;  // halves toward plus infinity
  if (snapped == 0.0) snapped = 0.0;                       // no "-0"
  // Printing at exactly `decimals` places drops the snapping's binary error.
  std::string text = printed("%.*f", snapped, decimals);
  trim_fraction(text);
  if (text == "-0") text = "0";
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::string UiKit::fmt_time(double seconds) {
  // Cut toward zero, never below 0; NaN counts as 0.
  const double whole = std::isnan(seconds) ? 0.0 : std::trunc(seconds);
  const auto total = static_cast<long long>(std::clamp(whole, 0.0, 9.0e15));
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", total / 60, total % 60);
  return buffer;
}

std::string UiKit::pct(double value, int decimals) { return fmt_float(value * 100.0, decimals) + "%"; }

}  // namespace velkor
