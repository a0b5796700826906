/*
 * Drives tables through their phases with a TableRig, which builds one from counts of humans and
 * computers, a seed and a key, and then moves its time in steps. Hero choice comes first; shop,
 * battle and results then repeat until the table is finished. The tests read phase, time left,
 * seat data and model after the steps, so a change of phase has to be reached with run_to or step
 * before its effects can be checked. Some tests write into the table directly to reach a late or
 * rare state quickly.
 */
#include <gtest/gtest.h>

#include "run/tournament_seat.h"
#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// Copies the offers seat by seat, so comparing two results covers the order of seats and of slots
// too.
std::vector<std::vector<ShopOffer>> offers_of(const Table& table) {
  std::vector<std::vector<ShopOffer>> rows;
  for (const TournamentSeat& p : table.game.participants) rows.push_back(p.shop_offers);
  return rows;
}

Value lots_of(const Table& table) {
  Value lots = make_array();
  for (int i = 0; i < table.seat_count(); ++i) lots.push_back(table.seat(i)["lot"]);
  return lots;
}

TEST(TablePhases, TheSeedAndKeyDecideSchoolsLotsAndShops) {
  TableRig first, same, other_key;
  first.make(8, 0, 99, 1);
  same.make(8, 0, 99, 1);
  other_key.make(8, 0, 99, 2);
  // The three rigs get the same inputs, so the key is the one thing that can set other_key apart.
  for (TableRig* rig : {&first, &same, &other_key}) {
    rig->pick_heroes();
    ASSERT_TRUE(rig->run_to("shop"));
  }
  EXPECT_EQ(first.table->game.active_schools, same.table->game.active_schools);
  EXPECT_EQ(first.table->game.blocked_schools, same.table->game.blocked_schools);
  EXPECT_EQ(lots_of(*first.table), lots_of(*same.table));
  EXPECT_EQ(offers_of(*first.table), offers_of(*same.table));
  // The shuffle at creation keeps the raw seed; the shops are keyed.
  EXPECT_EQ(first.table->game.active_schools, other_key.table->game.active_schools);
  EXPECT_EQ(lots_of(*first.table), lots_of(*other_key.table));
  EXPECT_NE(offers_of(*first.table), offers_of(*other_key.table));

  // Sorting drops the order the seed gave and leaves 0 to 7 only if no lot is missing or dealt
  // twice.
  Value lots = lots_of(*first.table);
  std::vector<int64_t> sorted;
  for (const Value& lot : lots) sorted.push_back(lot.get<int64_t>());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(TablePhases, CreationSetsSeatsAndTheFilledMark) {
  TableRig humans, filled;
  humans.make(8, 0);
  filled.make(7, 1);
  EXPECT_FALSE(humans.table->filled());
  EXPECT_FALSE(humans.table->game.filled);
  EXPECT_TRUE(filled.table->filled());
  EXPECT_TRUE(filled.table->game.filled);
  // Computers sit after the humans: seven humans take seats 0 to 6, which leaves seat 7 to the
  // computer.
  EXPECT_EQ(filled.table->d["bot_seats"], Value::array({7}));
  // The default is the opposite of the expected value here and in the next check, so a missing key
  // fails the test too.
  EXPECT_TRUE(get_bool(filled.table->seat(7), "ready", false));
  EXPECT_FALSE(get_bool(filled.table->seat(0), "ready", true));
  EXPECT_EQ(humans.table->phase(), "hero");
  EXPECT_DOUBLE_EQ(humans.table->left(), Table::HERO_SECONDS);
  EXPECT_EQ(humans.table->turn(), 1);
  const Participant& p = humans.table->participant(0);
  EXPECT_TRUE(p.is_player);
  EXPECT_DOUBLE_EQ(p.hp, 100.0);
  EXPECT_EQ(p.gold, 8);
  // Lives are kept twice, as hp in the participant and as hp_raw in the seat data, and both start
  // at 100.
  EXPECT_EQ(get_real(humans.table->seat(0), "hp_raw", 0), 100.0);
  EXPECT_TRUE(humans.table->game.online);
  EXPECT_EQ(humans.table->d["mystery_key"].get_binary().size(), 32u);
}

TEST(TablePhases, EveryPhaseRunsItsTimeAndTheCutsShortenIt) {
  TableRig rig;
  Table& table = rig.make(8, 0);
  // The last hero choice with 15 s left: the phase ends 1 s later.
  for (int i = 0; i < 20; ++i) rig.step(0.25);
  rig.pick_heroes();
  EXPECT_DOUBLE_EQ(table.left(), Table::HERO_CUT);
  // Three steps use 0.75 s of the last second, so the phase holds; the fourth spends the rest and
  // opens the shop. Quarters are exact in binary, so no rounding blurs the edge.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(rig.step(0.25));
  EXPECT_TRUE(rig.step(0.25));
  EXPECT_EQ(table.phase(), "shop");
  EXPECT_TRUE(table.game.run_started);
  EXPECT_DOUBLE_EQ(table.left(), Table::SHOP_SECONDS);

  // Every seat ready: at most 3 s left; un-readying does not give time back.
  rig.ready_humans();
  EXPECT_DOUBLE_EQ(table.left(), Table::SHOP_CUT);
  rig.step(1.0);
  // The first message takes the readiness back and the second gives it again. The time left stays
  // at 3 - 1 = 2 s through both.
  rig.send(0, "ready");
  rig.send(0, "ready");
  EXPECT_DOUBLE_EQ(table.left(), 2.0);
  rig.step(2.0);
  EXPECT_EQ(table.phase(), "battle");
  // The battle lasts as long as its longest duel plus a fixed 3.1 s: a longest wall of 20 s would
  // give 23.1 s. A pair without a wall counts as -1 and cannot raise the maximum from 0.
  double longest = 0.0;
  for (const PairEntry& pair : table.game.current_pairs) longest = std::max(longest, pair.wall.value_or(-1));
  EXPECT_DOUBLE_EQ(table.left(), 1.0 + longest + 2.1);
  EXPECT_TRUE(rig.run_to("results"));
  EXPECT_DOUBLE_EQ(table.left(), Table::RESULTS_SECONDS);
  EXPECT_TRUE(rig.run_to("shop"));
  EXPECT_EQ(table.game.round, 2);
  EXPECT_DOUBLE_EQ(table.left(), Table::SHOP_SECONDS);
  // The third shop is the one with the longer list of things to settle, the relic drafts, and
  // takes its time from a constant of its own.
  ASSERT_TRUE(rig.run_to("results"));
  ASSERT_TRUE(rig.run_to("shop"));
  EXPECT_EQ(table.game.round, 3);
  EXPECT_DOUBLE_EQ(table.left(), Table::RELIC_SHOP_SECONDS);
}

TEST(TablePhases, EachRoundStartsFromEverySeatsPublicRow) {
  TableRig rig;
  Table& table = rig.make(7, 1);
  rig.pick_heroes();
  ASSERT_TRUE(rig.run_to("shop"));
  const Value& revealed = table.d["revealed"];
  ASSERT_EQ(revealed.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const Value& row = revealed[static_cast<std::size_t>(i)];
    EXPECT_EQ(get_int(row, "id", -1), i);
    // The two defaults differ, so a lot missing on both sides does not pass as equal.
    EXPECT_EQ(get_int(row, "lot", -1), get_int(table.seat(i), "lot", -2));
    // The public row must not give away a seat's private state: gold reads 0 and the offers are
    // empty, although income has been paid and the shop is open.
    EXPECT_EQ(get_int(row, "gold", -1), 0);
    EXPECT_TRUE(get_array(row, "shop_offers").empty());
    EXPECT_FALSE(get_bool(row, "is_player", true));
    EXPECT_FALSE(row.contains("first_move"));
    EXPECT_FALSE(row.contains("first_ritual"));
    EXPECT_EQ(get_string(row, "hero_id", ""), table.participant(i).hero_id);
    // Since is_player is false in every row, the bot mark is what tells the computer in seat 7
    // from the humans.
    EXPECT_EQ(get_bool(row, "bot", false), i == 7);
  }
  // Every living seat starts the round unready, with its income paid.
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(get_bool(table.seat(i), "ready", true));
    ASSERT_TRUE(table.participant(i).income_info.has_value()) << i;
    EXPECT_EQ(table.participant(i).income_info->base, 5) << i;
  }
}

