/*
 * Compares duels worked out in slices during the shop with duels worked out at the deadline, and
 * checks the records and results that follow. The fixture brings two rigs to the same state; a
 * test then precomputes on `ahead` with `prepare_duels`, and may stop halfway or spoil the work.
 * `fight_both` moves the two tables into battle and `expect_same_duels` compares the outcome. The
 * comparison holds only while both tables have the same inputs, so whatever a test changes on one
 * must be undone or repeated on the other before the fight.
 */
#include <gtest/gtest.h>

#include "battle/pace.h"
#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// What the duels of a round are computed from (the tables' clocks differ, so
// their duel records' stamps do too).
Value duel_inputs(const Table& table) {
  // The time left is not among the inputs, so two tables at different points of the countdown can
  // still compare equal.
  Value seats = make_array();
  for (const TournamentSeat& p : table.game.participants) seats.push_back(p.to_value());
  Value pairs = make_array();
  for (const PairEntry& pair : table.game.current_pairs) pairs.push_back(pair.to_value());
  return Value{{"seats", seats}, {"pairs", pairs}, {"round", table.game.round}, {"turn", table.turn()}};
}

// Two tables in the same state, both in an all-ready shop of round 5 with
// 3 s left: one computes its duels ahead, the other only at the deadline.
class TableDuels : public testing::Test {
 protected:
  void SetUp() override {
    ahead.clock = Clock::system();  // slices need a clock that runs
    for (TableRig* rig : {&ahead, &plain}) {
      // Both rigs need the same arguments, or the two tables would differ from the start.
      rig->make(2, 6, 77, 5);
      for (int round = 1; round < 5; ++round) {
        ASSERT_TRUE(rig->run_to("results", 400, 0.25));
        ASSERT_TRUE(rig->run_to("shop", 400, 0.25));
      }
      // An open relic draft refuses "ready", so the drafts are emptied before the humans are made
      // ready.
      for (int seat = 0; seat < 2; ++seat) rig->table->seat(seat)["relics"] = make_array();
      rig->ready_humans();
      ASSERT_TRUE(rig->table->_all_ready());
      ASSERT_DOUBLE_EQ(rig->table->left(), Table::SHOP_CUT);
    }
    ASSERT_TRUE(duel_inputs(*ahead.table) == duel_inputs(*plain.table));
  }

  void fight_both() {
    // A step of 0.01 s from 0.001 s left crosses the deadline on both tables. A failed assertion
    // in this helper ends only the helper; the calling test goes on.
    ahead.table->d["left"] = 0.001;
    plain.table->d["left"] = 0.001;
    ahead.table->advance(0.01, ahead.online);
    plain.table->advance(0.01, plain.online);
    ASSERT_EQ(plain.table->phase(), "battle");
    ASSERT_EQ(ahead.table->phase(), "battle");
  }
  void expect_same_duels() {
    EXPECT_TRUE(ahead.table->d["summaries"] == plain.table->d["summaries"]);
    // One summary per pair is demanded as well, since two empty lists would also compare equal.
    EXPECT_EQ(ahead.table->d["summaries"].size(), ahead.table->game.current_pairs.size());
    EXPECT_EQ(ahead.table->game.current_pairs, plain.table->game.current_pairs);
    EXPECT_DOUBLE_EQ(ahead.table->left(), plain.table->left());
    EXPECT_EQ(ahead.table->precomputation(), nullptr);
  }

  TableRig ahead;
  TableRig plain;
};

