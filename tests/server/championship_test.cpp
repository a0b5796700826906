/*
 * Drives a 64-player championship in memory, from seeding through qualification, semifinals and
 * final, and checks its scoring, check-in rules and saved state. A game goes through a fixed
 * cycle: start() opens it, record() or uncontested() books each pool once, and intermission()
 * closes it after the last booking, returning the keys of players who are out. Between games,
 * ready() checks players in and tick() counts the pause down, telling when the next game may
 * start. The fixture shares one account book and one cup, so ratings and nicknames set in the
 * accounts show up in seeding and standings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "server/championship.h"

namespace velkor {
namespace {

// Pads to two digits, so 5 becomes "k05" and 15 becomes "k15". The number is zero-based: seed n in
// the tests is key_of(n - 1).
std::string key_of(int seed) {
  const std::string digits = std::to_string(seed);
  return "k" + std::string(digits.size() < 2 ? 1 : 0, '0') + digits;
}

// 64 accounts rated strictly downwards: key_of(0) is seed 1.
AccountBook ranked_accounts() {
  AccountBook accounts;
  for (int i = 0; i < 64; ++i) {
    AccountRecord account;
    account.nick = "Игрок" + std::to_string(i);
    // Ratings run from 2000 down to 1937 with no ties, so the seeding has exactly one right
    // answer.
    account.rating = 2000 - i;
    accounts.put(key_of(i), account);
  }
  return accounts;
}

std::vector<std::string> all_keys() {
  std::vector<std::string> keys;
  for (int i = 63; i >= 0; --i) keys.push_back(key_of(i));  // drawn in no rating order
  return keys;
}

// Seat records of a table where everybody placed in pool order.
Value placed_in_order(std::size_t seats) {
  Value rows = make_array();
  // Placements count from 1. The record at index i belongs to the player at index i of the pool,
  // which is how the tests aim a result at a chosen player.
  for (std::size_t i = 0; i < seats; ++i) rows.push_back(Value{{"placement", i + 1}, {"technical", false}});
  return rows;
}

// Maps each player still in the cup to true. A test takes somebody offline by erasing the key, not
// by setting it to false.
Value everyone_online(const Championship& cup) {
  Value online = make_dict();
  for (const std::string& key : cup.players()) online[key] = true;
  return online;
}

class ChampionshipSeries : public testing::Test {
 protected:
  // The accounts member is filled by its initializer before SetUp runs, so the ratings are there
  // when open() seeds the pools.
  void SetUp() override { cup.open("series1", all_keys(), accounts); }
  // Plays one game in every pool with the pool order as the placements.
  std::vector<std::string> play_game_in_order() {
    cup.start();
    std::vector<std::string> released;
    // The pool count is read again on every pass because the last intermission() of a stage
    // replaces the pools. Going from 8 pools to 2, the index moves from 7 to 8 and the loop still
    // ends. Calling intermission() after every pool also exercises the calls made while other
    // pools are unbooked.
    for (std::size_t i = 0; i < cup.d.pools.size(); ++i) {
      EXPECT_TRUE(cup.record(i, placed_in_order(cup.d.pools[i].size())));
      const std::vector<std::string> out = cup.intermission(accounts);
      released.insert(released.end(), out.begin(), out.end());
    }
    return released;
  }
  void check_everyone_in() {
    for (const std::string& key : cup.players()) cup.ready(key);
  }
  AccountBook accounts = ranked_accounts();
  Championship cup;
};

TEST_F(ChampionshipSeries, SnakeSeedsEightPoolsByRatingAndChecksEveryoneIn) {
  ASSERT_EQ(cup.d.pools.size(), 8u);
  // The snake runs forward on even rows and backward on odd ones. The first pool takes seed 1,
  // then 16 at the end of the reversed second row, then 17, while the last pool takes 8, 9, 24,
  // 25.
  const std::vector<int> first = {1, 16, 17, 32, 33, 48, 49, 64};
  const std::vector<int> last = {8, 9, 24, 25, 40, 41, 56, 57};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(cup.d.pools[0][i], key_of(first[i] - 1));
    EXPECT_EQ(cup.d.pools[7][i], key_of(last[i] - 1));
  }
  EXPECT_EQ(cup.d.checked.size(), 64u);
  EXPECT_EQ(cup.d.stage, 0);
  EXPECT_EQ(cup.d.remaining, 0.0);
  EXPECT_TRUE(cup.tick(0.0, make_dict()));  // the first game starts at once
}

TEST_F(ChampionshipSeries, QualificationTopTwoAlternateIntoTheSemifinalPools) {
  EXPECT_TRUE(play_game_in_order().empty());
  EXPECT_EQ(cup.d.stage, 0);
  check_everyone_in();
  const std::vector<std::string> released = play_game_in_order();
  // Six of the eight players leave each of the 8 pools, 48 in all, and the other 16 form the
  // semifinals with fresh score rows. Nobody is released after the first game, since the stage has
  // two.
  EXPECT_EQ(released.size(), 48u);
  ASSERT_EQ(cup.d.stage, 1);
  ASSERT_EQ(cup.d.pools.size(), 2u);
  // Pool 1's first and second seeds go to semifinal pools 1 and 2, pool 2's to 2 and 1.
  EXPECT_EQ(cup.d.pools[0][0], key_of(0));
  EXPECT_EQ(cup.d.pools[1][0], key_of(15));
  EXPECT_EQ(cup.d.pools[1][1], key_of(1));
  EXPECT_EQ(cup.d.pools[0][1], key_of(14));
  EXPECT_EQ(cup.d.score.size(), 16u);
  EXPECT_EQ(cup.d.score.at(key_of(0)), GrandScoreRow{});
  ASSERT_EQ(cup.d.archive.size(), 1u);
  EXPECT_EQ(cup.d.archive[0].size(), 8u);
}

TEST_F(ChampionshipSeries, PauseCountsThreeHundredSixtySecondsAndStartsEarlyOnlyInTheLastMinute) {
  play_game_in_order();
  EXPECT_FALSE(cup.d.playing);
  EXPECT_EQ(cup.d.remaining, 360.0);
  EXPECT_TRUE(cup.d.checked.empty());
  check_everyone_in();
  const Value online = everyone_online(cup);
  // 360 - 299 leaves 61 seconds, one too many for an early start even with everyone checked in and
  // online.
  EXPECT_FALSE(cup.tick(299.0, online));
  EXPECT_TRUE(cup.tick(1.0, online));  // 60 s left, everyone in
}

TEST_F(ChampionshipSeries, CheckInIsNeededBeforeEveryLaterGame) {
  play_game_in_order();
  const Value online = everyone_online(cup);
  const std::string late = cup.d.pools[3][2];
  for (const std::string& key : cup.players()) {
    if (key != late) {
      EXPECT_TRUE(cup.ready(key));
    }
  }
  // 60 seconds are left here, which would allow an early start, but one online player has not
  // checked in. Only the end of the pause overrides that, two ticks later.
  EXPECT_FALSE(cup.tick(300.0, online));
  EXPECT_FALSE(cup.tick(59.0, online));
  EXPECT_TRUE(cup.tick(1.0, online));  // the pause ran out
  cup.start();
  EXPECT_FALSE(cup.ready(late));  // too late once the game plays
}

TEST_F(ChampionshipSeries, OnlinePlayersWhoDidNotCheckInBlockTheEarlyStart) {
  play_game_in_order();
  check_everyone_in();
  Value online = everyone_online(cup);
  // Everyone is checked in and 30 seconds would be left, yet one player missing from the online
  // map is enough to hold back the early start. It takes both conditions for all players.
  online.erase(cup.d.pools[0][0]);
  EXPECT_FALSE(cup.tick(330.0, online));
}

TEST_F(ChampionshipSeries, ASinglePresentPlayerGetsAByeAndTheRestAreAbsent) {
  cup.start();
  const std::string present = cup.d.pools[2][5];
  ASSERT_TRUE(cup.uncontested(2, present));
  EXPECT_FALSE(cup.uncontested(2, present));  // booked once per game
  // A walkover counts as the pool's booking, so a later table result for the same game is refused
  // and cannot add points on top.
  EXPECT_FALSE(cup.record(2, placed_in_order(8)));
  for (const std::string& key : cup.d.pools[2]) {
    const GrandScoreRow& row = cup.d.score.at(key);
    EXPECT_EQ(row.places, std::vector<int64_t>{key == present ? Championship::BYE : Championship::ABSENT});
    EXPECT_EQ(row.byes, key == present ? 1 : 0);
    EXPECT_EQ(row.total, 0);
  }
  const Value rows = cup.standings(2, accounts);
  EXPECT_EQ(rows[0]["nick"], accounts.at(present).nick);  // the bye ranks ahead of the absences
  EXPECT_TRUE(rows[0]["eligible"].get<bool>());
  EXPECT_FALSE(rows[1]["eligible"].get<bool>());
}

TEST_F(ChampionshipSeries, AllPoolsUncontestedFinishTheGameAtOnce) {
  cup.start();
  for (std::size_t i = 0; i < 8; ++i) {
    // Runs before each booking, with 0 to 7 pools done, and must not end the game while any pool
    // is open. Only the call after the loop sees all eight booked and begins the pause.
    EXPECT_TRUE(cup.intermission(accounts).empty());
    cup.uncontested(i, "");
  }
  EXPECT_TRUE(cup.intermission(accounts).empty());
  EXPECT_FALSE(cup.d.playing);
  EXPECT_EQ(cup.d.remaining, 360.0);
}

// Ranking second is not enough to advance: a player also needs a game or a bye that makes the row
// eligible. The first pool therefore sends one player instead of two, giving 7 * 2 + 1 = 15
// semifinalists.
TEST_F(ChampionshipSeries, APlayerWithNoGameDoesNotAdvanceEvenWhenPlacedSecond) {
  Value winner_only = make_array();
  winner_only.push_back(Value{{"placement", 1}, {"technical", false}});
  for (int seat = 1; seat < 8; ++seat)
    winner_only.push_back(Value{{"placement", seat + 1}, {"technical", true}, {"no_show", true}});
  for (int game = 0; game < 2; ++game) {
    cup.start();
    for (std::size_t i = 0; i < 8; ++i) {
      cup.record(i, i == 0 ? winner_only : placed_in_order(8));
      cup.intermission(accounts);
    }
    check_everyone_in();
  }
  ASSERT_EQ(cup.d.stage, 1);
  const std::vector<std::string> semis = cup.players();
  EXPECT_EQ(semis.size(), 15u);
  EXPECT_NE(std::find(semis.begin(), semis.end(), key_of(0)), semis.end());
  EXPECT_EQ(std::find(semis.begin(), semis.end(), key_of(15)), semis.end());
  // The second of pool 1 stands in the archive as not eligible, marked absent twice.
  const Value& second = cup.d.archive[0][0][1];
  EXPECT_FALSE(second["eligible"].get<bool>());
  EXPECT_EQ(second["places"], Value({Championship::ABSENT, Championship::ABSENT}));
}

TEST_F(ChampionshipSeries, TechnicalLossesAreMarkedAbsentOrForfeitAndScoreNothing) {
  cup.start();
  Value seats = placed_in_order(8);
  // A technical loss with no_show is marked ABSENT, and one without it FORFEIT. Neither adds to
  // the total or to the games played, although both records carry a placement.
  seats[6] = Value{{"placement", 7}, {"technical", true}, {"no_show", true}};
  seats[7] = Value{{"placement", 8}, {"technical", true}};
  ASSERT_TRUE(cup.record(0, seats));
  const GrandScoreRow& absent = cup.d.score.at(cup.d.pools[0][6]);
  const GrandScoreRow& forfeit = cup.d.score.at(cup.d.pools[0][7]);
  EXPECT_EQ(absent.places, std::vector<int64_t>{Championship::ABSENT});
  EXPECT_EQ(forfeit.places, std::vector<int64_t>{Championship::FORFEIT});
  EXPECT_EQ(absent.total + forfeit.total + absent.played + forfeit.played, 0);
  EXPECT_EQ(cup.d.score.at(cup.d.pools[0][0]).total, 10);
  EXPECT_EQ(cup.d.score.at(cup.d.pools[0][5]).total, 3);
}

TEST_F(ChampionshipSeries, AWholeSeriesCrownsOneChampionAndReleasesEveryone) {
  std::set<std::string> released;
  int games = 0;
  while (!cup.over()) {
    ASSERT_LT(++games, 10);
    // The insert fails on a repeated key, so this also proves that no player is released twice
    // over the whole series.
    for (const std::string& key : play_game_in_order()) EXPECT_TRUE(released.insert(key).second);
    check_everyone_in();
  }
  // Two qualification games, two semifinal games and three in the final.
  EXPECT_EQ(games, 7);
  EXPECT_EQ(released.size(), 64u);
  EXPECT_EQ(cup.d.winner, key_of(0));
  EXPECT_EQ(cup.d.archive.size(), 3u);
  EXPECT_TRUE(cup.packet(key_of(0), accounts).is_null());
}

TEST_F(ChampionshipSeries, AFinalWonOnlyByByesCrownsNobody) {
  while (cup.d.stage < 2) {
    play_game_in_order();
    check_everyone_in();
  }
  const std::string lone = cup.d.pools[0][0];
  // Three walkovers use up all the final's games. A bye adds neither points nor a played game, so
  // the series ends without a champion.
  for (int game = 0; game < 3; ++game) {
    cup.start();
    cup.uncontested(0, lone);
    cup.intermission(accounts);
  }
  EXPECT_TRUE(cup.over());
  EXPECT_EQ(cup.d.winner, "");
}

TEST_F(ChampionshipSeries, PacketShowsThePlayersPoolAndRank) {
  const std::string key = cup.d.pools[4][3];
  Value packet = cup.packet(key, accounts);
  EXPECT_EQ(packet["type"], "grand");
  EXPECT_EQ(packet["id"], "series1");
  EXPECT_EQ(packet["stage"], "Квалификация");
  // Pool numbers in the packet count from 1, so index 4 is shown as 5. Likewise, index 3 within
  // the pool gives rank 4 while no game is booked.
  EXPECT_EQ(packet["pool"], 5);
  EXPECT_EQ(packet["advance"], 2);
  EXPECT_EQ(packet["games"], 2);
  EXPECT_EQ(packet["rank"], 4);  // seeded order before the first booking
  EXPECT_TRUE(packet["ready"].get<bool>());
  EXPECT_EQ(packet["rows"].size(), 8u);
  EXPECT_TRUE(cup.packet("stranger", accounts).is_null());
  cup.start();
  Value seats = placed_in_order(8);
  // Swapping the records gives the player at index 3 placement 1, worth 10 points, which lifts the
  // rank from 4 to 1.
  std::swap(seats[0], seats[3]);
  cup.record(4, seats);
  packet = cup.packet(key, accounts);
  EXPECT_EQ(packet["rank"], 1);
  EXPECT_EQ(packet["rows"][0]["total"], 10);
  EXPECT_EQ(packet["game"], 1);
  EXPECT_TRUE(packet["playing"].get<bool>());
}

TEST_F(ChampionshipSeries, EqualNamesInAPoolAreTagged) {
  accounts.edit(cup.d.pools[1][0])->nick = "Близнец";
  accounts.edit(cup.d.pools[1][1])->nick = "Близнец";
  const Value rows = cup.standings(1, accounts);
  EXPECT_TRUE(rows[0].contains("nick_tag"));
  EXPECT_TRUE(rows[1].contains("nick_tag"));
  EXPECT_FALSE(rows[2].contains("nick_tag"));
}

TEST_F(ChampionshipSeries, StateSurvivesItsSavedForm) {
  play_game_in_order();
  // Checks one player in so that the saved state holds a partly filled check-in list alongside
  // scores and a running pause.
  cup.ready(cup.d.pools[0][0]);
  GrandCupState restored;
  std::string why;
  ASSERT_TRUE(GrandCupState::from_value(Value::parse(cup.d.to_value().dump()), restored, why)) << why;
  EXPECT_EQ(restored, cup.d);
}

TEST(GrandCupState, RefusesBrokenRecordsAndKeepsTheTarget) {
  Championship cup;
  AccountBook accounts = ranked_accounts();
  cup.open("s", all_keys(), accounts);
  const Value good = cup.d.to_value();
  struct Case {
    const char* field;
    Value value;
  };
  const std::vector<Case> cases = {
      {"stage", 4},           {"stage", "0"},           {"pools", Value{{"a"}}},     {"score", make_array()},
      {"finished", Value{9}}, {"remaining", "soon"},    {"playing", 1},              {"archive", make_dict()},
      {"winner", 0},          {"id", Value()},          {"checked", make_array()},
  };
  // Each case spoils a single field of a record that is otherwise good, so a refusal can only come
  // from that field. The preset id shows that a failed read leaves the target as it was.
  for (const Case& c : cases) {
    Value broken = good;
    broken[c.field] = c.value;
    GrandCupState out;
    out.id = "kept";
    std::string why;
    EXPECT_FALSE(GrandCupState::from_value(broken, out, why)) << c.field;
    EXPECT_EQ(out.id, "kept");
  }
  Value unknown_player = good;
  // The player is still listed in a pool but has no score row. Each part is well formed by itself,
  // so this is caught only by checking the pools against the scores.
  unknown_player["score"].erase(key_of(5));
  GrandCupState out;
  std::string why;
  EXPECT_FALSE(GrandCupState::from_value(unknown_player, out, why));
  EXPECT_EQ(why, "score");
}

TEST(ChampionshipOrder, TiesBreakOnPlaceCountsThenByesThenTheLastMark) {
  using Row = GrandScoreRow;
  // Equal totals of 16 are decided by first places, two against one, even though the other row has
  // the better last mark, 3 against 8.
  const Row two_firsts{16, {1, 1, 8}, 3, 0};
  const Row one_first{16, {1, 2, 3}, 3, 0};  // 10 + 8 + 6 would be 24: totals set by hand
  EXPECT_TRUE(Championship::_better(two_firsts, one_first));
  EXPECT_FALSE(Championship::_better(one_first, two_firsts));
  const Row seconds{8, {2, 8}, 2, 0};
  const Row thirds{8, {3, 7}, 2, 0};
  EXPECT_TRUE(Championship::_better(seconds, thirds));
  const Row bye{0, {Championship::BYE}, 0, 1};
  const Row absent{0, {Championship::ABSENT}, 0, 0};
  const Row forfeit{0, {Championship::FORFEIT}, 0, 0};
  EXPECT_TRUE(Championship::_better(bye, absent));
  EXPECT_TRUE(Championship::_better(absent, forfeit));
  // A row is not better than its equal, which a comparison used for sorting must guarantee.
  EXPECT_FALSE(Championship::_better(absent, absent));
  EXPECT_TRUE(Championship::_better(Row{1, {8}, 1, 0}, bye));
}

TEST(ChampionshipMarks, NameByesAbsencesAndTechnicalLosses) {
  EXPECT_EQ(Championship::mark(Championship::BYE), "Проход");
  EXPECT_EQ(Championship::mark(Championship::ABSENT), "Неявка");
  EXPECT_EQ(Championship::mark(Championship::FORFEIT), "Тех.");
  EXPECT_EQ(Championship::mark(3), "3");
}

}  // namespace
}  // namespace velkor
