// The team battle of a 3 × 3 table, its shared lives and the decision.
#include <gtest/gtest.h>

#include "battle/team_round_report.h"
#include "server/account_book.h"
#include "server/match_metrics.h"
#include "team_table_rig.h"

namespace velkor {
namespace {

using test::TeamRig;

TEST(TeamTableLives, ALostRoundTakesEightPlusTheRoundAndFourForACleanSweep) {
  struct Case {
    int round;
    int survivors;
    int64_t loss;
  };
  // Round 5 with three survivors costs 8 + 5 + 4 = 17, and with two survivors 8 + 5 = 13. The
  // bonus needs all three alive, and the loss has no cap at round 30: 8 + 30 + 4 = 42.
  for (const Case& c : {Case{5, 3, 17}, Case{5, 2, 13}, Case{1, 1, 9}, Case{1, 3, 13}, Case{30, 3, 42}}) {
    EXPECT_EQ(TeamTable::round_loss(c.round, c.survivors), c.loss) << c.round << " " << c.survivors;
  }
}

TEST(TeamTableLives, AfterTheLastRoundLivesThenRoundWinsThenTheCoinDecide) {
  struct Case {
    std::array<int64_t, 2> lives;
    std::array<int64_t, 2> wins;
    int64_t coin;
    int winner;
  };
  // In the first four cases a lower criterion points the other way, which proves the order: 40
  // lives beat 12 despite 10 wins against 20. With everything equal the parity of the coin
  // decides, so 6 gives team 0 and 7 gives team 1.
  for (const Case& c : {Case{{40, 12}, {10, 20}, 0, 0}, Case{{12, 40}, {20, 10}, 1, 1}, Case{{30, 30}, {16, 14}, 1, 0},
                        Case{{30, 30}, {14, 16}, 0, 1}, Case{{30, 30}, {15, 15}, 6, 0}, Case{{30, 30}, {15, 15}, 7, 1}}) {
    EXPECT_EQ(TeamTable::final_winner(c.lives, c.wins, c.coin), c.winner);
  }
}

TEST(TeamTableFight, OneTeamBattleARoundThenTheLosersShareTheLoss) {
  TeamRig rig;
  TeamTable& table = rig.make({5});
  rig.to_shop();
  ASSERT_EQ(table.game.current_pairs.size(), 1u);
  // The single pair stands for the whole battle and names the first seat of each team, 0 and 3.
  EXPECT_EQ(table.game.current_pairs[0].a, 0);
  EXPECT_EQ(table.game.current_pairs[0].b, 3);
  rig.ready_humans();
  ASSERT_TRUE(rig.run_to("battle"));
  const PairEntry& pair = table.game.current_pairs[0];
  // The battle seed follows from the table seed, the round and the two pair seats, so the same
  // battle can be computed again.
  EXPECT_EQ(pair.seed.value_or(0), table.seeds().duel(Value::array({table.seed(), "duel", 1, 0, 3})));
  // The battle phase lasts one second of lead-in, the length of the fight and the outro. The
  // fallback of -1.0 makes a missing length fail the comparison.
  EXPECT_DOUBLE_EQ(table.left(), 1.0 + pair.wall.value_or(-1.0) + Table::BATTLE_OUTRO);
  EXPECT_FALSE(table.clock_for(0).contains("live_pairs"));
  // Read during the battle, so that the loss can be worked out independently of the results phase.
  const int survivors = static_cast<int>(get_int(table.d["fight"], "winner_survivors", -1));

  ASSERT_TRUE(rig.run_to("results"));
  const Value& archive = get_array(table.d, "archive");
  ASSERT_EQ(archive.size(), 1u);
  TeamRoundReport report;
  ASSERT_EQ(TeamRoundReport::from_value(archive[0], report), Error::ok);
  const int lost = 1 - report.round_winner;
  // In round 1 a clean sweep leaves 100 - 13 = 87 lives, and a win with fewer survivors leaves 91.
  EXPECT_EQ(table.health(lost), 100 - TeamTable::round_loss(1, survivors));
  EXPECT_EQ(table.health(report.round_winner), 100);
  EXPECT_EQ(table.round_wins(report.round_winner), 1);
  // Lives belong to the team, and each seat mirrors them: i / 3 is 0 for seats 0 to 2 and 1 for
  // seats 3 to 5.
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(table.participant(i).hp, static_cast<double>(table.health(i / 3)));
  const Value snap = table.snapshot(0);
  EXPECT_EQ(snap["health"], table.d["health"]);
  EXPECT_EQ(snap["rounds"], table.d["rounds"]);
  EXPECT_EQ(table.winner(), -1);
  ASSERT_TRUE(rig.run_to("shop"));
  EXPECT_EQ(table.game.round, 2);
}

TEST(TeamTableFight, TheThirtiethRoundEndsTheMatchInAnyCase) {
  TeamRig rig;
  TeamTable& table = rig.make({4});
  rig.to_shop();
  // Jumping to the last round leaves both teams with plenty of lives: the loser drops from 100 to
  // 58 at worst, so it is the round limit that ends the match.
  table.game.round = GameSession::ROUND_LIMIT;
  rig.ready_humans();
  ASSERT_TRUE(rig.run_to("results"));
  const int winner = table.winner();
  ASSERT_GE(winner, 0);
  // The expected winner is rebuilt from the table's lives, round wins and keyed coin, so the check
  // holds whichever team won the battle.
  EXPECT_EQ(winner, TeamTable::final_winner({table.health(0), table.health(1)},
                                            {table.round_wins(0), table.round_wins(1)},
                                            table.seeds().derive(Value::array({table.seed(), "team_end"}))));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(table.participant(i).placement, i / 3 == winner ? 1 : 2);
    EXPECT_EQ(table.participant(i).eliminated, i / 3 != winner);
  }
  ASSERT_TRUE(rig.run_to("finished", 10.0));
}

TEST(TeamTableFight, ATeamWithoutLivesLosesTheMatch) {
  TeamRig rig;
  TeamTable& table = rig.make();
  // The smallest loss in round 1 is 8 + 1 = 9, so five lives cannot survive it whoever loses.
  table.d["health"] = Value::array({5, 5});
  rig.to_shop();
  rig.ready_humans();
  ASSERT_TRUE(rig.run_to("results"));
  const int winner = table.winner();
  ASSERT_GE(winner, 0);
  // Lives stop at zero and do not go negative.
  EXPECT_EQ(table.health(1 - winner), 0);
  EXPECT_EQ(table.game.round, 1);
  const Value settled = table.snapshot(winner * 3);
  EXPECT_EQ(settled["participants"][0]["placement"], winner == 0 ? 1 : 2);
  ASSERT_TRUE(rig.run_to("finished", 10.0));
}

TEST(TeamTableFight, TheMatchMetricsReadTheDraftAndTheDecision) {
  TeamRig rig;
  TeamTable& table = rig.make();
  table.d["health"] = Value::array({3, 3});
  // A dropped player whose turn times out is intercepted, which gives the one intercepted seat
  // counted below.
  table.set_dropped(1, true);
  ASSERT_TRUE(rig.run_to("shop"));  // every turn times out
  rig.to_shop();
  rig.ready_humans();
  ASSERT_TRUE(rig.run_to("results"));
  ASSERT_GE(table.winner(), 0);
  Value stats = MatchMetrics::empty();
  MatchMetrics::settled(stats, table.d, AccountBook());
  // The first entry of the order is seat 0 or 3, so dividing by three yields the team that picked
  // first.
  const int first = static_cast<int>(get_array(table.d["draft"], "order")[0]);
  EXPECT_EQ(stats["team_matches"], 1);
  EXPECT_EQ(stats["team_auto"], 6);
  EXPECT_EQ(stats["first_auto"], 1);
  EXPECT_EQ(stats["first_team_wins"], first / 3 == table.winner() ? 1 : 0);
  EXPECT_EQ(stats["intercepted_seats"], 1);
}

TEST(TeamTableFight, ATeamCupSeatNeverPresentLosesOnATechnicality) {
  // The same absence is played with and without a team series, since the technical loss must
  // depend on the series.
  for (const bool cup : {true, false}) {
    TeamRig rig;
    TeamTable& table = rig.make();
    if (cup) table.d["team_series"] = "cup-1";
    table.d["health"] = Value::array({1, 1});
    rig.online.erase(TeamRig::human_key(4));  // never connects
    rig.to_shop();
    rig.ready_humans();
    ASSERT_TRUE(rig.run_to("results"));
    ASSERT_GE(table.winner(), 0);
    EXPECT_EQ(get_bool(table.seat(4), "technical", false), cup);
    // Seat 3 is an ally of the absent player and was present, so the loss must not spread to the
    // team.
    EXPECT_FALSE(get_bool(table.seat(3), "technical", false));
    if (cup) {
      EXPECT_EQ(get_int(table.participant(4).extra, "points", -1), 0);
    }
  }
}

TEST(TeamTableFight, ASettledSnapshotMarksSeatsWhoseConnectionIsGone) {
  TeamRig rig;
  TeamTable& table = rig.make();
  rig.to_shop();
  rig.ready_humans();
  // The connection goes after the draft and the shop, so seat 2 did take part and is merely absent
  // when the match is settled.
  rig.online.erase(TeamRig::human_key(2));
  ASSERT_TRUE(rig.run_to("results"));
  const Value rows = table.snapshot(0)["participants"];
  EXPECT_EQ(rows[2]["disconnected"], true);
  EXPECT_EQ(rows[1]["disconnected"], false);
  // A viewer's own row is not marked, even though others see that same seat as disconnected.
  EXPECT_EQ(table.snapshot(2)["participants"][2]["disconnected"], false);
}

}  // namespace
}  // namespace velkor
