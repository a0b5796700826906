/*
 * Checks that a table's checkpoint, sent through the byte codec, brings back the same table, and
 * that a record breaking a rule is refused. The fixture plays a filled table to the shop of round
 * 3 and keeps its stored form in saved; its tests load that form, or an edited copy, into a fresh
 * table. The last test swaps one of two equal tables for its restored copy midway and compares how
 * both end. Equality of checkpoints is the main measure throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/value_codec.h"
#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// The saved form as the server's storage gives it back.
Value stored(const Value& record) {
  // A real encode and decode, not a copy, shows up a value whose kind or order would not survive
  // storage.
  Value back;
  EXPECT_EQ(ValueCodec::decode(ValueCodec::encode(record), back), Error::ok);
  return back;
}

// Runs a table with the rig's inputs: humans ready at once in the shop.
void play(TableRig& rig, double seconds) {
  for (double spent = 0.0; spent < seconds && rig.table->phase() != "finished"; spent += 0.25) {
    rig.step(0.25);
    // Asked after the step, so a shop that this very step opened is readied at once.
    if (rig.table->phase() == "shop") rig.ready_humans();
  }
}

class TableRestore : public testing::Test {
 protected:
  // A filled table (two humans) in the shop of round 3, with its relic drafts open.
  void SetUp() override {
    rig.make(2, 6);
    rig.pick_heroes();
    while (rig.table->game.round < 3 || rig.table->phase() != "shop") {
      // Stops the setup if the shop of round 3 was somehow passed, where the loop would otherwise
      // go on waiting for it.
      ASSERT_LT(rig.table->game.round, 4);
      play(rig, 0.25);
    }
    saved = stored(rig.table->checkpoint());
  }
  bool loads(const Value& record) {
    Table fresh(rig.clock, [](std::size_t count) { return Bytes(count, 1); });
    return fresh.load_checkpoint(record);
  }
  TableRig rig;
  Value saved;
};

TEST_F(TableRestore, ACheckpointRestoresTheSameTable) {
  // Without an open draft the relic checks below would prove nothing.
  ASSERT_FALSE(get_array(rig.table->seat(0), "relics").empty());
  Table fresh(rig.clock);
  ASSERT_TRUE(fresh.load_checkpoint(saved));
  EXPECT_EQ(stored(fresh.checkpoint()), saved);
  EXPECT_EQ(fresh.id(), TableRig::ID);
  // Loading is not a change that needs saving, and it brings no precomputation along.
  EXPECT_FALSE(fresh.dirty);
  EXPECT_TRUE(fresh.game.online);
  EXPECT_TRUE(fresh.game.filled);
  EXPECT_EQ(fresh.precomputation(), nullptr);
  EXPECT_EQ(fresh.snapshot(0), rig.table->snapshot(0));
  // The open draft is still open: the seat must claim it before it buys.
  const Value draft = rig.table->seat(0)["relics"];
  EXPECT_EQ(fresh.snapshot(0)["pending_relics"], draft);
  // The rig's own table is replaced so that send reaches the restored one. The draft was copied by
  // value and outlives the old table.
  rig.table = std::make_unique<Table>(rig.clock);
  ASSERT_TRUE(rig.table->load_checkpoint(saved));
  EXPECT_EQ(rig.send(0, "buy", 0)["message"], "Сначала выберите реликвию");
  EXPECT_EQ(rig.send(0, "relic", draft[0])["ok"], true);
  EXPECT_EQ(rig.table->snapshot(0)["pending_relics"], make_array());
}

TEST_F(TableRestore, EveryCheckIsRefusedWholeAndLeavesTheTableUntouched) {
  using Edit = std::function<void(Value&)>;
  // Binding the lambda to a const reference keeps it alive to the end of the test, which the cases
  // need because they capture it by reference.
  const auto& seats = [](Value& r) -> Value& { return r["table"]["seats"]; };
  const auto& rows = [](Value& r) -> Value& { return r["game"]["participants"]; };
  // Each edit starts from a good record and breaks one rule, so a check dropped from loading shows
  // up under its case's name.
  const std::vector<std::pair<std::string, Edit>> cases = {
      {"not a record", [](Value& r) { r = Value::array({1}); }},
      {"missing model field", [](Value& r) { r["game"].erase("bye_id"); }},
      {"round 0", [](Value& r) { r["game"]["round"] = 0; }},
      {"round 31", [](Value& r) { r["game"]["round"] = 31; }},
      {"round 3.5", [](Value& r) { r["game"]["round"] = 3.5; }},
      {"awakening 1 at level 4",
       [&](Value& r) {
         rows(r)[1]["awakening"] = 1;
         rows(r)[1]["level"] = 4;
       }},
      {"awakening 3 at level 6",
       [&](Value& r) {
         rows(r)[1]["awakening"] = 3;
         rows(r)[1]["level"] = 6;
       }},
      {"bad seal", [&](Value& r) { rows(r)[1]["seal"] = "no_such_seal"; }},
      {"negative deals", [&](Value& r) { rows(r)[1]["shop_deals"] = -1; }},
      {"bad revealed build",
       [](Value& r) { r["table"]["revealed"][3]["build"] = Value::array({Value{{"id", "x"}, {"star", 7}}}); }},
      {"one seat too few", [&](Value& r) { seats(r).erase(seats(r).size() - 1); }},
      {"7 users on a filled table",
       [&](Value& r) {
         // Seat 7 goes from every per-seat list, so the lists still agree and the count of seven
         // is what is wrong. The computers hold seats 2 to 7, which puts seat 7 at index 5 of
         // bot_seats.
         r["table"]["users"].erase(7);
         seats(r).erase(7);
         rows(r).erase(7);
         r["table"]["bot_seats"].erase(5);
         r["table"]["revealed"].erase(7);
       }},
      {"computer seat of another table", [](Value& r) { r["table"]["users"][5] = "cpu:other:5"; }},
      {"bot list out of step", [](Value& r) { r["table"]["bot_seats"].erase(0); }},
      {"filled mark without bots",
       [](Value& r) {
         // The computer seats stay in place, so the mark and the seats contradict each other.
         r["table"]["filled"] = false;
       }},
      {"filled friendly table", [](Value& r) { r["table"]["friendly"] = true; }},
      {"broken relic draft", [&](Value& r) { seats(r)[0]["relics"] = Value::array({"no_such_relic"}); }},
      {"team key on a solo table", [&](Value& r) { rows(r)[0]["team"] = 0; }},
      {"31-byte table key", [](Value& r) { r["table"]["mystery_key"] = Value::binary(Bytes(31, 7)); }},
      {"text table key", [](Value& r) { r["table"]["mystery_key"] = std::string(32, 'k'); }},
  };
  // The unedited record has to load, or every refusal below could have some other cause.
  ASSERT_TRUE(loads(saved));
  for (const auto& [name, edit] : cases) {
    Value record = saved;
    edit(record);
    Table table(rig.clock);
    // The state before the attempt is the yardstick: a refused load may not leave even one field
    // written.
    const Value before = table.checkpoint();
    EXPECT_FALSE(table.load_checkpoint(record)) << name;
    EXPECT_EQ(table.checkpoint(), before) << name;
  }
}

TEST(TableRestoreFriendly, RoomTablesOfTwoOrThreeDistinctAccounts) {
  TableRig rig;
  rig.make(3, 0, 99, 7, true);
  const Value saved = stored(rig.table->checkpoint());
  Table table(rig.clock);
  EXPECT_TRUE(table.load_checkpoint(saved));
  EXPECT_TRUE(table.game.friendly);

  Value twice = saved;
  // Seat 2 gets the account of seat 0. The count is still three, so the repeated account is the
  // ground for refusal.
  twice["table"]["users"][2] = TableRig::human_key(0);
  EXPECT_FALSE(table.load_checkpoint(twice));

  TableRig four;
  four.make(4, 0, 99, 7, true);
  EXPECT_FALSE(table.load_checkpoint(stored(four.table->checkpoint())));
}

// A table saved and restored mid-match plays on exactly as it would have.
TEST(TableRestoreEquivalence, ARestoredTableEndsAsTheUninterruptedOne) {
  TableRig straight;
  straight.make(2, 6, 777, 3);
  straight.pick_heroes();
  TableRig broken;
  broken.make(2, 6, 777, 3);
  broken.pick_heroes();
  play(straight, 90.0);
  play(broken, 90.0);
  // Both tables must be equal before the restart, or a difference at the end would say nothing
  // about restoring.
  ASSERT_EQ(straight.table->checkpoint(), broken.table->checkpoint());

  // The restart: a new table takes over the saved form.
  const Value saved = stored(broken.table->checkpoint());
  // The new table's byte source differs, so a key drawn afresh instead of taken from the record
  // would lead to other shops and another ending.
  broken.table = std::make_unique<Table>(broken.clock, [](std::size_t count) { return Bytes(count, 200); });
  ASSERT_TRUE(broken.table->load_checkpoint(saved));

  // The time is only an upper limit, since play stops at the finished phase.
  play(straight, 5000.0);
  play(broken, 5000.0);
  EXPECT_EQ(straight.table->phase(), "finished");
  EXPECT_EQ(stored(broken.table->checkpoint()), stored(straight.table->checkpoint()));
}

}  // namespace
}  // namespace velkor
