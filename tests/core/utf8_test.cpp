#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"

namespace velkor {
namespace {

// "Ёж" + "a" + "€" + "😀": code points of 2, 2, 1, 3 and 4 bytes.
const std::string MIXED = "\xD0\x81\xD0\xB6" "a" "\xE2\x82\xAC" "\xF0\x9F\x98\x80";

TEST(Utf8, LengthCountsCodePoints) {
  struct Case {
    std::string text;
    size_t length;
    bool valid;
  };
  const Case cases[] = {
      {"", 0, true},
      {"abc", 3, true},
      {"Игнис", 5, true},
      {MIXED, 5, true},
      {"\xEF\xBF\xBD", 1, true},          // U+FFFD written out is valid text
      {"\x80", 1, false},                 // lone continuation byte
      {"\xD0", 1, false},                 // truncated two-byte sequence
      {"\xE2\x82", 2, false},             // truncated three-byte sequence: two invalid bytes
      {"\xC0\xAF", 2, false},             // overlong '/'
      {"\xE0\x80\xAF", 3, false},         // overlong '/' in three bytes
      {"\xED\xA0\x80", 3, false},         // surrogate U+D800
      {"\xF4\x90\x80\x80", 4, false},     // beyond U+10FFFF
      {"\xF5\x80\x80\x80", 4, false},     // lead byte that never starts a sequence
      {"\xFF" "a\xD0\x81", 3, false},
      {std::string("a\0b", 3), 3, true},  // NUL is a code point like any other
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::length(c.text), c.length) << c.text;
    EXPECT_EQ(Utf8::is_valid(c.text), c.valid) << c.text;
  }
}

TEST(Utf8, SubstrCutsOnCodePoints) {
  struct Case {
    size_t start;
    size_t count;
    std::string expected;
  };
  const Case cases[] = {
      {0, 1, "\xD0\x81"},
      {1, 2, "\xD0\xB6" "a"},
      {3, 5, "\xE2\x82\xAC" "\xF0\x9F\x98\x80"},  // count beyond the end
      {4, 1, "\xF0\x9F\x98\x80"},
      {5, 1, ""},
      {99, 3, ""},
      {2, 0, ""},
      {2, Utf8::ALL, "a\xE2\x82\xAC\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::substr(MIXED, c.start, c.count), c.expected) << c.start << "+" << c.count;
}

TEST(Utf8, TruncateKeepsWholeCodePoints) {
  EXPECT_EQ(Utf8::truncate("Игнис", 3), "Игн");
  EXPECT_EQ(Utf8::truncate("Игнис", 5), "Игнис");
  EXPECT_EQ(Utf8::truncate("Игнис", 50), "Игнис");
  EXPECT_EQ(Utf8::truncate("Игнис", 0), "");
  EXPECT_EQ(Utf8::truncate("", 4), "");
  for (size_t count = 0; count <= 5; ++count) EXPECT_TRUE(Utf8::is_valid(Utf8::truncate(MIXED, count))) << count;
}

TEST(Utf8, InvalidBytesAreSingleUnitsInCuts) {
  // A truncated sequence before a valid one: each stray byte is its own unit
  // and the following letter is never split.
  const std::string text = "\xE2\x82" "\xD0\x81" "\xFF";
  EXPECT_EQ(Utf8::length(text), 4u);
  EXPECT_EQ(Utf8::substr(text, 0, 1), "\xE2");
  EXPECT_EQ(Utf8::substr(text, 1, 1), "\x82");
  EXPECT_EQ(Utf8::substr(text, 2, 1), "\xD0\x81");
  EXPECT_EQ(Utf8::substr(text, 3, 9), "\xFF");
  EXPECT_EQ(Utf8::truncate(text, 3), "\xE2\x82\xD0\x81");
}

TEST(Utf8, DecodeAndEncodeRoundTrip) {
  EXPECT_EQ(Utf8::decode(MIXED), (std::u32string{0x401, 0x436, U'a', 0x20AC, 0x1F600}));
  EXPECT_EQ(Utf8::encode(Utf8::decode(MIXED)), MIXED);
  EXPECT_EQ(Utf8::decode(""), U"");
  EXPECT_EQ(Utf8::encode(U""), "");
  EXPECT_EQ(Utf8::encode(std::u32string{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}),
            "\x7F" "\xC2\x80" "\xDF\xBF" "\xE0\xA0\x80" "\xEF\xBF\xBF" "\xF0\x90\x80\x80" "\xF4\x8F\xBF\xBF");
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
  EXPECT_EQ(Utf8::decode("a\xE2\x82" "b\xC0"), (std::u32string{U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD}));
  // Surrogates and values beyond U+10FFFF have no UTF-8 form.
  EXPECT_EQ(Utf8::encode(std::u32string{0xD800, U'x', 0x110000, 0xFFFFFFFF}),
            "\xEF\xBF\xBD" "x" "\xEF\xBF\xBD" "\xEF\xBF\xBD");
  const std::string repaired = Utf8::encode(Utf8::decode("\xF0\x9F\x98"));
  EXPECT_TRUE(Utf8::is_valid(repaired));
  EXPECT_EQ(Utf8::length(repaired), 3u);
}

}  // namespace
}  // namespace velkor