TEST(TablePhases, TheLastRoundAndTheLastSurvivorFinishTheTable) {
  TableRig rig;
  Table& table = rig.make(8, 0);
  rig.pick_heroes();
  ASSERT_TRUE(rig.run_to("shop"));
  // Round 30 is the last. Setting it in the shop makes the coming settlement the final one without
  // playing the rounds between.
  table.game.round = 30;
  ASSERT_TRUE(rig.run_to("results"));
  for (const TournamentSeat& p : table.game.participants) EXPECT_GT(p.placement, 0);
  ASSERT_TRUE(rig.run_to("finished"));
  EXPECT_TRUE(rig.step(1.0));
  // A finished table still answers true to a step, but its turn no longer moves.
  const int64_t turn = table.turn();
  EXPECT_TRUE(rig.step(1.0));
  EXPECT_EQ(table.turn(), turn);
}

TEST(TablePhases, DecisionTimeGrowsOnlyWhileASeatDecides) {
  struct Case {
    const char* what;
    bool online, ready, participated, eliminated;
    double expected;
  };
  // Each later case changes one condition of the first. There the seat collects all 8 x 0.25 = 2
  // s; any one of the changes keeps it at 0.
  const Case cases[] = {
      {"present and silent", true, false, false, false, 2.0},
      {"disconnected", false, false, false, false, 0.0},
      {"ready", true, true, false, false, 0.0},
      {"took part", true, false, true, false, 0.0},
      {"eliminated", true, false, false, true, 0.0},
  };
  for (const Case& c : cases) {
    TableRig rig;
    Table& table = rig.make(7, 1);
    for (int i = 0; i < 8; ++i) rig.step(0.25);  // no growth in the hero phase
    EXPECT_EQ(get_real(table.seat(0), "choice_seconds", -1), 0.0) << c.what;
    ASSERT_TRUE(rig.run_to("shop"));  // no hero choice: that would be taking part
    // The conditions are set once the shop is open, so the two seconds that follow are measured
    // under them.
    if (!c.online) rig.online.erase(TableRig::human_key(0));
    if (c.ready) rig.send(0, "ready");
    if (c.participated) rig.send(0, "freeze");
    if (c.eliminated) table.participant(0).eliminated = true;
    for (int i = 0; i < 8; ++i) rig.step(0.25);
    EXPECT_DOUBLE_EQ(get_real(table.seat(0), "choice_seconds", -1), c.expected) << c.what;
  }
  // Never more than the time left per step, and never above 8 s.
  TableRig rig;
  Table& table = rig.make(7, 1);
  ASSERT_TRUE(rig.run_to("shop"));
  // The step is 2 s long but the phase has 0.5 s left, so only 0.5 s may be counted.
  table.d["left"] = 0.5;
  rig.step(2.0);
  EXPECT_DOUBLE_EQ(get_real(table.seat(1), "choice_seconds", -1), 0.5);
  ASSERT_TRUE(rig.run_to("shop"));
  // Twenty seconds of silence run well past the cap, where the count stops and the seat becomes
  // inactive.
  for (int i = 0; i < 40; ++i) rig.step(0.5);
  EXPECT_DOUBLE_EQ(get_real(table.seat(1), "choice_seconds", -1), Table::DECISION_GRACE);
  EXPECT_TRUE(table.inactive(1));
  EXPECT_FALSE(table.inactive(7));  // a computer seat never is
}

