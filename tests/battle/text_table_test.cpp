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

// A renewed table keeps its texts, ids and remembered slots for the next
// duel while they are few; once they outgrow its first room it starts afresh
// and what was remembered is looked up again.
TEST(TextTable, RenewKeepsFewTextsAndForgetsMany) {
  TextTable table;
  const TextTable::TextId fire = table.intern("fire");
  TextTable::Remembered slot;
  const std::string_view kept = table.keep(slot, "ice");
  table.renew();
  EXPECT_EQ(table.text(fire), "fire");
  EXPECT_EQ(table.intern(std::string("fire")), fire);
  EXPECT_EQ(table.keep(slot, "ice").data(), kept.data()) << "the remembered id is still the table's";
  for (int i = 0; i < 3000; ++i) table.intern("источник_" + std::to_string(i));
  table.renew();
  EXPECT_EQ(table.size(), 1u) << "only the empty text is left";
  EXPECT_EQ(table.keep(slot, "ice"), "ice");
  EXPECT_EQ(table.intern("fire"), table.intern(std::string("fire")));
}

// A slot remembered from one table is stale for every other: two tables
// with the same history never take each other's ids.
TEST(TextTable, ARememberedSlotBelongsToOneTable) {
  TextTable left;
  TextTable right;
  right.intern("padding");  // the same id means another text in the other table
  TextTable::Remembered slot;
  EXPECT_EQ(left.keep(slot, "ice"), "ice");
  EXPECT_EQ(right.keep(slot, "frost"), "frost");
  EXPECT_EQ(left.keep(slot, "ice"), "ice");
}

}  // namespace
}  // namespace velkor
