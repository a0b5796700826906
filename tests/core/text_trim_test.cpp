/*
 * Cuts a chosen set of blank characters from both ends of a text and compares what is left, row by
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/text_trim.h"

namespace velkor {
namespace {

TEST(TextTrim, CutsOnlyTheListedBlanksAtBothEnds) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
  };
  // Inner blanks stay, as between the two words. With only " " listed, the cut stops at the first
  // tab.
  const Case cases[] = {
      {"", TextTrim::WHITESPACE, ""},
      {" \t\r\n", TextTrim::WHITESPACE, ""},
      {"  Игнис  ", TextTrim::WHITESPACE, "Игнис"},
      {"\tдва  слова\n", TextTrim::WHITESPACE, "два  слова"},
      {"x", TextTrim::WHITESPACE, "x"},
      {" \tname\t ", " ", "\tname\t"},
      // A no-break space is not ASCII: it stays, whole, at either end.
      {"\xC2\xA0name ", TextTrim::WHITESPACE, "\xC2\xA0name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextTrim::edges(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace velkor
