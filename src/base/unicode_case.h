#pragma once

#include <string>
#include <string_view>

namespace velkor {

// Case mapping of UTF-8 text from utf8proc's own Unicode tables, so that every
// platform maps alike whatever its C locale: Latin, Cyrillic (Ё/ё included),
// Greek and the rest.
//
// upper() and lower() map code point by code point (simple mapping: the
// length in code points never changes; utf8proc makes "ß" the capital "ẞ",
// never "SS"). fold()
// is full case folding ("ß" and "ẞ" become "ss"), the form to compare by.
// Nothing is normalised: a precomposed letter and its decomposed spelling
// stay different. Malformed input never fails: text is read as Utf8 reads it,
// and each invalid byte is copied to the result unchanged, so distinct inputs
// stay distinct and nothing is lost.
class UnicodeCase {
 public:
  static std::string upper(std::string_view text);
  static std::string lower(std::string_view text);
  static std::string fold(std::string_view text);

  static bool equal_ignoring_case(std::string_view a, std::string_view b);
  // −1, 0 or 1 as the folded texts compare by code points.
  static int compare_ignoring_case(std::string_view a, std::string_view b);
};

}  // namespace velkor
