// A 3 × 3 table taken back from its checkpoint.
#include <gtest/gtest.h>

#include <functional>

#include "team_table_rig.h"

namespace velkor {
namespace {

using test::TeamRig;

// Loads the checkpoint into a fresh table that shares the rig's clock. A refused load gives
// nullptr, so the tests assert on the result before using it.
std::unique_ptr<TeamTable> restored(TeamRig& rig, const Value& saved) {
  auto table = std::make_unique<TeamTable>(rig.clock);
  if (!table->load_checkpoint(saved)) return nullptr;
  return table;
}

TEST(TeamTableRestore, AHeroPhaseRestoreMarksEveryPlayerDropped) {
  TeamRig rig;
  TeamTable& table = rig.make({5});
  const int first = table.draft_seat();
  rig.send(first, "hero", Value(table.auto_hero(first)));
  const Value saved = table.checkpoint();
  // Assigning here destroys the table that made the checkpoint, so the reference taken above must
  // not be used again; the test goes on through back.
  rig.table = restored(rig, saved);
  ASSERT_NE(rig.table, nullptr);
  TeamTable& back = rig.team();
  // Seat 5 is the computer seat and keeps no mark, while seats 0 to 4 must carry it.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(get_bool(back.seat(i), "dropped", false), i != 5) << i;
  EXPECT_TRUE(back.picked(first));
  // A sign-in clears the mark; a seat still away is intercepted when its turn runs out.
  const int next = back.draft_seat();
  // The sign-in below only makes sense for a connected player, so the seat on turn must not be the
  // computer's.
  ASSERT_NE(next, 5);
  back.set_dropped(next, false);
  rig.step(TeamTable::TURN_SECONDS);
  EXPECT_TRUE(back.picked(next));
  // A seat that is back still gets a hero when its turn runs out, but it is not marked as
  // intercepted.
  EXPECT_FALSE(get_bool(back.seat(next), "intercepted", false));
  const int later = back.draft_seat();
  // The order may put the computer seat next, and then there is no absent player to check.
  if (later != 5) {
    rig.step(TeamTable::TURN_SECONDS);
    EXPECT_TRUE(get_bool(back.seat(later), "intercepted", false));
  }
}

TEST(TeamTableRestore, TheSavedTeamsMarkAloneChoosesTheKindOfTable) {
  TeamRig rig;
  const Value team = rig.make({4}).checkpoint();
  const std::unique_ptr<Table> back = TeamTable::from_checkpoint(team, rig.clock);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(dynamic_cast<TeamTable*>(back.get()), nullptr);
  Value unmarked = team;
  // The text "true" is not the boolean true. Such a checkpoint is refused outright and does not
  // fall back to a plain table.
  unmarked["table"]["teams"] = "true";
  EXPECT_EQ(TeamTable::from_checkpoint(unmarked, rig.clock), nullptr);

  test::TableRig solo;
  solo.make(2, 6);
  // The same entry point must also load a solo checkpoint and give back a table that is not a
  // TeamTable.
  const std::unique_ptr<Table> plain = TeamTable::from_checkpoint(solo.table->checkpoint(), rig.clock);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<TeamTable*>(plain.get()), nullptr);
}

TEST(TeamTableRestore, AShopRestoreKeepsThePlayersMarksAsTheyWere) {
  TeamRig rig;
  TeamTable& table = rig.make();
  rig.to_shop();
  rig.table = restored(rig, table.checkpoint());
  ASSERT_NE(rig.table, nullptr);
  // The default of true makes a missing mark fail as well as a set one.
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(get_bool(rig.team().seat(i), "dropped", true));
}

TEST(TeamTableRestore, ARestoredMatchPlaysOnExactlyAsTheOriginal) {
  TeamRig original;
  original.make({2}, 99);
  original.to_shop();
  original.ready_humans();
  ASSERT_TRUE(original.run_to("battle"));
  TeamRig copy;
  // The copy never runs make(), which is what fills online, so the connected players are carried
  // over by hand.
  copy.online = original.online;
  // Taken in the middle of a battle, so the rest of that fight must also come out the same on the
  // copy's own clock.
  copy.table = restored(copy, original.table->checkpoint());
  ASSERT_NE(copy.table, nullptr);
  for (TeamRig* rig : {&original, &copy}) {
    // Plays up to three more rounds and stops early if the match finishes first.
    for (int round = 0; round < 3 && rig->table->phase() != "finished"; ++round) {
      ASSERT_TRUE(rig->run_to("shop"));
      rig->to_shop();
      rig->ready_humans();
      ASSERT_TRUE(rig->run_to("results"));
    }
  }
  EXPECT_EQ(original.table->d["archive"], copy.table->d["archive"]);
  EXPECT_EQ(original.table->d["health"], copy.table->d["health"]);
}

TEST(TeamTableRestore, ADamagedTeamRecordIsRefusedAndChangesNothing) {
  TeamRig rig;
  TeamTable& table = rig.make();
  rig.to_shop();
  rig.ready_humans();
  ASSERT_TRUE(rig.run_to("battle"));
  const Value good = table.checkpoint();
  // The undamaged record must load, otherwise the refusals below would prove nothing about the
  // damage.
  ASSERT_NE(restored(rig, good), nullptr);
  // Each entry breaks one thing in a good record: a wrong type, a wrong count, a value out of
  // range, a missing field or a contradiction. For example, copying order[0] over order[1] puts
  // one seat in the draft twice, and moving participant 4 to team 0 leaves teams of four and two.
  const std::vector<std::function<void(Value&)>> damages = {
      [](Value& s) { s["table"]["teams"] = false; },
      [](Value& s) { s["table"]["teams"] = 1; },
      [](Value& s) { s["table"]["health"] = Value::array({100}); },
      [](Value& s) { s["table"]["health"] = Value::array({100, 101}); },
      [](Value& s) { s["table"]["rounds"] = Value::array({0, -1}); },
      [](Value& s) { s["table"].erase("rounds"); },
      [](Value& s) { s["table"]["winner"] = 2; },
      [](Value& s) { s["table"]["training"] = "yes"; },
      [](Value& s) { s["table"]["archive"] = Value::array({Value{{"round", 1}}}); },
      [](Value& s) { s["table"]["draft"]["order"][1] = s["table"]["draft"]["order"][0]; },
      [](Value& s) { s["table"]["draft"]["at"] = 7; },
      [](Value& s) { s["table"]["draft"]["offers"] = Value::array({Value::array({0})}); },
      [](Value& s) { s["table"].erase("fight"); },
      [](Value& s) { s["game"]["participants"][4]["team"] = 0; },
      [](Value& s) { s["game"]["participants"][4].erase("team"); },
  };
  for (std::size_t k = 0; k < damages.size(); ++k) {
    // Starts from the good record again, so the damages do not add up.
    Value saved = good;
    damages[k](saved);
    TeamTable target(rig.clock);
    EXPECT_FALSE(target.load_checkpoint(saved)) << k;
    // A target that still has no seats shows that the refused load left nothing half filled.
    EXPECT_EQ(target.seat_count(), 0) << k;
  }
}

}  // namespace
}  // namespace velkor