TEST_F(TableDuels, FinishedPrecomputedDuelsAreTakenWhole) {
  Table& table = *ahead.table;
  // The deadline is in microseconds of the table's own clock. 60'000'000 is 60 s ahead, enough for
  // one call to finish the duels.
  table.prepare_duels(table.clock().ticks_usec() + 60'000'000);
  ASSERT_NE(table.precomputation(), nullptr);
  ASSERT_EQ(table.precomputation()->done.size(), table.game.current_pairs.size());
  ASSERT_NE(table._prepared_results(), nullptr);
  fight_both();
  expect_same_duels();
  for (const PairEntry& pair : table.game.current_pairs) {
    // Both fields are optional, so they are checked before being read. The seed must equal the one
    // `_duel_seed` gives for the pair, whichever way the duel was computed.
    ASSERT_TRUE(pair.seed && pair.wall);
    EXPECT_EQ(*pair.seed, table._duel_seed(pair));
  }
}

TEST_F(TableDuels, ADuelInProgressIsContinuedToTheSameEnd) {
  Table& table = *ahead.table;
  // Slices of 30 microseconds let a call end in the middle of a duel. The loop stops once at least
  // one duel is done and another is under way; the upper bound keeps a table that never gets there
  // from hanging the test.
  for (int slice = 0; slice < 100000; ++slice) {
    table.prepare_duels(table.clock().ticks_usec() + 30);
    const DuelPrecomputation* work = table.precomputation();
    ASSERT_NE(work, nullptr);
    if (work->engine && work->done.size() >= 1) break;
  }
  const DuelPrecomputation* work = table.precomputation();
  ASSERT_TRUE(work->engine);
  // Fails if the loop ran to its end with everything finished, as there would be no partial duel
  // left to continue.
  ASSERT_LT(work->done.size(), work->pairs.size());
  const int slot = work->engine_slot;
  // A half-finished engine is handed over only for its own slot with the same roll and valid
  // prepared results. A roll one higher, or no results, gives null.
  EXPECT_EQ(table._partial_duel(table._prepared_results(), slot, work->rolls[static_cast<std::size_t>(slot)]),
            work->engine.get());
  EXPECT_EQ(table._partial_duel(table._prepared_results(), slot, work->rolls[static_cast<std::size_t>(slot)] + 1),
            nullptr);
  EXPECT_EQ(table._partial_duel(nullptr, slot, work->rolls[static_cast<std::size_t>(slot)]), nullptr);
  fight_both();
  expect_same_duels();
}

TEST_F(TableDuels, AnyChangeDropsOrRefusesThePrecomputation) {
  Table& table = *ahead.table;
  const int64_t forever = table.clock().ticks_usec() + 60'000'000;
  table.prepare_duels(forever);
  ASSERT_NE(table.precomputation(), nullptr);
  // An accepted command drops it; un-readying also stops any further slice.
  ahead.send(0, "ready");
  EXPECT_EQ(table.precomputation(), nullptr);
  // "ready" is a toggle, so seat 0 is now unready and the table no longer counts as all ready;
  // sending it again restores that.
  table.prepare_duels(forever);
  EXPECT_EQ(table.precomputation(), nullptr);
  ahead.send(0, "ready");
  table.prepare_duels(forever);
  ASSERT_NE(table.precomputation(), nullptr);
  // A change that did not drop it fails the equality test.
  table.participant(3).gold += 1;
  // The gold was changed directly and not by a command, so the work is still held but its inputs
  // no longer match. Taking the coin back makes the same work usable again.
  EXPECT_EQ(table._prepared_results(), nullptr);
  table.participant(3).gold -= 1;
  EXPECT_NE(table._prepared_results(), nullptr);
  // A seat turning technical drops it.
  ahead.online.erase(TableRig::human_key(1));
  // One step of 0.01 s carries the offline time from just under GRACE to just over it, which turns
  // the seat technical.
  table.seat(1)["offline"] = Table::GRACE - 0.001;
  table.advance(0.01, ahead.online);
  EXPECT_EQ(table.precomputation(), nullptr);
  ahead.online[TableRig::human_key(1)] = true;
  table.seat(1)["technical"] = false;  // for the comparison with the other table
  // No precomputation outside the last 3 s of an all-ready shop.
  table.d["left"] = 3.5;
  table.prepare_duels(forever);
  EXPECT_EQ(table.precomputation(), nullptr);
  // Only this table was advanced and had its time altered, so the time left and the offline count
  // are set alike on both. No precomputation is held now, and the fight starts from nothing on
  // either side.
  table.d["left"] = Table::SHOP_CUT - 0.01;
  plain.table->d["left"] = Table::SHOP_CUT - 0.01;
  plain.table->seat(1)["offline"] = 0.0;
  table.seat(1)["offline"] = 0.0;
  fight_both();
  expect_same_duels();
}

