#include "core/text_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace velkor {

namespace {

// A non-negative decimal number: digits × 10^(point − size), that is `point`
// of the digits stand before the decimal comma (point may be negative or
// beyond the digits). The digits live in place: a double's shortest form has
// at most 17 of them, one more after a carry, and the texts of a duel's
// journal format thousands of numbers.
struct DecimalDigits {
  std::array<char, 24> digits{};
  int size = 0;
  int point = 0;
};

// The shortest decimal that reads back as |value| (value finite).
DecimalDigits shortest_decimal(double value) {
  std::array<char, 64> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
  DecimalDigits result;
  if (error != std::errc{}) return result;  // cannot happen with 64 bytes; shows as zero
  // "d.ddde±XX": the mantissa digits, then the exponent.
  const char* cursor = buffer.data();
  const int room = static_cast<int>(result.digits.size()) - 1;  // one kept for a carry
  for (; cursor != end && *cursor != 'e'; ++cursor) {
    if (*cursor != '.' && result.size < room) result.digits[static_cast<size_t>(result.size++)] = *cursor;
  }
  int exponent = 0;
  if (cursor != end) {
    ++cursor;
    if (cursor != end && *cursor == '+') ++cursor;
    std::from_chars(cursor, end, exponent);
  }
  result.point = exponent + 1;
  return result;
}

// Keeps `decimals` digits after the comma, rounding the dropped part with
// halves away from zero (the number is a magnitude, so "up" is away from zero).
void round_decimal(DecimalDigits& number, int decimals) {
  const int keep = number.point + decimals;
  if (keep >= number.size) return;
  if (keep < 0) {  // below half of the last kept place
    number.size = 0;
    return;
  }
  const bool round_up = number.digits[static_cast<size_t>(keep)] >= '5';
  number.size = keep;
  if (!round_up) return;
  for (int index = keep - 1; index >= 0; --index) {
    char& digit = number.digits[static_cast<size_t>(index)];
    if (digit != '9') {
      ++digit;
      return;
    }
    digit = '0';
  }
  // Carried past the first digit: a leading one.
  std::copy_backward(number.digits.begin(), number.digits.begin() + number.size,
                     number.digits.begin() + number.size + 1);
  number.digits[0] = '1';
  ++number.size;
  ++number.point;
}

bool is_zero(const DecimalDigits& number) {
  return std::all_of(number.digits.begin(), number.digits.begin() + number.size,
                     [](char digit) { return digit == '0'; });
}

// The digit at place `index` counted from the first digit; zeros outside.
char digit_at(const DecimalDigits& number, int index) {
  if (index < 0 || index >= number.size) return '0';
  return number.digits[static_cast<size_t>(index)];
}

// Rounds |value| to `decimals` places straight from the double when the
// rounding cannot depend on the shortest decimal's last digits, which is what
// most shown amounts are; false leaves it to the exact way. Below 2^31 once
// scaled, the product's own rounding and the shortest decimal's distance from
// the double each stay under 2^-22, so a scaled fraction further than
// HALF_MARGIN from a half rounds the same way for either.
bool round_directly(double magnitude, int decimals, DecimalDigits& number) {
  static constexpr std::array<double, 10> POWERS = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  constexpr double SCALED_LIMIT = 2147483648.0;
  constexpr double HALF_MARGIN = 1e-6;
  if (decimals >= static_cast<int>(POWERS.size())) return false;
  const double scaled = magnitude * POWERS[static_cast<size_t>(decimals)];
  if (!(scaled < SCALED_LIMIT)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) <= HALF_MARGIN) return false;
  const auto rounded = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  const auto end = std::to_chars(number.digits.data(), number.digits.data() + number.digits.size(), rounded).ptr;
  number.size = static_cast<int>(end - number.digits.data());
  number.point = number.size - decimals;
  return true;
}

