/*
 * Checks the texts and sums shown after a match. Constellation::cup_reward() folds the rewards of
 * one cup's history records into a single reward, and caption() turns a reward into a line of
 * text. Competition::format() names the kind of match from its data. They take loosely shaped
 * values, so missing or malformed input is covered too.
 */
#include "net/constellation.h"

#include <gtest/gtest.h>

#include "net/competition.h"

namespace velkor {
namespace {

// A null reward leaves the key out altogether, which imitates a record that never got one.
Value cup_record(const char* series, Value reward) {
  Value record = {{"id", "t"}, {"team_series", series}};
  if (!reward.is_null()) record["reward"] = std::move(reward);
  return record;
}

TEST(ConstellationTest, CupRewardSumsTheCupsRecords) {
  Value history = Value::array({
      cup_record("s1", {{"xp", 60}, {"level", 3}}),
      cup_record("other", {{"xp", 500}}),
      cup_record("s1", nullptr),
      cup_record("s1", {{"xp", 30}}),
  });
  // 60 + 30 = 90. The 500 belongs to another series, the record without a reward adds nothing, and
  // level 3 survives although the later record has no level.
  EXPECT_EQ(Constellation::cup_reward(history, "s1"), Value({{"xp", 90}, {"level", 3}}));
  EXPECT_TRUE(Constellation::cup_reward(history, "none").empty());
  EXPECT_TRUE(Constellation::cup_reward(Value("broken"), "s1").empty());

  // A withheld first reward with experience elsewhere in the cup is a partial one.
  Value partial = Value::array({cup_record("s2", {{"xp", 0}, {"withheld", true}, {"inactive", true}}),
                                cup_record("s2", {{"xp", 60}})});
  // Once the sum is above zero, the withheld and inactive marks give way to partial_cup. With no
  // experience anywhere, as in the next case, withheld stays.
  EXPECT_EQ(Constellation::cup_reward(partial, "s2"), Value({{"xp", 60}, {"partial_cup", true}}));
  Value idle = Value::array({cup_record("s3", {{"xp", 0}, {"withheld", true}, {"inactive", true}})});
  EXPECT_EQ(Constellation::cup_reward(idle, "s3")["withheld"], true);
}

TEST(ConstellationTest, Caption) {
  EXPECT_EQ(Constellation::caption(Value({{"xp", 0}, {"withheld", true}})), "Без действий   ·   0 опыта");
  EXPECT_EQ(Constellation::caption(Value({{"xp", 110}})), "+110 опыта");
  // The milestone index counts from zero, so index 1 is shown as star 2.
  EXPECT_EQ(Constellation::caption(Value({{"xp", 60}, {"level_up", true}, {"level", 4},
                                          {"milestone", {{"index", 1}, {"goal", 900}}}})),
            "+60 опыта   ·   Уровень 4   ·   Звезда 2 из 3");
  EXPECT_EQ(Constellation::caption(make_dict()), "");
}

TEST(CompetitionTest, Format) {
  // Several flags can be set at once, so precedence matters: training and bots win over teams. A
  // cup stage that is absent or out of range, such as 9, falls back to the general cup name, and
  // null data to the plain duel.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"training": true, "teams": true})", "Тренировка"},
      {R"({"teams": true, "filled": true})", "С ботами   ·   Без рейтинга"},
      {R"({"bot_count": 2})", "С ботами   ·   Без рейтинга"},
      {R"({"teams": true, "team_cup": true, "team_stage": 0})", "Четвертьфинал"},
      {R"({"teams": true, "team_cup": true, "team_stage": 2})", "Финал"},
      {R"({"teams": true, "team_cup": true})", "Кубок 3×3"},
      {R"({"teams": true, "team_cup": true, "team_stage": 9})", "Кубок 3×3"},
      {R"({"teams": true})", "Поединок 3×3"},
      {R"(null)", "Поединок 3×3"},
  };
  for (const auto& [data, caption] : cases) EXPECT_EQ(Competition::format(Value::parse(data)), caption) << data;
}

}  // namespace
}  // namespace velkor
