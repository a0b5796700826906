/*
 * Checks upper, lower and folded forms of UTF-8 text and the comparisons built on folding. Upper
 * and lower map one letter to one letter, while folding may lengthen the text, so ß equals "ss"
 * only in comparisons. Bytes that are not valid UTF-8 must come through as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/unicode_case.h"

namespace velkor {
namespace {

TEST(UnicodeCase, UpperAndLower) {
  struct Case {
    std::string text;
    std::string upper;
    std::string lower;
  };
  // The byte length can change even when the letter count does not: ß takes two bytes, its capital
  // three.
  const Case cases[] = {
      {"", "", ""},
      {"Ёжик", "ЁЖИК", "ёжик"},
      {"ёлка Ёлка", "ЁЛКА ЁЛКА", "ёлка ёлка"},
      {"Игнис", "ИГНИС", "игнис"},
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
       "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
      {"Velkor Кворв 7!", "VELKOR КВОРВ 7!", "velkor кворв 7!"},
      {"Straße", "STRAẞE", "straße"},  // utf8proc's one-letter capital of ß is ẞ, not "SS"
      {"STRAẞE", "STRAẞE", "straße"},
      {"ÄÖÜ äöü", "ÄÖÜ ÄÖÜ", "äöü äöü"},
      {"Ωμέγα", "ΩΜΈΓΑ", "ωμέγα"},
      {"123 -_ 😀", "123 -_ 😀", "123 -_ 😀"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnicodeCase::upper(c.text), c.upper) << c.text;
    EXPECT_EQ(UnicodeCase::lower(c.text), c.lower) << c.text;
  }
}

TEST(UnicodeCase, FoldAndCompareIgnoringCase) {
  struct Case {
    std::string a;
    std::string b;
    int order;
  };
  const Case cases[] = {
      {"", "", 0},
      {"Ёжик", "ЁЖИК", 0},
      {"ёжик", "ЁЖИК", 0},
      {"Игнис", "иГНИС", 0},
      {"Tag Тег", "tAG тЕГ", 0},
      {"Straße", "STRASSE", 0},  // full folding: ß → ss
      {"STRAẞE", "strasse", 0},
      {"Ёж", "Еж", 1},  // ё is its own letter, not a case of е
      {"а", "Б", -1},
      {"abc", "ABCD", -1},
      {"", "a", -1},
      {"z", "A", 1},
      {"latin a", "latin а", -1},  // Latin a against Cyrillic а
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnicodeCase::compare_ignoring_case(c.a, c.b), c.order) << c.a << " / " << c.b;
    // Swapping the operands must negate the result, which also pins it to exactly -1, 0 or 1.
    EXPECT_EQ(UnicodeCase::compare_ignoring_case(c.b, c.a), -c.order) << c.b << " / " << c.a;
    EXPECT_EQ(UnicodeCase::equal_ignoring_case(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
  }
  EXPECT_EQ(UnicodeCase::fold("ЁЖИК Straße"), "ёжик strasse");
}

TEST(UnicodeCase, InvalidBytesPassThroughUnchanged) {
  EXPECT_EQ(UnicodeCase::upper("a\xFF" "б"), "A\xFF" "Б");
  EXPECT_EQ(UnicodeCase::lower("\xD0"), "\xD0");
  // The sequence cut short must not swallow the letter after it, which is still folded.
  EXPECT_EQ(UnicodeCase::fold("X\xE2\x82" "Ё"), "x\xE2\x82" "ё");
  EXPECT_EQ(UnicodeCase::upper("\xED\xA0\x80z"), "\xED\xA0\x80Z");  // an encoded surrogate stays three bytes
  // Two different invalid bytes stay different; turning both into a replacement character would
  // make them equal.
  EXPECT_FALSE(UnicodeCase::equal_ignoring_case("\x80", "\xFE"));
  EXPECT_TRUE(UnicodeCase::equal_ignoring_case("\x80Ё", "\x80ё"));
}

}  // namespace
}  // namespace velkor
