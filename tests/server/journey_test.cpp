/*
 * Checks how finished tables turn into experience, levels, looks, hero mastery and balance totals,
 * and how nicks are kept unique. Most of it runs on an AccountRecord: settle writes a table's
 * result into the record once per table id, view derives the progress shown to the player from it,
 * and equip changes the chosen looks. The calls build on one another through that record, so their
 * order within a test matters. The measure test works without accounts and adds into a plain
 * dictionary instead.
 */
#include "server/journey.h"

#include <gtest/gtest.h>

#include "core/utf8.h"

namespace velkor {
namespace {

// The two base values lie 2678400 seconds apart, exactly 31 days, so the constants fall in
// neighbouring months and settling at the second one crosses a month's end.
constexpr int64_t JAN_10 = 1767214800 + 9 * 86400;
constexpr int64_t FEB_2 = 1769893200 + 86400;

Value table(const std::string& id, bool teams, Value seats, bool cup = false, bool filled = false) {
  return {{"id", id}, {"teams", teams}, {"cup", cup}, {"filled", filled}, {"seats", std::move(seats)}};
}

Value seat(int64_t place, const char* hero = "h1") {
  return {{"place", place}, {"technical", false}, {"hero", hero}};
}

TEST(JourneyTest, SettleTable) {
  struct Case {
    const char* what;
    Value row;
    bool teams, cup, filled;
    int64_t xp;      // -1: no reward
    bool withheld;
  };
  Value technical = seat(8);
  technical["technical"] = true;
  Value repeat = seat(8);
  repeat["technical_repeat"] = true;
  Value inactive = seat(5);
  inactive["inactive"] = true;
  // An inactive seat and a technical loss differ: the first still gets a reward, with 0 experience
  // and withheld set, while the second gets an empty one.
  const Case cases[] = {
      {"1x1 first", seat(1), false, false, false, 110, false},
      {"1x1 eighth", seat(8), false, false, false, 40, false},
      {"1x1 fourth at a cup", seat(4), false, true, false, 100, false},
      {"3x3 win", seat(1), true, false, false, 60, false},
      {"3x3 loss", seat(2), true, false, false, 30, false},
      {"computer-filled 1x1 third", seat(3), false, false, true, 45, false},
      {"inactive", inactive, false, false, false, 0, true},
      {"technical loss", technical, false, false, false, -1, false},
      {"repeated technical loss", repeat, false, false, false, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh account, because they all use the table id "t1" and a second
    // settlement of the same id earns nothing.
    AccountRecord account;
    const MatchReward reward = Journey::settle(account, table("t1", c.teams, Value::array({c.row}), c.cup, c.filled), 0, JAN_10);
    if (c.xp < 0) {
      EXPECT_TRUE(reward.empty());
      EXPECT_TRUE(reward.to_value().empty());
      continue;
    }
    ASSERT_FALSE(reward.empty());
    EXPECT_EQ(reward.xp, c.xp);
    EXPECT_EQ(reward.withheld, c.withheld);
    EXPECT_EQ(Journey::view(account).xp, c.xp);
    // The same table again earns nothing.
    EXPECT_TRUE(Journey::settle(account, table("t1", c.teams, Value::array({c.row})), 0, JAN_10).empty());
  }
}

TEST(JourneyTest, LevelsMasteryAndSkyGoals) {
  AccountRecord account;
  MatchReward reward;
  // Every win has its own table id, so all 17 count.
  for (int i = 0; i < 17; ++i) {
    reward = Journey::settle(account, table("t" + std::to_string(i), false, Value::array({seat(1, "ember")})), 0, JAN_10);
    // Two wins give 220 and the third 330, which passes 300 and makes the level 1 + 330 / 300 = 2.
    if (i == 2) {
      EXPECT_TRUE(reward.milestone.has_value());  // 330 experience: the first goal
      EXPECT_TRUE(reward.level_up);
      EXPECT_EQ(reward.level, 2);
    }
  }
  ProgressRecord progress = Journey::view(account);
  EXPECT_EQ(progress.xp, 17 * 110);
  // The division drops the remainder: 1870 / 300 is 6, so the level is 7.
  EXPECT_EQ(progress.level, 1 + 1870 / 300);
  EXPECT_TRUE(progress.constellation);
  EXPECT_TRUE(progress.sky[2].unlocked);
  ASSERT_EQ(progress.mastery.size(), 1u);
  EXPECT_EQ(progress.mastery[0].hero, "ember");
  // 17 games lie between 15 and 39, which both hold this rank in the MasteryRanks test.
  EXPECT_EQ(progress.mastery[0].rank, "Знаток");
  EXPECT_EQ(progress.skies, (std::vector<std::string>{"sky_1", "sky_2", "sky_3"}));
  EXPECT_EQ(progress.banners, (std::vector<std::string>{"banner_1", "banner_5"}));

  // Equipping: unlocked looks only, texts only.
  EXPECT_TRUE(Journey::equip(account, "banner", "banner_5"));
  EXPECT_FALSE(Journey::equip(account, "banner", "banner_10"));
  EXPECT_TRUE(Journey::equip(account, "sky", "sky_2"));
  EXPECT_FALSE(Journey::equip(account, "hat", "sky_2"));
  EXPECT_FALSE(Journey::equip(account, 3, "sky_2"));
  // The refused calls above left the earlier choice in place.
  EXPECT_EQ(Journey::view(account).banner, "banner_5");
  EXPECT_EQ(Journey::view(account).sky_look, "sky_2");

  EXPECT_EQ(account.rest["hero_season"]["ember"]["games"], 17);

  // A new month starts the goals and the month's hero figures afresh but keeps the looks.
  reward = Journey::settle(account, table("feb", false, Value::array({seat(8, "ember")})), 0, FEB_2);
  // The entry is replaced, not added to: one game instead of 18, with eighth place worth 40 and no
  // win.
  EXPECT_EQ(account.rest["hero_season"]["ember"], Value({{"games", 1}, {"wins", 0}, {"xp", 40}}));
  progress = Journey::view(account);
  EXPECT_EQ(progress.month_xp, 40);
  EXPECT_FALSE(progress.constellation);
  EXPECT_EQ(progress.skies.size(), 3u);
}

TEST(JourneyTest, MasteryRanks) {
  // The pairs 4 and 5, 39 and 40 pin a threshold from both sides; 15 and 100 only show the rank
  // held at that count.
  const std::pair<int64_t, const char*> cases[] = {{4, ""},        {5, "Ученик"},  {15, "Знаток"},
                                                   {39, "Знаток"}, {40, "Мастер"}, {100, "Грандмастер"}};
  for (const auto& [games, rank] : cases) EXPECT_EQ(Journey::mastery_rank(games), rank) << games;
}

TEST(JourneyTest, UniqueNick) {
  AccountMap accounts;
  accounts["a"].nick = "Астра";
  accounts["b"].nick = "Гость";
  EXPECT_EQ(Journey::unique_nick(accounts, "b", "Звезда"), "Звезда");
  EXPECT_EQ(Journey::unique_nick(accounts, "a", "Астра"), "Астра");  // its own nick
  // Nicks are compared without regard to case, but the result keeps the spelling that was asked
  // for.
  EXPECT_EQ(Journey::unique_nick(accounts, "b", "астра"), "астра-2");
  accounts["c"].nick = "АСТРА-2";
  // The tag -2 is taken by "АСТРА-2", again whatever the case, so the search goes on to -3.
  EXPECT_EQ(Journey::unique_nick(accounts, "b", "Астра"), "Астра-3");
  accounts["b"].nick = "Астра-7";
  EXPECT_EQ(Journey::unique_nick(accounts, "b", "Астра"), "Астра-7");  // keeps its tag
  accounts["d"].nick = "Великолепная14";
  // The tag has to fit within 14 characters, so the base is cut to 12 to make room for "-2". The
  // length is counted in characters, not bytes: this nick takes 26 bytes in UTF-8.
  EXPECT_EQ(Journey::unique_nick(accounts, "e", "Великолепная14"), "Великолепная-2");
  EXPECT_EQ(Utf8::length(Journey::unique_nick(accounts, "e", "Великолепная14")), 14u);
}

TEST(JourneyTest, MeasureCountsHumanSeatsByMode) {
  Value totals = make_dict();
  Value technical = seat(8, "h3");
  technical["technical"] = true;
  Value bot = seat(2, "h2");
  bot["bot"] = true;
  Journey::measure(totals, table("t1", false, Value::array({seat(1, "h1"), bot, seat(4, "h1"), technical})));
  Journey::measure(totals, table("t2", true, Value::array({seat(1, "h1")}), false, true));
  // Places 1 and 4 make one win, two top places and a place sum of 1 + 4 = 5; the computer seat
  // and the technical loss leave no entry at all.
  EXPECT_EQ(totals["solo"]["h1"], Value({{"games", 2}, {"wins", 1}, {"top", 2}, {"place_sum", 5}}));
  EXPECT_FALSE(totals["solo"].contains("h2"));
  EXPECT_FALSE(totals["solo"].contains("h3"));
  EXPECT_EQ(totals["team_mixed"]["h1"]["wins"], 1);
}

}  // namespace
}  // namespace velkor
