#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/crypto.h"
#include "base/value_codec.h"
#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

// Every phase step of a whole filled match, folded into one digest: the saved
// form, a seat's snapshot with its history and another's without. The duels'
// records, the settlement's history rows and the snapshots are written by
// hand-tuned code; this pins them to the bytes the plain construction gave,
// so that a faster path that changes a key's order or a number's kind fails
// here rather than in a player's restored match. Halfway through, the match
// goes on from its saved form, as after a restart between fight and settle.
// At every step the snapshots a broadcast lends must equal the built ones.
class TableSavedForm : public testing::Test {
 protected:
  void fold(const Table& table) {
    const Bytes saved = ValueCodec::encode(table.checkpoint());
    const Bytes own = ValueCodec::encode(table.snapshot(0, true));
    const Bytes other = ValueCodec::encode(table.snapshot(1));
    std::string block = digest;
    block.append(saved.begin(), saved.end());
    block.append(own.begin(), own.end());
    block.append(other.begin(), other.end());
    digest = Crypto::sha256_hex(block);
    ++steps;
  }

  // A broadcast lends the seats' histories and summaries to their snapshots:
  // each must read exactly as a built one and leave the state as it was.
  static void expect_lent_snapshots_match(Table& table) {
    const Bytes before = ValueCodec::encode(table.checkpoint());
    std::vector<Bytes> built;
    std::vector<int> seats;
    for (int seat = 0; seat < table.seat_count(); ++seat) {
      built.push_back(ValueCodec::encode(table.snapshot(seat)));
      seats.push_back(seat);
    }
    std::vector<int> lent_to;
    table.lend_snapshots(seats, [&](int seat, const Value& lent) {
      lent_to.push_back(seat);
      EXPECT_EQ(ValueCodec::encode(lent), built[static_cast<std::size_t>(seat)]) << "seat " << seat << " in "
                                                                                << table.phase();
    });
    EXPECT_EQ(lent_to, seats);
    EXPECT_EQ(ValueCodec::encode(table.checkpoint()), before) << "after lending in " << table.phase();
    const Bytes again = ValueCodec::encode(table.snapshot(0));
    EXPECT_EQ(again, built[0]) << "a snapshot after the broadcast";
  }

  TableRig rig;
  std::string digest;
  int steps = 0;
};

TEST_F(TableSavedForm, AWholeMatchWritesTheSameBytesAsEver) {
  rig.make(2, 6);
  rig.pick_heroes();
  bool restored = false;
  for (int poll = 0; poll < 20000 && rig.table->phase() != "finished" && rig.table->game.round <= 8; ++poll) {
    const int64_t turn = rig.table->turn();
    rig.step(0.25);
    if (rig.table->phase() == "shop") rig.ready_humans();
    if (rig.table->turn() == turn) continue;
    fold(*rig.table);
    expect_lent_snapshots_match(*rig.table);
    if (!restored && rig.table->game.round == 4 && rig.table->phase() == "battle") {
      Value back;
      ASSERT_EQ(ValueCodec::decode(ValueCodec::encode(rig.table->checkpoint()), back), Error::ok);
      auto fresh = std::make_unique<Table>(rig.clock);
      ASSERT_TRUE(fresh->load_checkpoint(back));
      rig.table = std::move(fresh);
      restored = true;
    }
  }
  EXPECT_TRUE(restored);
  EXPECT_GT(steps, 20);
  EXPECT_EQ(digest, "9ab31945082ff1d152321119cd85e23df2c21d3e4155e3e8f3f3937f7d6cf2af");
}

}  // namespace
}  // namespace velkor
