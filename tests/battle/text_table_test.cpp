#include "battle/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

TEST(TextTable, KeepsEachTextOnceAndTheEmptyTextAsNoText) {
  TextTable table;
  EXPECT_EQ(table.intern(""), TextTable::NO_TEXT);
  const TextTable::TextId fire = table.intern("fire");
  const std::string again = "fire";  // another buffer, the same text
  EXPECT_EQ(table.intern(again), fire);
  EXPECT_NE(table.intern("Огненный шар"), fire);
  EXPECT_EQ(table.text(fire), "fire");
  EXPECT_EQ(table.text(TextTable::NO_TEXT), "");
  EXPECT_EQ(table.keep(again).data(), table.text(fire).data());
}

// Thousands of texts, one of them longer than a whole chunk, make the index
// and the character store grow; every view handed out earlier must still
// read its own text.
TEST(TextTable, ViewsOutliveGrowthAndIdsStayDistinct) {
  TextTable table;
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i) texts.push_back("источник_" + std::to_string(i * 7919));
  texts.push_back(std::string(20000, 'x'));
  std::vector<std::string_view> views;
  std::vector<TextTable::TextId> ids;
  for (const std::string& text : texts) {
    ids.push_back(table.intern(text));
    views.push_back(table.text(ids.back()));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(views[i], texts[i]) << i;
    EXPECT_EQ(table.intern(texts[i]), ids[i]) << i;
  }
  EXPECT_EQ(table.size(), texts.size() + 1);
}

TEST(TextTable, ResetForgetsTextsAndStartsIdsAfresh) {
  TextTable table;
  const TextTable::TextId first = table.intern("poison");
  table.intern("ice");
  table.reset();
  EXPECT_EQ(table.size(), 1U);
  EXPECT_EQ(table.intern("ice"), first);  // the first text after a reset takes the first id
  EXPECT_EQ(table.text(first), "ice");
  EXPECT_NE(table.intern("poison"), first);
}

}  // namespace
}  // namespace velkor
