/*
 * Drives a real match table on synthetic time and compares the packets built for a seat with the
 * server's own state. Most tests take a TableRig to a phase, read snapshot() or clock_for(), and
 * check which keys are present, blanked or absent for that viewer. The rig owns the table and its
 * clock, so make() comes first, then the hero choice, then run_to(); a snapshot describes only the
 * moment it was taken. The last test goes the other way: it feeds a snapshot back into the battle
 * engine and expects the server's stored duels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/value_codec.h"
#include "battle/pace.h"
#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// The keys a rival's row may never show with a real value.
void expect_blanked(const Value& row) {
  // Each key has to be present with its neutral value; a row that merely dropped the key would not
  // compare equal to it.
  EXPECT_EQ(row["gold"], 0);
  EXPECT_EQ(row["shop_offers"], make_array());
  EXPECT_EQ(row["order"], "");
  EXPECT_EQ(row["income_info"], make_dict());
  EXPECT_EQ(row["is_player"], false);
}

bool contains_bytes(const Bytes& haystack, const Bytes& needle) {
  // A needle longer than the haystack is not found, so the empty frames of the whole-match test
  // pass through here as false.
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Each test gets a new rig, whose table pointer is null until rig.make() runs; table() must not be
// called before that.
class TableSnapshot : public testing::Test {
 protected:
  Table& table() { return *rig.table; }
  // Into the shop of round 1 with every seat's hero chosen.
  void to_shop(int humans = 2, int bots = 6) {
    rig.make(humans, bots);
    rig.pick_heroes();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(rig.run_to("shop"));
  }
  TableRig rig;
};

TEST_F(TableSnapshot, HeroPhaseShowsRivalsOnlyByNameTagLotAndMark) {
  rig.make(2, 6);
  const Value snap = table().snapshot(0);
  EXPECT_EQ(snap["type"], "match");
  EXPECT_EQ(snap["phase"], "hero");
  EXPECT_EQ(snap["player_id"], 0);
  EXPECT_EQ(snap["current_opponent_id"], -1);
  const Value& rows = snap["participants"];
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0]["hero_id"], table().participant(0).hero_id);  // its own row is whole
  EXPECT_EQ(rows[0]["gold"], table().participant(0).gold);
  for (int j = 1; j < 8; ++j) {
    const Value& row = rows[static_cast<std::size_t>(j)];
    Value keys = make_array();
    for (const auto& [key, value] : row.items()) keys.push_back(key);
    // Seats 0 and 1 are human and 2 to 7 are computer seats, so only the latter carry the "bot"
    // mark. Arrays compare in order, which pins the order of the keys as well as the set.
    const Value expected = j >= 2 ? Value::array({"id", "name", "nick_tag", "lot", "bot"})
                                  : Value::array({"id", "name", "nick_tag", "lot"});
    EXPECT_EQ(keys, expected) << "seat " << j;
    EXPECT_EQ(row["lot"], get_int(table().seat(j), "lot", -1));
  }
}

TEST_F(TableSnapshot, ShopShowsRivalsAsTheRoundStartedAndBlanksTheirPurse) {
  to_shop();
  // Copied before the purchases, as the reference point: the row must stay identical however seat
  // 1's real state moves on.
  const Value before = table().snapshot(0)["participants"][1];
  // Seat 1 buys whatever it can afford; seat 0 must not see any of it.
  for (int slot = 0; slot < 3; ++slot) rig.send(1, "buy", slot);
  const Value snap = table().snapshot(0);
  const Value& rival = snap["participants"][1];
  EXPECT_EQ(rival, before);
  // During the shop the rival's build is read from the state stored under "revealed", not from the
  // live participant, which has already changed.
  EXPECT_EQ(rival["build"], get_array(table().d["revealed"][1], "build"));
  EXPECT_FALSE(rival.contains("first_move"));
  EXPECT_FALSE(rival.contains("first_ritual"));
  for (int j = 1; j < 8; ++j) expect_blanked(snap["participants"][static_cast<std::size_t>(j)]);
  // The buyer itself sees its own purchases, and its whole seat record.
  EXPECT_EQ(table().snapshot(1)["participants"][1]["build"], table().participant(1).to_value()["build"]);
  Value own = table().snapshot(1)["participants"][1];
  // A seat's own row is the participant's full record plus "lot"; with that one key removed the
  // two must match exactly.
  own.erase("lot");
  EXPECT_EQ(own, table().participant(1).to_value());
  EXPECT_EQ(own["shop_offers"].size(), table().participant(1).shop_offers.size());
  // Guards the size comparison above, which would also hold if both lists were empty.
  EXPECT_FALSE(table().participant(1).shop_offers.empty());
  // In the battle the rows are the current public ones.
  ASSERT_TRUE(rig.run_to("battle"));
  const Value battle = table().snapshot(0);
  EXPECT_EQ(battle["participants"][1]["build"], table().participant(1).to_value()["build"]);
  for (int j = 1; j < 8; ++j) expect_blanked(battle["participants"][static_cast<std::size_t>(j)]);
}

TEST_F(TableSnapshot, PairsCarrySeedsFromTheBattleAndNeverTheirWall) {
  to_shop();
  for (const Value& pair : table().snapshot(0)["current_pairs"]) {
    EXPECT_FALSE(pair.contains("seed"));
    EXPECT_FALSE(pair.contains("wall"));
  }
  // The list of live pairs belongs to the battle, so the shop's clock omits the key instead of
  // sending an empty list.
  EXPECT_FALSE(table().clock_for(0).contains("live_pairs"));
  ASSERT_TRUE(rig.run_to("battle"));
  const Value snap = table().snapshot(0);
  // Without this the loop below could pass by checking nothing.
  ASSERT_FALSE(snap["current_pairs"].empty());
  for (const Value& pair : snap["current_pairs"]) {
    EXPECT_TRUE(pair.contains("seed"));
    EXPECT_FALSE(pair.contains("wall"));
  }
  EXPECT_NE(snap["current_opponent_id"], -1);
}

TEST_F(TableSnapshot, APairIsLiveThroughTheIntroAndItsWall) {
  to_shop();
  ASSERT_TRUE(rig.run_to("battle"));
  // The walls are overwritten so the limits are known: 12 s for slot 0 and 1 s for the others.
  // Slot 0 is live at 12.99 and over at 13.0, which is its wall plus one second of intro.
  for (PairEntry& pair : table().game.current_pairs) pair.wall = 1.0;
  table().game.current_pairs[0].wall = 12.0;
  // Writes the elapsed time straight into the table, without advancing it, so no phase change or
  // settlement interferes with the probe.
  const auto live_at = [this](double elapsed) {
    table().d["elapsed"] = elapsed;
    return table().clock_for(0)["live_pairs"];
  };
  EXPECT_EQ(live_at(0.5).size(), table().game.current_pairs.size());
  // The list holds slot numbers in current_pairs, not seat ids; only slot 0 outlasts the short
  // walls.
  EXPECT_EQ(live_at(12.99), Value::array({0}));
  EXPECT_EQ(live_at(13.0), make_array());
}

TEST_F(TableSnapshot, ClockCarriesTheSeatsCountdown) {
  to_shop();
  rig.send(0, "ready");
  const Value clock = table().clock_for(0);
  EXPECT_EQ(clock["type"], "clock");
  EXPECT_EQ(clock["id"], TableRig::ID);
  EXPECT_EQ(clock["turn"], table().turn());
  EXPECT_DOUBLE_EQ(clock["left"].get<double>(), table().left());
  EXPECT_DOUBLE_EQ(clock["elapsed"].get<double>(), table().elapsed());
  EXPECT_EQ(clock["ready"], true);
  // The flag belongs to the viewing seat: seat 0's command must not show up in seat 1's clock.
  EXPECT_EQ(table().clock_for(1)["ready"], false);
  EXPECT_FALSE(clock.contains("paused"));  // the server's own key
}

TEST_F(TableSnapshot, ResultsOfASettledRoundForThePairedSeatAndTheBye) {
  // Seven seats: one of them sits the round out.
  rig.make(1, 6);
  rig.pick_heroes();
  ASSERT_TRUE(rig.run_to("results"));
  // Seven seats make three pairs and leave one over, so the bye must name a real seat.
  const int bye = static_cast<int>(table().game.bye_id);
  ASSERT_GE(bye, 0);
  const Value idle = table().snapshot(bye);
  EXPECT_EQ(idle["current_opponent_id"], -1);
  // The idle seat still gets a report with the round number, but its personal parts are empty
  // dictionaries, not missing keys.
  EXPECT_EQ(idle["last_round_report"]["player_result"], make_dict());
  EXPECT_EQ(idle["last_player_summary"], make_dict());
  EXPECT_EQ(idle["last_round_report"]["round"], 1);

  for (std::size_t slot = 0; slot < table().game.current_pairs.size(); ++slot) {
    // The pairs and the entries of the round report run in parallel, so one slot index serves
    // both.
    const PairEntry& pair = table().game.current_pairs[slot];
    for (const int64_t seat : {pair.a, pair.b}) {
      const Value snap = table().snapshot(static_cast<int>(seat));
      EXPECT_EQ(snap["current_opponent_id"], seat == pair.a ? pair.b : pair.a);
      // Side 0 is the pair's a and side 1 its b; both seats are visited, so both directions are
      // checked.
      EXPECT_EQ(snap["last_player_summary"]["my_side"], seat == pair.a ? 0 : 1);
      const Value& result = snap["last_round_report"]["player_result"];
      EXPECT_EQ(result["is_player"], true);
      EXPECT_EQ(result["winner_id"], table().game.last_round_report.entries[slot].winner_id);
      EXPECT_TRUE(snap.contains("history"));
      EXPECT_TRUE(snap.contains("last_card_id"));
    }
  }
}

TEST_F(TableSnapshot, LastCardIsTheNewestCardCommandOfTheRound) {
  Value seat = make_dict();
  // Another round's row, a short row, a non-card verb and an unknown card are all passed over.
  const std::string card = std::string(GameDatabase::skills().front().id);
  const std::string other = std::string(GameDatabase::skills().back().id);
  // A row holds the round first, the verb second and the card fourth. For round 4 the buy and the
  // improve are the two rows that count, and the improve is the later one, so its card is the
  // answer.
  seat["log"] = Value::array({Value::array({4, "buy", 0, card, 5}), Value::array({4, "improve", 1, other, 4}),
                              Value::array({4, "ready", 0, other, 4}), Value::array({4, "buy"}),
                              Value::array({4, "sell", 2, "no_such_card", 3}), Value::array({5, "buy", 0, card, 2})});
  EXPECT_EQ(Table::_last_round_card(seat, 4), other);
  // A round without rows, and below a seat without a log, both give an empty string.
  EXPECT_EQ(Table::_last_round_card(seat, 3), "");
  EXPECT_EQ(Table::_last_round_card(make_dict(), 4), "");
}

TEST_F(TableSnapshot, HistoryAfterAReconnectInTheShop) {
  to_shop();
  ASSERT_TRUE(rig.run_to("results"));
  ASSERT_TRUE(rig.run_to("shop"));
  EXPECT_FALSE(table().snapshot(0).contains("history"));
  // The second argument asks for the history outside the results phase, as a returning client
  // needs it; the plain shop snapshot above leaves it out.
  const Value resumed = table().snapshot(0, true);
  ASSERT_TRUE(resumed.contains("history"));
  EXPECT_EQ(resumed["history"], table().seat(0)["history"]);
  EXPECT_EQ(resumed["history"].size(), 1u);
}

TEST_F(TableSnapshot, ReceiptAndTechnicalMarks) {
  to_shop();
  const Value reply = rig.send(0, "ready");
  const Value snap = table().snapshot(0);
  EXPECT_EQ(snap["n"], 2);  // the hero choice, then the ready
  // The snapshot repeats the reply to the seat's latest command, so a client that lost that reply
  // can still learn the outcome.
  EXPECT_EQ(snap["last_receipt"], reply);
  EXPECT_FALSE(snap.contains("technical_out"));
  table().seat(0)["technical"] = true;
  EXPECT_EQ(table().snapshot(0)["technical_out"], true);
  // Eight seats are numbered 0 to 7, so 8 is the first one out of range and yields null.
  EXPECT_TRUE(table().snapshot(8).is_null());
}

// A whole match: no packet to any seat carries the table key or a seat's account key.
TEST_F(TableSnapshot, NoPacketOfAWholeMatchCarriesTheKeyOrAccounts) {
  rig.make(2, 6);
  rig.pick_heroes();
  const Value& key = table().d["mystery_key"];
  const Bytes secret(key.get_binary().begin(), key.get_binary().end());
  int packets = 0;
  std::string last_phase;
  // The step limit of 20000 × 0.25 s, or 5000 s of table time, stops a match that never finishes.
  for (int step = 0; step < 20000 && table().phase() != "finished"; ++step) {
    rig.step(0.25);
    if (table().phase() == "shop") rig.ready_humans();
    for (int i = 0; i < table().seat_count(); ++i) {
      const bool changed = table().phase() != last_phase;
      // The clock is encoded at each step, a snapshot only on a phase change or each 16th step (4
      // s); otherwise its place is taken by empty bytes. The changed flag also asks for the
      // history, so that variant is searched too. last_phase starts empty, which makes the first
      // step count as a change.
      const Bytes frames[] = {ValueCodec::encode(table().clock_for(i)),
                              changed || step % 16 == 0 ? ValueCodec::encode(table().snapshot(i, changed)) : Bytes()};
      for (const Bytes& frame : frames) {
        ++packets;
        ASSERT_FALSE(contains_bytes(frame, secret)) << table().phase();
        for (int u = 0; u < 2; ++u) {
          const std::string account = TableRig::human_key(u);
          ASSERT_FALSE(contains_bytes(frame, Bytes(account.begin(), account.end()))) << table().phase();
        }
      }
    }
    last_phase = table().phase();
  }
  EXPECT_EQ(table().phase(), "finished");
  EXPECT_GT(packets, 0);
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

// What a client does with a battle snapshot: it rebuilds every pair's duel
// from the rows it was sent, the schools, the pair's seed and the round. The
// result must be the server's own, or the two ends would show other fights.
TEST(TableSnapshotReplay, ClientsRebuildEveryDuelOfManyRoundsExactly) {
  for (const int64_t seed : {11, 2024}) {
    TableRig rig;
    rig.make(2, 6, seed);
    rig.pick_heroes();
    int rounds = 0;
    while (rounds < 8 && rig.table->phase() != "finished") {
      ASSERT_TRUE(rig.run_to("battle", 400.0, 0.25));
      Table& table = *rig.table;
      // Taken for one ordinary seat, so the rivals' rows are the blanked ones; the duels must not
      // depend on what was blanked.
      const Value snap = table.snapshot(1);
      std::vector<std::string> schools;
      for (const Value& school : snap["active_schools"]) schools.push_back(school.get<std::string>());
      const Value& stored = table.d["summaries"];
      // Slot n of the pairs is compared with summary n below, so the two lists must have the same
      // length.
      ASSERT_EQ(snap["current_pairs"].size(), stored.size());
      for (std::size_t slot = 0; slot < stored.size(); ++slot) {
        const Value& pair = snap["current_pairs"][slot];
        Participant a;
        Participant b;
        // The pair's a and b serve as indexes into the rows, which are in seat order.
        ASSERT_EQ(Participant::from_value(snap["participants"][pair["a"].get<std::size_t>()], a), Error::ok);
        ASSERT_EQ(Participant::from_value(snap["participants"][pair["b"].get<std::size_t>()], b), Error::ok);
        BattleEngine engine;
        engine.set_clock(rig.clock);
        engine.silent = true;
        engine.configure(a, b, schools, pair["seed"].get<int64_t>(), snap["round"].get<int>());
        const Value rebuilt = engine.simulate_to_end(Table::DUEL_LIMIT).to_value();
        EXPECT_EQ(rebuilt, stored[slot]) << "seed " << seed << " round " << snap["round"] << " slot " << slot;
      }
      ++rounds;
      // The battle has to be left before the next pass; run_to("battle") returns at once while it
      // still lasts, and the same round would be counted twice.
      ASSERT_TRUE(rig.run_to("shop", 400.0, 0.25) || rig.table->phase() == "finished");
    }
    EXPECT_EQ(rounds, 8);
  }
}

}  // namespace
}  // namespace velkor