TEST(TablePhases, ASeatAwayForAMinuteLosesItsPlace) {
  for (const double away : {59.9, 60.0}) {
    TableRig rig;
    Table& table = rig.make(8, 0);
    rig.online.erase(TableRig::human_key(2));
    for (int i = 0; i < 10; ++i) rig.step(0.1);  // 1.0 s
    // Rounding matters: 58.9 / 0.1 may land just under 589, and a plain cast would then lose a
    // step. The cases take 589 and 590 steps.
    const int steps = static_cast<int>(std::llround((away - 1.0) / 0.1));
    for (int i = 0; i < steps; ++i) rig.step(0.1);
    rig.online[TableRig::human_key(2)] = true;
    // The seat is back before the checks. Its offline count returns to 0 in both cases, but after
    // 60 s the technical mark stays and it is not present again.
    rig.step(0.05);
    EXPECT_EQ(get_bool(table.seat(2), "technical", false), away >= 60.0) << away;
    EXPECT_EQ(get_real(table.seat(2), "offline", -1), 0.0);
    EXPECT_NE(get_bool(table.seat(2), "present", false), away >= 60.0) << away;
  }
}

TEST(TablePhases, ATableOfComputersOnlyRunsFast) {
  TableRig rig;
  Table& table = rig.make(1, 7);
  EXPECT_FALSE(table._only_bots_left());
  rig.pick_heroes();
  ASSERT_TRUE(rig.run_to("shop"));
  // The human drops out: technical after a minute, out at the next settlement.
  rig.online = make_dict();
  // The bound is 300 s of table time, so a human who is never put out fails the test instead of
  // hanging it.
  for (int i = 0; i < 3000 && !table.participant(0).eliminated; ++i) rig.step(0.1);
  ASSERT_TRUE(table.participant(0).eliminated);
  ASSERT_EQ(table.phase(), "results");
  EXPECT_TRUE(table._only_bots_left());
  EXPECT_DOUBLE_EQ(table.left(), Table::RESULTS_SECONDS);  // the round that put the last human out
  ASSERT_TRUE(rig.run_to("shop"));
  // From the next phase on the short limit holds. It is an upper bound, as a phase may also end up
  // shorter.
  EXPECT_LE(table.left(), Table::BOTS_ONLY_PHASE);
  ASSERT_TRUE(rig.run_to("battle"));
  EXPECT_LE(table.left(), Table::BOTS_ONLY_PHASE);
  ASSERT_TRUE(rig.run_to("results"));
  EXPECT_LE(table.left(), Table::BOTS_ONLY_PHASE);
}

}  // namespace
}  // namespace velkor
