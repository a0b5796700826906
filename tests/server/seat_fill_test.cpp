/*
 * Checks how waiting players are topped up with computer players. Queue blocks go through
 * SeatFill::arrange, which returns the human keys by side; group_of wraps those sides into a
 * group, and roster and preview work out the computer seats from it. Both read ratings, heroes and
 * nicks from the rig's accounts, so a test adds the accounts before asking for either. The start
 * switch and the recovery of human keys from a restored table are checked apart from that path.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "party_rig.h"
#include "server/seat_fill.h"

namespace velkor::test {
namespace {

// A missing switch gives 0, and a present but unusable one gives -1: out of range, not plain
// digits, without a value or given twice. A leading zero stays decimal, so "020" is 20 and not
// octal 16.
TEST(SeatFill, TheSwitchTakesOneWholeNumberFromFiveToThreeHundred) {
  struct Case {
    std::vector<std::string> args;
    int delay;
  };
  const std::vector<Case> cases = {
      {{}, 0},
      {{"--port=9000"}, 0},
      {{"--fill-after=5"}, 5},
      {{"--fill-after=300"}, 300},
      {{"--grand", "--fill-after=020"}, 20},
      {{"--fill-after=4"}, -1},
      {{"--fill-after=301"}, -1},
      {{"--fill-after=0"}, -1},
      {{"--fill-after=1000"}, -1},
      {{"--fill-after=abc"}, -1},
      {{"--fill-after=+10"}, -1},
      {{"--fill-after="}, -1},
      {{"--fill-after"}, -1},
      {{"--fill-after=10", "--fill-after=20"}, -1},
  };
  for (const Case& c : cases) {
    // back() on an empty vector is undefined, so the case without arguments is labelled "none".
    EXPECT_EQ(SeatFill::delay(c.args), c.delay) << (c.args.empty() ? "none" : c.args.back());
  }
  EXPECT_EQ(SeatFill::cpu_key("abc", 3), "cpu:abc:3");
}

QueueBlock fill_block(std::vector<std::string> users, int64_t rating = 1000) {
  QueueBlock b;
  b.users = std::move(users);
  // Needs the users in place, since size() is asked here.
  b.total = rating * b.size();
  b.rating = rating;
  return b;
}

// Flattens the sides into users in side order: {{"a", "b"}, {"c"}} gives a, b, c. The side borders
// survive only in "sides".
Value group_of(const std::string& id, const std::vector<std::vector<std::string>>& sides) {
  Value group = make_dict();
  group["id"] = id;
  Value users = make_array();
  Value lists = make_array();
  for (const auto& side : sides) {
    lists.push_back(side);
    for (const std::string& key : side) users.push_back(key);
  }
  group["users"] = users;
  group["filled"] = true;
  group["sides"] = lists;
  return group;
}

TEST(SeatFill, ALonePlayerGetsSevenComputerPlayersWithSevenNames) {
  PartyRig rig;
  rig.add_account("solo");
  const auto sides = SeatFill::arrange({fill_block({"solo"})}, false);
  ASSERT_EQ(sides, (std::vector<std::vector<std::string>>{{"solo"}}));
  const FillRoster roster = SeatFill::roster(group_of("g1", sides), rig.accounts);
  ASSERT_EQ(roster.users.size(), 8u);
  EXPECT_EQ(roster.users[0], "solo");
  std::set<std::string> names;
  for (int seat = 1; seat < 8; ++seat) {
    // The key carries the seat's index in the whole roster, not a count of computer players, so
    // the first one here is "cpu:g1:1".
    EXPECT_EQ(roster.users[seat], SeatFill::cpu_key("g1", seat));
    const Value& bot = roster.profiles[roster.users[seat]];
    EXPECT_EQ(bot["bot"], true);
    const std::string nick = get_string(bot, "nick", "");
    ASSERT_TRUE(nick.starts_with(SeatFill::BOT_PREFIX));
    names.insert(nick);
  }
  EXPECT_EQ(names.size(), 7u);
  // The same group always gets the same computer players.
  const FillRoster again = SeatFill::roster(group_of("g1", sides), rig.accounts);
  EXPECT_EQ(again.users, roster.users);
  EXPECT_EQ(again.profiles, roster.profiles);
}

// The five blocks hold nine players, but one seat must stay for a computer. Taking them in order
// and passing over the second pair gives 3 + 1 + 2 + 1 = 7.
TEST(SeatFill, SevenPlayersTakeOneComputerAndAFullRoomNone) {
  std::vector<QueueBlock> blocks = {fill_block({"a", "b", "c"}), fill_block({"d"}), fill_block({"e", "f"}),
                                    fill_block({"g", "h"}), fill_block({"i"})};
  const auto sides = SeatFill::arrange(blocks, false);
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(sides[0].size(), 7u);
  // Eight humans leave no seat to fill, so the answer is no sides at all rather than one full
  // side.
  EXPECT_TRUE(SeatFill::arrange({fill_block({"1", "2", "3", "4", "5", "6", "7", "8"})}, false).empty());
  EXPECT_TRUE(SeatFill::arrange({}, false).empty());
}

TEST(SeatFill, ATrioMeetsThreeComputerPlayersAndTwoTriosNeverShare) {
  PartyRig rig;
  const std::vector<std::string> heroes = {"ignis", "slyva", "morwen"};
  for (int i = 0; i < 3; ++i) {
    rig.add_account(numbered("t", i));
    rig.accounts.at(numbered("t", i)).rest["hero"] = heroes[i];
  }
  // Six humans would fill both sides, so the second trio is left out and its side stays empty. The
  // u players need no accounts because arrange sees only the blocks.
  const auto sides = SeatFill::arrange({fill_block({"t0", "t1", "t2"}), fill_block({"u0", "u1", "u2"})}, true);
  ASSERT_EQ(sides, (std::vector<std::vector<std::string>>{{"t0", "t1", "t2"}, {}}));
  // Several ids are tried because one roster could miss the human heroes by chance.
  for (const char* id : {"a1", "b2", "c3", "d4", "e5", "f6"}) {
    const FillRoster roster = SeatFill::roster(group_of(id, sides), rig.accounts);
    ASSERT_EQ(roster.users.size(), 6u);
    std::set<std::string> bot_heroes;
    for (int seat = 3; seat < 6; ++seat) {
      const std::string hero = get_string(roster.profiles[roster.users[seat]], "hero", "");
      EXPECT_EQ(std::find(heroes.begin(), heroes.end(), hero), heroes.end()) << hero;
      bot_heroes.insert(hero);
    }
    // Three different heroes also rules out a hero missing from all the profiles: the "" defaults
    // would collapse into one entry.
    EXPECT_EQ(bot_heroes.size(), 3u);
  }
}

// Both sides average (2000 + 1000) / 2 = 1500. A with C against B with D would balance as well, so
// the exact match also pins how a tie is settled.
TEST(SeatFill, ThreeByThreeSidesBalanceTheirMeanRatings) {
  std::vector<QueueBlock> blocks = {fill_block({"A"}, 2000), fill_block({"B"}, 2000), fill_block({"C"}, 1000),
                                    fill_block({"D"}, 1000)};
  const auto sides = SeatFill::arrange(blocks, true);
  EXPECT_EQ(sides, (std::vector<std::vector<std::string>>{{"A", "D"}, {"B", "C"}}));
}

TEST(SeatFill, ThePreviewShowsTheSideOfTheRoster) {
  PartyRig rig;
  rig.add_account("a", 1300, 0.05, "Аня");
  rig.add_account("b", 1100, 0.05, "Боря");
  rig.add_account("c", 1500, 0.05, "Вера");
  // A single side means the table of eight, which has no allies to show; two sides mean three
  // against three, with a capacity of 6.
  const Value solo = group_of("g7", {{"a"}});
  Value record = make_dict();
  SeatFill::preview(record, solo, "a", rig.accounts);
  EXPECT_EQ(record["filled"], true);
  EXPECT_EQ(record["capacity"], 8);
  EXPECT_EQ(record["human_count"], 1);
  EXPECT_EQ(record["bot_count"], 7);
  EXPECT_FALSE(record.contains("allies"));

  const Value teams = group_of("g8", {{"a", "b"}, {"c"}});
  Value mine = make_dict();
  SeatFill::preview(mine, teams, "b", rig.accounts);
  EXPECT_EQ(mine["capacity"], 6);
  EXPECT_EQ(mine["bot_count"], 3);
  // The viewer's own side, viewer included: a, b and the computer player that completes it.
  ASSERT_EQ(mine["allies"].size(), 3u);
  EXPECT_EQ(mine["allies"][0], "Аня");
  EXPECT_EQ(mine["allies"][1], "Боря");
  const FillRoster roster = SeatFill::roster(teams, rig.accounts);
  // Roster seats run side by side with the computer players in place, so index 2 is the first
  // side's computer player, while index 2 of the group's users is c.
  EXPECT_EQ(mine["allies"][2], get_string(roster.profiles[roster.users[2]], "nick", ""));
  // Means over the humans only: (1300 + 1100) / 2 = 1200 against 1500 for c alone. The computer
  // seats do not shift them.
  EXPECT_EQ(mine["team_rating"], 1200);
  EXPECT_EQ(mine["enemy_rating"], 1500);
}

TEST(SeatFill, HumansOfARestoredTable) {
  const auto table = [](std::vector<std::string> users, Value extra) {
    Value d = make_dict();
    d["users"] = users;
    d["filled"] = true;
    d["bot_seats"] = Value::array({2});
    // Applied last, so a case can override the defaults, as the one with filled set to false does.
    d.update(extra);
    return d;
  };
  const auto seats = [](int count) {
    Value participants = make_array();
    for (int i = 0; i < count; ++i) participants.push_back(Value{{"id", i}});
    return participants;
  };
  const Value one = make_dict();
  EXPECT_EQ(SeatFill::humans(table({"a", "b", "cpu:t:2"}, one), seats(3)), (std::vector<std::string>{"a", "b"}));
  // With filled off, the bot_seats entry for seat 2 does no harm at a table of two: both users
  // come back.
  EXPECT_EQ(SeatFill::humans(table({"a", "b"}, Value{{"filled", false}}), seats(2)),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(SeatFill::humans(table({"a", "b", "cpu:t:2"}, Value{{"series", "s"}}), seats(3)).empty());
  EXPECT_TRUE(SeatFill::humans(table({"a", "b", "cpu:t:2"}, Value{{"team_series", "s"}}), seats(3)).empty());
  // A cup value of 0 still counts as a cup; an absent entry or a real false does not.
  EXPECT_TRUE(SeatFill::humans(table({"a", "b", "cpu:t:2"}, Value{{"cup", 0}}), seats(3)).empty());
  EXPECT_FALSE(SeatFill::humans(table({"a", "b", "cpu:t:2"}, Value{{"cup", false}}), seats(3)).empty());
  EXPECT_TRUE(SeatFill::humans(table({"a", "a", "cpu:t:2"}, one), seats(3)).empty());
  Value shuffled = seats(3);
  // The ids become 1, 1, 2. Each participant's id has to equal its index, otherwise no humans are
  // returned.
  shuffled[0]["id"] = 1;
  EXPECT_TRUE(SeatFill::humans(table({"a", "b", "cpu:t:2"}, one), shuffled).empty());
}

}  // namespace
}  // namespace velkor::test
