/*
 * Checks the rules of the trio cup on the series object alone, with times passed in as plain
 * numbers. A cup is created with its squads, open_stage() lays out the first bracket, book()
 * records each played match, and open_next_stage() pairs the winners once the pause is due. The
 * restore tests send a saved cup through text and back, and check what is recomputed and what is
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "server/team_cup_series.h"

namespace velkor {
namespace {

// Keys run from p0 to p(3 × teams − 1), three in a row for each team.
std::vector<std::string> players(int teams) {
  std::vector<std::string> keys;
  for (int i = 0; i < 3 * teams; ++i) {
    std::string key = "p";
    key += std::to_string(i);
    keys.push_back(key);
  }
  return keys;
}

// The cup has no open matches yet; the caller runs open_stage(). Squad numbers start at 1 while
// team indexes start at 0.
TeamCupSeries cup_of(int teams) {
  std::vector<TeamCupSquad> squads;
  for (int t = 0; t < teams; ++t) squads.push_back(TeamCupSquad::named(t + 1, {}, {"a", "b", "c"}));
  return TeamCupSeries::create("c0ffeec0ffeec0ffeec0ffee", players(teams), std::move(squads), make_dict());
}

using Pair = std::pair<int64_t, int64_t>;  // b -1 for a bye

std::vector<Pair> stage_rows(const TeamCupSeries& cup, int64_t stage) {
  std::vector<Pair> rows;
  for (const TeamCupMatch& match : cup.matches) {
    if (match.stage == stage) rows.emplace_back(match.a, match.b);
  }
  return rows;
}

TEST(TeamCupSeries, TakesNineToTwentyFourPlayersInThrees) {
  for (std::size_t count : {9u, 12u, 15u, 24u}) EXPECT_TRUE(TeamCupSeries::accepts(count)) << count;
  // 6 and 27 divide by three but lie outside the range; 8, 10 and 25 do not divide.
  for (std::size_t count : {0u, 6u, 8u, 10u, 25u, 27u}) EXPECT_FALSE(TeamCupSeries::accepts(count)) << count;
}

TEST(TeamCupSeries, FirstStageBracketsByNumberOfTeams) {
  struct Case {
    int teams;
    int64_t stage;
    std::vector<Pair> rows;
  };
  const std::vector<Case> cases = {
      {3, 1, {{0, 1}, {2, -1}}},
      {4, 1, {{0, 1}, {2, 3}}},
      {5, 0, {{0, 1}, {2, -1}, {3, -1}, {4, -1}}},
      {6, 0, {{0, 1}, {2, -1}, {3, 4}, {5, -1}}},
      {7, 0, {{0, 1}, {2, 3}, {4, 5}, {6, -1}}},
      {8, 0, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}},
  };
  for (const Case& c : cases) {
    TeamCupSeries cup = cup_of(c.teams);
    EXPECT_EQ(cup.stage, c.stage) << c.teams;
    const std::vector<std::size_t> opened = cup.open_stage();
    EXPECT_EQ(stage_rows(cup, c.stage), c.rows) << c.teams;
    // Each missing team turns one match into a bye. From the quarterfinals 4 − (8 − teams) matches
    // are played, so 5 teams give 1 and 7 give 3; from the semifinals it is teams − 2.
    EXPECT_EQ(static_cast<int>(opened.size()), c.teams - (c.stage == 0 ? 4 : 2)) << c.teams;
    EXPECT_EQ(cup.waiting, static_cast<int64_t>(opened.size()));
    // A bye is decided as soon as it is laid out: it has no b, and its a already stands as the
    // winner.
    for (const TeamCupMatch& match : cup.matches) EXPECT_EQ(match.bye, match.winner == match.a && match.b < 0);
  }
}

TEST(TeamCupSeries, FiveTriosPlayThroughToTheFinal) {
  TeamCupSeries cup = cup_of(5);
  ASSERT_EQ(cup.open_stage(), std::vector<std::size_t>{0});
  EXPECT_FALSE(cup.book(1, true, {2, 0}, 5.0).booked);  // a bye is never booked
  // The flag says whether a won. False makes team 1 the winner, and team 0 is released at once.
  TeamCupSeries::Booking quarter = cup.book(0, false, {1, 2}, 100.0);
  ASSERT_TRUE(quarter.booked);
  EXPECT_EQ(quarter.released, std::vector<int64_t>{0});
  EXPECT_FALSE(cup.book(0, true, {2, 0}, 101.0).booked);  // booked once
  EXPECT_EQ(cup.active, (std::vector<int64_t>{1, 2, 3, 4}));
  // 9.8 s are left until 110, and the countdown rounds up to 10.
  EXPECT_EQ(cup.seconds_left(100.2), 10);
  EXPECT_FALSE(cup.due(109.9));
  ASSERT_TRUE(cup.due(110.0));
  // The four quarterfinals hold indexes 0 to 3, so the semifinals are 4 and 5.
  EXPECT_EQ(cup.open_next_stage(), (std::vector<std::size_t>{4, 5}));
  EXPECT_EQ(stage_rows(cup, 1), (std::vector<Pair>{{1, 2}, {3, 4}}));
  EXPECT_EQ(cup.seconds_left(110.0), -1);
  cup.book(4, true, {2, 1}, 200.0);
  EXPECT_LT(cup.next, 0.0);  // the other semifinal still plays
  cup.book(5, false, {0, 2}, 230.0);
  EXPECT_EQ(cup.next, 240.0);  // ten seconds after the stage's last match
  EXPECT_EQ(cup.open_next_stage(), std::vector<std::size_t>{6});
  // Match 4 went to its a, team 1, and match 5 to its b, team 4.
  EXPECT_EQ(stage_rows(cup, 2), (std::vector<Pair>{{1, 4}}));
  const TeamCupSeries::Booking final = cup.book(6, true, {2, 0}, 300.0);
  EXPECT_TRUE(final.over);
  // The final releases both teams, the loser first and then the winner.
  EXPECT_EQ(final.released, (std::vector<int64_t>{4, 1}));
  EXPECT_EQ(cup.matches[6].rounds, (std::array<int64_t, 2>{2, 0}));
}

TEST(TeamCupSeries, ThreeTriosStartAtTheSemifinals) {
  TeamCupSeries cup = cup_of(3);
  ASSERT_EQ(cup.open_stage(), std::vector<std::size_t>{0});
  cup.book(0, true, {2, 1}, 0.0);
  ASSERT_TRUE(cup.due(10.0));
  cup.open_next_stage();
  // Team 2 had the bye, so it meets the winner of match 0 in the final.
  EXPECT_EQ(stage_rows(cup, 2), (std::vector<Pair>{{0, 2}}));
}

TEST(TeamCupSquad, AClanSharedByAllThreeNamesTheSquad) {
  EXPECT_EQ(TeamCupSquad::named(2, {"Волки", "Волки", "Волки"}, {}).name, "Волки");
  EXPECT_EQ(TeamCupSquad::named(2, {"Волки", "Волки", ""}, {}).name, "Тройка 2");
  // Two members of the same clan are not enough; the squad falls back to its number.
  EXPECT_EQ(TeamCupSquad::named(7, {"Волки", "Совы", "Волки"}, {}).name, "Тройка 7");
  EXPECT_EQ(TeamCupSquad::named(1, {"", "", ""}, {}).name, "Тройка 1");
}

class TeamCupRestore : public testing::Test {
 protected:
  void SetUp() override {
    cup = cup_of(5);
    cup.open_stage();
  }
  bool restore(const Value& saved, double now = 500.0) {
    // Dumping and parsing takes the cup through text, so a value that doesn't survive
    // serialization is caught here.
    return TeamCupSeries::from_value(cup.id, Value::parse(saved.dump()), now, restored, why);
  }
  TeamCupSeries cup;
  TeamCupSeries restored;
  std::string why;
};

TEST_F(TeamCupRestore, AStagePauseReopensForTenSeconds) {
  cup.book(0, true, {2, 0}, 100.0);
  ASSERT_TRUE(restore(cup.to_value())) << why;
  EXPECT_EQ(restored.next, 510.0);
  // The deadline is the one field meant to differ: 110 when saved, 500 + 10 after the restore.
  // With it put back, the rest must be equal.
  restored.next = cup.next;
  EXPECT_EQ(restored, cup);
}

TEST_F(TeamCupRestore, ARestartDuringAStageKeepsTheLosersOut) {
  // Six teams replace the fixture's five, because two real matches are needed: match 0 is booked
  // while match 2 is still open.
  cup = cup_of(6);
  cup.open_stage();
  cup.book(0, false, {0, 2}, 100.0);
  Value saved = cup.to_value();
  saved["active"] = Value{0, 1, 2, 3, 4, 5};  // written before the booking's release reached it
  saved.erase("continuing");
  ASSERT_TRUE(restore(saved)) << why;
  // Team 0 lost match 0, so it is dropped although the saved list still names it; the booked
  // matches outweigh that list.
  EXPECT_EQ(restored.active, (std::vector<int64_t>{1, 2, 3, 4, 5}));
  // Match 2 is undecided, so the stage goes on and no pause is set.
  EXPECT_LT(restored.next, 0.0);
  EXPECT_TRUE(restored.continuing.empty());
}

TEST_F(TeamCupRestore, RefusesCupsThatDoNotPassTheChecks) {
  struct Case {
    const char* name;
    const char* field;
    Value value;
  };
  const std::vector<Case> cases = {
      {"wrong id", "id", "0000"},
      {"two teams", "teams", Value{Value{"a", "b", "c"}, Value{"d", "e", "f"}}},
      {"squads short", "squads", Value{make_dict()}},
      {"stage 3", "stage", 3},
      {"active not a list", "active", 1},
      {"active unknown team", "active", Value{9}},
      {"matches not a list", "matches", make_dict()},
      {"continuing a list", "continuing", make_array()},
  };
  for (const Case& c : cases) {
    Value saved = cup.to_value();
    saved[c.field] = c.value;
    // A marker in the output: a refused restore must leave the target as it was, not half filled.
    restored.id = "kept";
    EXPECT_FALSE(restore(saved)) << c.name;
    EXPECT_EQ(restored.id, "kept") << c.name;
  }
  Value short_team = cup.to_value();
  // One team with two members is enough to refuse the whole cup.
  short_team["teams"][2] = Value{"p6", "p7"};
  EXPECT_FALSE(restore(short_team));
}

}  // namespace
}  // namespace velkor