// The number with `decimals` places after the comma, after `sign`.
std::string render_fixed(const DecimalDigits& number, int decimals, std::string_view sign) {
  const int whole_digits = std::max(number.point, 1);
  std::string text;
  text.reserve(sign.size() + static_cast<size_t>(whole_digits) + 1 + static_cast<size_t>(decimals));
  text.append(sign);
  if (number.point <= 0) {
    text.push_back('0');
  } else {
    for (int index = 0; index < number.point; ++index) text.push_back(digit_at(number, index));
  }
  if (decimals > 0) {
    text.push_back(TextFormat::DECIMAL_COMMA);
    for (int place = 0; place < decimals; ++place) text.push_back(digit_at(number, number.point + place));
  }
  return text;
}

}  // namespace

uint64_t TextFormat::_magnitude(int64_t number) {
  // Unsigned negation, so that the most negative int64 has a magnitude too.
  const auto bits = static_cast<uint64_t>(number);
  return number < 0 ? 0 - bits : bits;
}

std::string TextFormat::_unsigned_digits(uint64_t magnitude) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  return std::string(buffer.data(), result.ptr);
}

std::string TextFormat::_group_digits(std::string_view digits, std::string_view separator) {
  std::string text;
  for (size_t index = 0; index < digits.size(); ++index) {
    const size_t remaining = digits.size() - index;
    if (index > 0 && remaining % 3 == 0) text += separator;
    text.push_back(digits[index]);
  }
  return text;
}

std::string TextFormat::coins(int64_t gold) {
  // |gold| × 50 = (|gold| / 2) × 100 + (|gold| odd ? 50 : 0): the halved amount
  // always fits, and the last two digits are written out.
  const uint64_t magnitude = _magnitude(gold);
  const uint64_t half = magnitude / 2;
  const bool odd = magnitude % 2 != 0;
  std::string digits;
  if (half == 0) {
    digits = odd ? "50" : "0";
  } else {
    digits = _unsigned_digits(half) + (odd ? "50" : "00");
  }
  std::string text = _group_digits(digits);
  return gold < 0 ? std::string(MINUS) + text : text;
}

std::string TextFormat::grouped(int64_t number, std::string_view separator) {
  std::string text = _group_digits(_unsigned_digits(_magnitude(number)), separator);
  return number < 0 ? std::string(MINUS) + text : text;
}

std::string TextFormat::integer(int64_t number) {
  std::string text = _unsigned_digits(_magnitude(number));
  return number < 0 ? std::string(MINUS) + text : text;
}

double TextFormat::round_half_away(double value) {
  // std::round is this rounding, exact for every double (no floor(x + 0.5),
  // which fails on 0.49999999999999994 and near 2^52).
  return std::round(value);
}

int64_t TextFormat::round_to_int(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  // 2^63 is exact as a double; anything at or beyond it does not fit.
  constexpr double limit = 9223372036854775808.0;
  if (rounded >= limit) return std::numeric_limits<int64_t>::max();
  if (rounded < -limit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

std::string TextFormat::decimal(double value, int decimals) {
  decimals = std::clamp(decimals, 0, MAX_DECIMALS);
  if (std::isnan(value)) return std::string(NOT_A_NUMBER);
  if (std::isinf(value)) return value < 0 ? std::string(MINUS) + std::string(INFINITY_SIGN) : std::string(INFINITY_SIGN);
  DecimalDigits number;
  if (!round_directly(std::fabs(value), decimals, number)) {
    number = shortest_decimal(value);
    round_decimal(number, decimals);
  }
  const bool negative = std::signbit(value) && !is_zero(number);
  return render_fixed(number, decimals, negative ? MINUS : std::string_view());
}

std::string TextFormat::decimal_trimmed(double value, int max_decimals) {
  std::string text = decimal(value, max_decimals);
  if (text.find(DECIMAL_COMMA) == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == DECIMAL_COMMA) text.pop_back();
  return text;
}

std::string TextFormat::percent(double percent_value, int max_decimals) {
  return decimal_trimmed(percent_value, max_decimals) + "%";
}

}  // namespace velkor
