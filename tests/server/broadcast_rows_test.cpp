#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/value_codec.h"
#include "server/table.h"
#include "server/table_checkpoint.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// A broadcast right after a store copies the seats' records from the saved
// form instead of building them again: the snapshots must read byte for byte
// as built ones in every phase, and a list that does not fit the seats must
// be ignored rather than shown.
class BroadcastRows : public testing::Test {
 protected:
  static std::vector<Bytes> built(const Table& table) {
    std::vector<Bytes> snapshots;
    for (int seat = 0; seat < table.seat_count(); ++seat) snapshots.push_back(ValueCodec::encode(table.snapshot(seat)));
    return snapshots;
  }

  static void expect_lent_with_rows(Table& table, const Value& rows, const char* what) {
    const std::vector<Bytes> expected = built(table);
    const Bytes before = ValueCodec::encode(table.checkpoint());
    std::vector<int> seats;
    for (int seat = 0; seat < table.seat_count(); ++seat) seats.push_back(seat);
    int lent = 0;
    table.lend_snapshots(
        seats,
        [&](int seat, const Value& snapshot) {
          ++lent;
          EXPECT_EQ(ValueCodec::encode(snapshot), expected[static_cast<std::size_t>(seat)])
              << what << ", seat " << seat << " in " << table.phase() << " of round " << table.game.round;
        },
        &rows);
    EXPECT_EQ(lent, table.seat_count());
    EXPECT_EQ(ValueCodec::encode(table.checkpoint()), before) << what << " after lending in " << table.phase();
    EXPECT_EQ(built(table), expected) << what << ": the snapshots after the broadcast";
  }

  // A match of three players and five computer seats, the humans ready in
  // every shop, with `visit` at each of its phase steps up to round 6.
  template <class Visit>
  void each_phase_step(Visit visit) {
    rig.make(3, 5);
    rig.pick_heroes();
    for (int poll = 0; poll < 20000 && rig.table->phase() != "finished" && rig.table->game.round <= 6; ++poll) {
      const int64_t turn = rig.table->turn();
      rig.step(0.25);
      if (rig.table->phase() == "shop") rig.ready_humans();
      if (rig.table->turn() != turn) visit(*rig.table);
    }
  }

  TableRig rig;
};

TEST_F(BroadcastRows, SavedRecordsReadAsBuiltOnesInEveryPhase) {
  int steps = 0;
  each_phase_step([&](Table& table) {
    const Value saved = table.checkpoint_game();
    expect_lent_with_rows(table, saved["participants"], "saved records");
    ++steps;
  });
  EXPECT_GT(steps, 12);
}

// As a broadcast sends them: stored, then lent with the saved records, each
// frame spliced from the saved form with the other seats' rows encoded once.
// Every frame must be the plain encoding of the built snapshot.
TEST_F(BroadcastRows, SplicedFramesEqualThePlainEncodingInEveryPhase) {
  TableCheckpoint saved;
  int frames = 0;
  each_phase_step([&](Table& table) {
    saved.store(table.d, table.checkpoint_game(), table.history_revision(), table.summaries_revision());
    ASSERT_TRUE(table.rows_shown_alike());
    const std::vector<Bytes> expected = built(table);
    std::vector<int> seats;
    for (int seat = 0; seat < table.seat_count(); ++seat) seats.push_back(seat);
    std::vector<std::string> shared_rows(static_cast<std::size_t>(table.seat_count()));
    table.lend_snapshots(
        seats,
        [&](int seat, const Value& snapshot) {
          std::string frame;
          ASSERT_TRUE(saved.append_snapshot(frame, snapshot, seat, shared_rows)) << table.phase();
          const Bytes& plain = expected[static_cast<std::size_t>(seat)];
          EXPECT_EQ(frame, std::string(plain.begin(), plain.end()))
              << "seat " << seat << " in " << table.phase() << " of round " << table.game.round;
          ++frames;
        },
        &get_array(saved.game(), "participants"));
  });
  EXPECT_GT(frames, 12 * 8);
}

TEST_F(BroadcastRows, AListThatDoesNotFitTheSeatsIsIgnored) {
  rig.make(2, 6);
  rig.pick_heroes();
  ASSERT_TRUE(rig.run_to("shop"));
  Value short_list = rig.table->checkpoint_game()["participants"];
  short_list.erase(short_list.size() - 1);
  expect_lent_with_rows(*rig.table, short_list, "one record short");
  expect_lent_with_rows(*rig.table, Value("not a list"), "no list");
  ASSERT_TRUE(rig.run_to("results"));
  expect_lent_with_rows(*rig.table, make_array(), "an empty list");
}

}  // namespace
}  // namespace velkor
