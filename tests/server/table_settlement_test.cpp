/*
 * Checks how _settle closes a round: it orders the seats that go out together, gives them the
 * lowest free places, explains each place, awards points and fills the round report. The fixture
 * writes lives, wins, lots and past duels straight into the table and settles without a battle. A
 * technical loss ranks below a death; after that lives or overkill count, then wins, then the last
 * duel if exactly two seats are tied, and last the lot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// A table of eight humans in round 7 whose seats the test builds by hand:
// everyone alive with 50 lives unless told otherwise, no pairs this round.
class TableSettlement : public testing::Test {
 protected:
  void SetUp() override { build(); }
  void build(bool friendly = false, int bots = 0) {
    // Computers replace humans one for one, so there are eight seats whatever the arguments.
    // Calling build again starts over with a new table.
    rig.make(8 - bots, bots, 4242, 7, friendly);
    Table& t = *rig.table;
    t.game.round = 7;
    for (int i = 0; i < 8; ++i) {
      t.seat(i)["lot"] = i;  // lot order is seat order here
      alive(i, 50.0, 1);
    }
  }
  void alive(int i, double hp, int64_t wins) {
    table().participant(i).hp = hp;
    table().participant(i).wins = wins;
    // The ranking reads hp_raw as well as hp, so the two are set together.
    table().seat(i)["hp_raw"] = hp;
  }
  void out(int i, double hp_raw, int64_t wins = 1) {
    alive(i, 0.0, wins);
    // This has to follow alive, which sets hp_raw to 0. The depth below zero is the overkill that
    // ranks the dead.
    table().seat(i)["hp_raw"] = hp_raw;
  }
  void technical(int i, double hp) {
    alive(i, hp, 1);
    table().seat(i)["technical"] = true;
  }
  void duel(int64_t winner, int64_t loser) {
    // The same form _settle writes after a duel: the round it was fought in, the number of
    // meetings and the winner.
    table().d["pairs"][std::to_string(Table::_pair_key(winner, loser))] =
        Value{{"last", 5}, {"count", 1}, {"winner", winner}};
  }
  Table& table() { return *rig.table; }
  const Participant& seat(int i) { return table().participant(i); }
  std::string reason(int i) { return get_string(seat(i).extra, "place_reason", ""); }
  int64_t points(int i) { return get_int(seat(i).extra, "points", -1); }

  TableRig rig;
};

TEST_F(TableSettlement, TwoTiedSeatsAreSplitByTheirLastDuel) {
  out(2, -5.0, 2);
  out(5, -5.0, 2);
  // Seat 2 has the better lot, so seat 5 can only come out above it through this duel.
  duel(5, 2);
  table()._settle();
  EXPECT_EQ(seat(5).placement, 7);
  EXPECT_EQ(seat(2).placement, 8);
  EXPECT_EQ(reason(5), "Выше 8-го места · победа в последней личной дуэли");
  EXPECT_EQ(reason(2), "Ниже 7-го места · поражение в последней личной дуэли");
  EXPECT_TRUE(seat(2).eliminated && seat(5).eliminated);
  EXPECT_EQ(seat(2).elimination_round, 7);
  // The report lists the fallen from the better place to the worse.
  EXPECT_EQ(table().game.last_round_report.eliminated, (std::vector<int64_t>{5, 2}));
  EXPECT_EQ(table().game.last_round_report.alive_before, 8);
  EXPECT_EQ(table().game.last_round_report.alive_after, 6);
  EXPECT_EQ(table().phase(), "results");
  EXPECT_DOUBLE_EQ(table().left(), Table::RESULTS_SECONDS);
  EXPECT_EQ(points(5), 2);
  EXPECT_EQ(points(2), 1);
}

TEST_F(TableSettlement, WithoutADuelTheLotDecides) {
  out(2, -5.0, 2);
  out(5, -5.0, 2);
  table()._settle();
  EXPECT_EQ(seat(2).placement, 7);
  EXPECT_EQ(seat(5).placement, 8);
  EXPECT_EQ(reason(2), "Выше 8-го места · при равенстве решил жребий");
  EXPECT_EQ(reason(5), "Ниже 7-го места · при равенстве решил жребий");
}

TEST_F(TableSettlement, ThreeTiedSeatsStayInLotOrder) {
  out(1, -3.0);
  out(4, -3.0);
  out(6, -3.0);
  // Both duels speak against seat 1, yet it stays on top: with three seats tied, duels are not
  // asked and the lowest lot wins.
  duel(6, 1);
  duel(4, 1);
  table()._settle();
  EXPECT_EQ(seat(1).placement, 6);
  EXPECT_EQ(seat(4).placement, 7);
  EXPECT_EQ(seat(6).placement, 8);
  // The best of the group is explained against the seat below it, the others against the seat
  // above.
  EXPECT_EQ(reason(1), "Выше 7-го места · при равенстве решил жребий");
  EXPECT_EQ(reason(4), "Ниже 6-го места · при равенстве решил жребий");
  EXPECT_EQ(reason(6), "Ниже 7-го места · при равенстве решил жребий");
}

TEST_F(TableSettlement, EachRuleExplainsTheFirstDifference) {
  technical(0, 40.0);  // 40 lives left, but absent
  out(3, -30.7);       // died with 30.7 of overkill
  out(4, -10.2);
  out(6, -10.2, 3);
  table()._settle();
  // Overkill first, then wins; the technical loss goes last.
  EXPECT_EQ(seat(6).placement, 5);
  EXPECT_EQ(seat(4).placement, 6);
  EXPECT_EQ(seat(3).placement, 7);
  EXPECT_EQ(seat(0).placement, 8);
  // Seats 6 and 4 share an overkill of 10.2, so their wins decide. The texts show overkill without
  // its fraction: 30.7 reads as 30 and 10.2 as 10.
  EXPECT_EQ(reason(6), "Выше 6-го места · побед 3 против 1");
  EXPECT_EQ(reason(4), "Ниже 5-го места · побед 1 против 3");
  EXPECT_EQ(reason(3), "Ниже 6-го места · урон сверх запаса жизней 30 против 10");
  EXPECT_EQ(reason(0), "Ниже 7-го места · техническое поражение");
  EXPECT_EQ(points(0), 0);  // a technical seat never scores
  EXPECT_TRUE(get_bool(seat(0).extra, "technical", false));

  TableRig other;
  Table& t = other.make(8, 0);
  for (int i = 0; i < 8; ++i) {
    t.participant(i).hp = 60.0;
    t.seat(i)["lot"] = i;
  }
  // Both seats are technical, so that no longer separates them and the lives left decide, 60
  // against 20.
  t.seat(1)["technical"] = true;
  t.seat(2)["technical"] = true;
  t.participant(2).hp = 20.0;
  t._settle();
  EXPECT_EQ(get_string(t.participant(1).extra, "place_reason", ""), "Выше 8-го места · остаток жизней 60 против 20");
  EXPECT_EQ(get_string(t.participant(2).extra, "place_reason", ""), "Ниже 7-го места · остаток жизней 20 против 60");
  EXPECT_EQ(t.participant(1).placement, 7);
}

TEST_F(TableSettlement, ATechnicalSeatWithLivesLeftGoesBelowADeadOne) {
  technical(1, 40.0);
  out(2, -30.0);
  table()._settle();
  EXPECT_EQ(seat(2).placement, 7);
  EXPECT_EQ(seat(1).placement, 8);
  EXPECT_EQ(reason(2), "Выше 8-го места · у соперника техническое поражение");
}

TEST_F(TableSettlement, WhenEverySeatIsOutThePlacesStartAtOne) {
  // Lives run from 10 for seat 0 to 80 for seat 7. Nobody remains above the fallen, so places
  // start at 1, and even the first scores nothing.
  for (int i = 0; i < 8; ++i) technical(i, 10.0 * (i + 1));
  table()._settle();
  EXPECT_EQ(seat(7).placement, 1);
  EXPECT_TRUE(seat(7).eliminated);
  EXPECT_EQ(seat(0).placement, 8);
  EXPECT_EQ(table().game.alive_count(), 0);
  EXPECT_EQ(points(7), 0);
}

TEST_F(TableSettlement, RoundThirtyPlacesEverySurvivor) {
  // In the last round the four dead take places 5 to 8 by overkill, and the survivors follow at 1
  // to 4 by lives. Seats 6 and 7 both have 20, so four wins against one put seat 7 ahead.
  table().game.round = 30;
  out(0, -1.0);
  out(1, -2.0);
  out(2, -3.0);
  out(3, -4.0);
  alive(4, 10.0, 1);
  alive(5, 30.0, 1);
  alive(6, 20.0, 1);
  alive(7, 20.0, 4);
  table()._settle();
  EXPECT_EQ(seat(5).placement, 1);
  EXPECT_FALSE(seat(5).eliminated);
  EXPECT_EQ(seat(7).placement, 2);
  EXPECT_EQ(seat(6).placement, 3);
  EXPECT_EQ(seat(4).placement, 4);
  for (const int i : {7, 6, 4}) {
    EXPECT_TRUE(seat(i).eliminated);
    EXPECT_EQ(seat(i).elimination_round, 30);
    EXPECT_EQ(reason(i), "");  // survivors placed at the end get no explanation
  }
  // The dead come first, then the survivors who did not win, each group from best to worst. Seat
  // 5, the winner, is left out.
  EXPECT_EQ(table().game.last_round_report.eliminated, (std::vector<int64_t>{0, 1, 2, 3, 7, 6, 4}));
  EXPECT_EQ(points(5), 10);
  EXPECT_EQ(points(7), 8);
  EXPECT_EQ(points(0), 4);
  EXPECT_EQ(table().game.total_rounds, 30);
  EXPECT_TRUE(table().game.round_finished);
}

TEST_F(TableSettlement, FriendlyAndFilledTablesScoreNothing) {
  for (const bool friendly : {true, false}) {
    // First a friendly table of humans, then an ordinary one with a computer in seat 7. Seat 0
    // wins both as sole survivor and still gets no points.
    build(friendly, friendly ? 0 : 1);
    for (int i = 1; i < 8; ++i) out(i, -static_cast<double>(i));
    table()._settle();
    EXPECT_EQ(seat(0).placement, 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(points(i), 0) << friendly << " " << i;
  }
}

TEST_F(TableSettlement, ADuelTakesTheLosersLivesAndIsRemembered) {
  PairEntry pair;
  pair.a = 3;
  pair.b = 6;
  table().game.current_pairs = {pair};
  // The summary belongs to the one pair above. Side 1 is b, so seat 6 wins with two survivors.
  table().d["summaries"] = Value::array({Value{{"winner_side", 1}, {"winner_survivors", 2}, {"duration", 12.0}}});
  alive(3, 5.0, 2);
  table()._settle();
  const int64_t damage = GameSession::damage_for_loss(7, 2);
  // With round 7 and two survivors this is 3 + 5 + 4 = 12, as 4.9 is rounded up. Seat 3 falls from
  // 5 to -7 in hp_raw, while hp stops at 0.
  EXPECT_EQ(damage, 3 + static_cast<int64_t>(std::ceil(7 * 0.7)) + 4);
  EXPECT_DOUBLE_EQ(get_real(table().seat(3), "hp_raw", 0), 5.0 - static_cast<double>(damage));
  EXPECT_EQ(seat(3).hp, 0.0);
  EXPECT_EQ(seat(3).placement, 8);
  // The setup gave each seat one win, so this duel makes it two.
  EXPECT_EQ(seat(6).wins, 2);
  EXPECT_EQ(seat(3).losses, 1);
  EXPECT_EQ(table().d["pairs"][std::to_string(Table::_pair_key(3, 6))],
            (Value{{"last", 7}, {"count", 1}, {"winner", 6}}));
  ASSERT_EQ(table().game.last_round_report.entries.size(), 1u);
  EXPECT_EQ(table().game.last_round_report.entries[0].winner_id, 6);
  // The winner pays nothing and keeps its 50 lives.
  EXPECT_DOUBLE_EQ(get_real(table().seat(6), "hp_raw", 0), 50.0);
}

}  // namespace
}  // namespace velkor