TEST_F(TableDuels, EverySeatOfAPairKeepsARecordOfItsDuel) {
  fight_both();
  Table& table = *plain.table;
  ASSERT_TRUE(plain.run_to("results"));
  const Value& summaries = table.d["summaries"];
  for (std::size_t slot = 0; slot < table.game.current_pairs.size(); ++slot) {
    const PairEntry& pair = table.game.current_pairs[slot];
    for (const int64_t who : {pair.a, pair.b}) {
      const Value& history = get_array(table.seat(static_cast<int>(who)), "history");
      ASSERT_EQ(history.size(), 5u);  // one per round
      const Value& record = history.back();
      EXPECT_EQ(get_int(record, "round", 0), 5);
      // Side 0 is the pair's `a` and side 1 its `b`, so the two records of one duel must name
      // opposite sides and each other as opponent.
      EXPECT_EQ(get_int(record, "my_side", -1), who == pair.a ? 0 : 1);
      EXPECT_EQ(get_int(record, "opponent", -1), who == pair.a ? pair.b : pair.a);
      EXPECT_EQ(get_bool(record, "won", false), get_int(summaries[slot], "winner_side", -1) == (who == pair.a ? 0 : 1));
      EXPECT_FALSE(get_array(record, "journal").empty());
      EXPECT_TRUE(record["journal"] == summaries[slot]["journal"]);
      EXPECT_TRUE(record["moments"] == summaries[slot]["moments"]);
      EXPECT_EQ(get_array(record, "sides").size(), 2u);
    }
  }
  // The typed summaries keep their journal for the records' next reader.
  EXPECT_FALSE(table.summaries().front().journal.empty());
}

TEST_F(TableDuels, ATableTakenOverFromItsStateSettlesAlike) {
  fight_both();
  // A second table holding only the saved state of the first.
  TableRig copy;
  Table& other = copy.make(2, 6, 77, 5);
  // The participants, pairs and round live outside `d` and are carried over separately. The typed
  // summaries are not, so `_settle` has to manage with the ones stored in `d`.
  other.d = plain.table->d;
  other.game.participants = plain.table->game.participants;
  other.game.current_pairs = plain.table->game.current_pairs;
  other.game.round = plain.table->game.round;
  other._settle();
  plain.table->_settle();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(other.participant(i).hp, plain.table->participant(i).hp) << i;
    EXPECT_EQ(other.participant(i).placement, plain.table->participant(i).placement) << i;
    const Value& mine = get_array(other.seat(i), "history");
    const Value& theirs = get_array(plain.table->seat(i), "history");
    ASSERT_EQ(mine.size(), theirs.size()) << i;
    EXPECT_TRUE(mine.back()["journal"] == theirs.back()["journal"]) << i;
    EXPECT_TRUE(mine.back()["sides"] == theirs.back()["sides"]) << i;
  }
  EXPECT_EQ(other.game.last_round_report.to_value(), plain.table->game.last_round_report.to_value());
}

TEST(TableBattle, TheBattleLastsTheIntroTheLongestDuelAndTheOutro) {
  // Wall time does not equal duel time: 90 units of duel take about 55.33. That figure is rounded,
  // hence its wider tolerance.
  EXPECT_NEAR(Pace::INTRO + Pace::wall_time(20.0) + Table::BATTLE_OUTRO, 29.1, 1e-9);
  EXPECT_NEAR(Pace::wall_time(90.0), 55.33, 0.01);
}

}  // namespace
}  // namespace velkor
