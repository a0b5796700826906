// The engine tells a buff's stat word by its length and letters in line; the
// answer must be the catalog's own for every word, known or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/buff_stat_words.h"

namespace velkor {
namespace {

static_assert(buff_stat_code("slow") == BuffStat::slow, "a written-out word is told as the call is compiled");
static_assert(buff_stat_code("glow") == BuffStat::other);

TEST(BuffStatWordsTest, EveryWordHasTheCatalogsCodeAndBackAgain) {
  for (std::size_t i = 0; i + 1 < UnitBuff::KINDS; ++i) {
    const auto code = static_cast<BuffStat>(i);
    const std::string word(BUFF_STAT_WORDS[i]);  // not the table's own letters
    EXPECT_EQ(buff_stat_code(word), code) << word;
    EXPECT_EQ(UnitBuff::kind_of(word), code) << word;
  }
  EXPECT_TRUE(BUFF_STAT_WORDS[static_cast<std::size_t>(BuffStat::other)].empty());
}

TEST(BuffStatWordsTest, NearMissesHaveNoCode) {
  const std::vector<std::string> words = {"",          "Crit",   "slow ",           "armour", "thorn",
                                          "lifesteaL", "attack", "damage_reductio", "attack_speeds",
                                          "skill_amq", "dodge\n"};
  for (const std::string& word : words) {
    EXPECT_EQ(buff_stat_code(word), BuffStat::other) << word;
    EXPECT_EQ(UnitBuff::kind_of(word), BuffStat::other) << word;
  }
}

}  // namespace
}  // namespace velkor
