#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

// Numbers as the Russian interface writes them, the same on every machine: no
// locale is consulted (digits come from std::to_chars), thousands are grouped
// with a no-break space, the decimal separator is a comma and negatives carry
// the typographic minus sign U+2212.
class TextFormat {
 public:
  // Keeps a word and its number on one line ("Атака 56").
  static constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";  // U+00A0
  static constexpr std::string_view GROUP_SEPARATOR = NO_BREAK_SPACE;
  static constexpr std::string_view MINUS = "\xE2\x88\x92";        // U+2212 minus sign
  static constexpr char DECIMAL_COMMA = ',';
  static constexpr int64_t COINS_PER_GOLD = 50;
  // More decimals than a double can carry are only padding; the cap keeps a
  // wrong argument from building a huge string.
  static constexpr int MAX_DECIMALS = 20;
  // Shown for a real that is not a number; infinities are shown as "∞".
  static constexpr std::string_view NOT_A_NUMBER = "\xE2\x80\x94";  // U+2014 em dash
  static constexpr std::string_view INFINITY_SIGN = "\xE2\x88\x9E";  // U+221E

  // Gold as the coins a player sees: gold × 50, grouped ("1 000" for 20). Exact
  // for every int64 amount: the product is built as digits, never as an
  // integer that could overflow.
  static std::string coins(int64_t gold);
  // Digits grouped in threes from the right: "1 234 567", "−1 000", "999".
  // Result texts group with a plain space instead: pass it as `separator`.
  static std::string grouped(int64_t number, std::string_view separator = GROUP_SEPARATOR);
  // Plain digits, minus sign for negatives, no grouping: "−1234".
  static std::string integer(int64_t number);

  // Rounds to the nearest integer with halves away from zero (2.5 → 3,
  // −2.5 → −3); exact for every double, NaN and infinities come back as they are.
  static double round_half_away(double value);
  // The same as an integer: NaN answers 0, values beyond the int64 range answer
  // its nearest end.
  static int64_t round_to_int(double value);

  // Fixed decimals with a decimal comma: decimal(3.5, 2) = "3,50". The value is
  // taken as the shortest decimal that reads back as the same double (what a
  // person typed or sees elsewhere), and that decimal is rounded with halves
  // away from zero, so 2.675 gives "2,68" although its binary value lies a
  // little below. A result that rounds to zero carries no sign. `decimals` is
  // clamped to [0, MAX_DECIMALS].
  static std::string decimal(double value, int decimals);
  // As decimal, without trailing zeros and without a trailing comma:
  // 3.50 → "3,5", 2.0 → "2".
  static std::string decimal_trimmed(double value, int max_decimals);
  // decimal_trimmed followed by "%": 25 → "25%", 12.5 → "12,5%".
  static std::string percent(double percent_value, int max_decimals);

 private:
  static std::string _unsigned_digits(uint64_t magnitude);
  static std::string _group_digits(std::string_view digits, std::string_view separator = GROUP_SEPARATOR);
  static uint64_t _magnitude(int64_t number);
};

}  // namespace velkor
