#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "base/value_codec.h"
#include "server/encoding_cache.h"
#include "server/table.h"
#include "server/table_checkpoint.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;
using Step = EncodingCache::Step;

std::string fresh(const Value& value) {
  const Bytes bytes = ValueCodec::encode(value);
  return std::string(bytes.begin(), bytes.end());
}

// Two vouched lists at once: the shared entries of each are taken on the
// caller's word, everything else is compared and copied as ever.
TEST(TwoVouchedLists, EachListsSharedEntriesAreTakenAsTheyWere) {
  constexpr std::array<Step, 3> histories = {Step{"seats"}, Step{"", Step::ANY}, Step{"history"}};
  constexpr std::array<Step, 1> summaries = {Step{"summaries"}};
  const Value before{{"seats", Value::array({Value{{"gold", 1}, {"history", Value::array({1, 2})}}})},
                     {"summaries", Value::array({Value{{"w", 0}}, Value{{"w", 1}}})},
                     {"phase", "shop"}};
  EncodingCache cache;
  Value copy = make_dict();
  cache.copy_changed(copy, before);
  std::string first;
  ASSERT_TRUE(cache.append(first, copy));

  Value source = before;
  source["seats"][0]["history"][0] = 9;      // vouched: kept
  source["seats"][0]["history"].push_back(3);  // beyond the shared entries: copied
  source["summaries"][1]["w"] = 7;           // vouched: kept
  source["summaries"].push_back(Value{{"w", 2}});
  source["seats"][0]["gold"] = 5;  // not vouched: copied
  source["phase"] = "battle";
  cache.copy_changed(copy, source, histories, summaries);
  EXPECT_EQ(copy["seats"][0]["history"], Value::array({1, 2, 3}));
  EXPECT_EQ(copy["summaries"][1]["w"], 1);
  EXPECT_EQ(copy["summaries"].size(), 3u);
  EXPECT_EQ(copy["seats"][0]["gold"], 5);
  EXPECT_EQ(copy["phase"], "battle");
  std::string out;
  ASSERT_TRUE(cache.append(out, copy));
  EXPECT_EQ(out, fresh(copy));

  // Without the word, every entry is compared again.
  cache.copy_changed(copy, source);
  EXPECT_EQ(copy, source);
  out.clear();
  ASSERT_TRUE(cache.append(out, copy));
  EXPECT_EQ(out, fresh(copy));
}

// The table names its summaries' revision truly: a saved form stored with it
// at every phase step of a whole match (a restart between fight and settle
// included) equals the table's state and encodes as a fresh encoding would.
TEST(SummariesRevision, ASavedFormStoredWithItFollowsAWholeMatch) {
  TableRig rig;
  rig.make(2, 6);
  rig.pick_heroes();
  TableCheckpoint saved;
  bool restored = false;
  int fights = 0;
  for (int poll = 0; poll < 20000 && rig.table->phase() != "finished" && rig.table->game.round <= 7; ++poll) {
    const int64_t turn = rig.table->turn();
    const uint64_t summaries = rig.table->summaries_revision();
    rig.step(0.25);
    if (rig.table->phase() == "shop") rig.ready_humans();
    if (rig.table->turn() == turn) continue;
    Table& table = *rig.table;
    if (table.phase() == "battle") {
      EXPECT_NE(table.summaries_revision(), summaries) << "a fight in round " << table.game.round;
      ++fights;
    }
    saved.store(table.d, table.checkpoint_game(), table.history_revision(), table.summaries_revision());
    ASSERT_EQ(saved.table(), table.d) << table.phase() << " of round " << table.game.round;
    std::string out;
    ASSERT_TRUE(saved.append_encoded(out));
    ASSERT_EQ(out, fresh(saved.to_value())) << table.phase() << " of round " << table.game.round;
    if (!restored && table.game.round == 3 && table.phase() == "battle") {
      Value back;
      ASSERT_EQ(ValueCodec::decode(ValueCodec::encode(table.checkpoint()), back), Error::ok);
      // The restored state's summaries are its own: a fresh revision.
      auto again = std::make_unique<Table>(rig.clock);
      ASSERT_TRUE(again->load_checkpoint(back));
      EXPECT_NE(again->summaries_revision(), table.summaries_revision());
      rig.table = std::move(again);
      restored = true;
      saved.store(rig.table->d, rig.table->checkpoint_game(), rig.table->history_revision(),
                  rig.table->summaries_revision());
      EXPECT_EQ(saved.table(), rig.table->d) << "after the restore";
    }
  }
  EXPECT_TRUE(restored);
  EXPECT_GE(fights, 5);
}

}  // namespace
}  // namespace velkor
