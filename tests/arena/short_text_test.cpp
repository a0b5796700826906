#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "arena/short_text.h"

namespace velkor {
namespace {

// Texts that fit are kept whole; a longer one is cut before the first
// character that does not fit whole, never inside one.
TEST(ShortText, KeepsWhatFitsAndNeverCutsACharacterInTwo) {
  struct Case {
    std::string_view given;
    std::string_view kept;
  };
  const Case cases[] = {
      {"", ""},
      {"+20", "+20"},
      {"ABCDEFGH", "ABCDEFGH"},    // exactly the room
      {"ABCDEFGHIJ", "ABCDEFGH"},  // cut at the room
      {"Щит−5", "Щит"},            // "−" takes three bytes: only six fit before it
      {"ЩЩЩЩЩ", "ЩЩЩЩ"},           // two-byte letters: four of them fill eight bytes
  };
  for (const Case& c : cases) {
    const ShortText<8> text(c.given);
    EXPECT_EQ(text, c.kept) << c.given;
    EXPECT_EQ(text.size(), c.kept.size()) << c.given;
  }
}

TEST(ShortText, AppendsAfterWhatItHoldsAndIsWrittenOverByAssign) {
  ShortText<16> key("ult_");
  key.append("ignis").append("_path2");
  EXPECT_EQ(key, "ult_ignis_path2");
  key.append("_far_too_long");
  EXPECT_EQ(key, "ult_ignis_path2_");  // what is left of the room is filled
  key.assign("Яд");
  EXPECT_EQ(key, "Яд");
  EXPECT_EQ(std::string(key), "Яд");
  key.clear();
  EXPECT_TRUE(key.empty());
}

}  // namespace
}  // namespace velkor
