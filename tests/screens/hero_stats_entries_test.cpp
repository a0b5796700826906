// Build entries read from a seat's record into the hero stats' clean copy:
// a record that leaves out the star or the copies says it by the other.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/participant.h"
#include "core/value.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

TEST(HeroStatsEntriesTest, RecordsBecomeEntriesOfTheCleanCopy) {
  struct Case {
    const char* record;  // the build entry as a seat's record gives it
    int star;            // in the clean copy
    int copies;
    int64_t temper;
  };
  const Case cases[] = {
      // Star and copies both given: read as they are (then clamped by the copy).
      {R"({"id": "fire_ember", "star": 3, "copies": 1, "branch": 1, "temper": 2})", 3, 1, 2},
      {R"({"id": "fire_ember", "star": 1, "copies": 9})", 1, 9, 0},
      {R"({"id": "fire_ember", "star": 2, "copies": 3, "temper": 4})", 2, 3, 0},
      {R"({"id": "fire_ember", "star": 7, "copies": 40})", 3, 9, 0},
      // No star: the copies tell it.
      {R"({"id": "fire_ember", "copies": 9})", 3, 9, 0},
      {R"({"id": "fire_ember", "copies": 12, "temper": 3})", 3, 9, 3},
      {R"({"id": "fire_ember", "copies": 3})", 2, 3, 0},
      {R"({"id": "fire_ember", "copies": 8})", 2, 8, 0},
      {R"({"id": "fire_ember", "copies": 2})", 1, 2, 0},
      {R"({"id": "fire_ember", "copies": 0, "temper": 5})", 1, 1, 0},
      // No copies: the star tells them.
      {R"({"id": "fire_ember", "star": 1})", 1, 1, 0},
      {R"({"id": "fire_ember", "star": 2})", 2, 3, 0},
      {R"({"id": "fire_ember", "star": 3, "branch": 2, "temper": 1})", 3, 9, 1},
      // Neither.
      {R"({"id": "fire_ember"})", 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Value record = Value::parse(R"({"hero_id": "ignis", "level": 3, "build": []})");
    record["build"].push_back(Value::parse(c.record));
    Participant seat;
    ASSERT_EQ(Participant::from_value(record, seat), Error::ok);
    const std::optional<Participant> copy = HeroStats::_copy(seat);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->build.size(), 1u);
    EXPECT_EQ(copy->build[0].star, c.star);
    EXPECT_EQ(copy->build[0].copies, c.copies);
    EXPECT_EQ(copy->build[0].temper, c.temper);
  }
}

TEST(HeroStatsEntriesTest, ARecordWithBothReadsAsWrittenAndBack) {
  for (const char* text : {R"({"id": "fire_ember", "copies": 1, "star": 3, "branch": 1, "temper": 2, "echo": "ice"})",
                           R"({"id": "ice_shard", "copies": 1, "star": 1, "branch": 0, "temper": 0})",
                           R"({"id": "ice_shard", "copies": 3, "star": 1})"}) {
    SCOPED_TRACE(text);
    const Value record = Value::parse(text);
    BuildEntry entry;
    ASSERT_EQ(Participant::entry_from_value(record, entry), Error::ok);
    EXPECT_EQ(entry.star, record["star"].get<int>());
    EXPECT_EQ(entry.copies, record["copies"].get<int>());
    BuildEntry again;
    ASSERT_EQ(Participant::entry_from_value(Participant::entry_to_value(entry), again), Error::ok);
    EXPECT_EQ(again, entry);
  }
}

TEST(HeroStatsEntriesTest, NineCopiesWithoutAStarShowTheThreeStarCard) {
  const Value record = Value::parse(R"({"hero_id": "ignis", "level": 3, "build": [{"id": "fire_ember", "copies": 9,
                                       "branch": 1}]})");
  Participant seat;
  ASSERT_EQ(Participant::from_value(record, seat), Error::ok);
  Participant three = seat;
  three.build[0].copies = 1;
  three.build[0].star = 3;
  const std::vector<std::string> schools{"fire", "ice", "lightning", "light"};
  const StatSnapshot read = HeroStats::snapshot(seat, schools);
  const StatSnapshot made = HeroStats::snapshot(three, schools);
  ASSERT_EQ(read.rows.size(), made.rows.size());
  for (std::size_t i = 0; i < read.rows.size(); ++i) {
    EXPECT_EQ(read.rows[i].id, made.rows[i].id);
    EXPECT_EQ(read.rows[i].value, made.rows[i].value) << read.rows[i].id;
  }
}

}  // namespace
}  // namespace velkor
