// Reading a team battle's fall and side records back, and refusing bad ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/fall_record.h"
#include "battle/team_side_facts.h"

namespace velkor {
namespace {

FallRecord sample_fall() {
  return FallRecord{.victim = 4, .killer = 1, .time = 31.5, .key = "fire_ember", .source = "Уголёк", .hp_loss = 12.0};
}

TeamSideFacts sample_facts() {
  return TeamSideFacts{.team = 1, .kills = 2, .assists = 1, .aid = 180.0, .support_actions = 5,
                       .hero_absorbed = 64.0, .hero_restored = 40.0, .absent = false};
}

Value side_value(const TeamSideFacts& facts) {
  Value side = Value::object();
  facts.write_into(side);
  return side;
}

// Each damage of the sample's record is refused with a reason, and the
// reader's target keeps what it held.
template <typename Record>
void expect_each_refused(const Record& sample, const Value& record,
                         const std::vector<std::function<void(Value&)>>& damages) {
  for (std::size_t i = 0; i < damages.size(); ++i) {
    Value value = record;
    damages[i](value);
    Record out = sample;
    std::string why;
    EXPECT_EQ(Record::from_value(value, out, &why), Error::invalid_data) << "damage " << i;
    EXPECT_FALSE(why.empty()) << "damage " << i;
    EXPECT_EQ(out, sample) << "damage " << i;
  }
}

TEST(TeamRecordRead, FallsAndSidesRoundTrip) {
  FallRecord fall;
  ASSERT_EQ(FallRecord::from_value(sample_fall().to_value(), fall), Error::ok);
  EXPECT_EQ(fall, sample_fall());
  FallRecord unkilled = sample_fall();
  unkilled.killer = -1;
  ASSERT_EQ(FallRecord::from_value(unkilled.to_value(), fall), Error::ok);
  EXPECT_EQ(fall, unkilled);

  TeamSideFacts facts;
  ASSERT_EQ(TeamSideFacts::from_value(side_value(sample_facts()), facts), Error::ok);
  EXPECT_EQ(facts, sample_facts());
}

TEST(TeamRecordRead, DamagedFallsAreRefusedAndLeaveTheTargetAlone) {
  expect_each_refused(sample_fall(), sample_fall().to_value(), {
      [](Value& v) { v = Value::array(); },
      [](Value& v) { v.erase("victim"); },
      [](Value& v) { v["victim"] = 6; },
      [](Value& v) { v["victim"] = -1; },
      [](Value& v) { v["killer"] = -2; },
      [](Value& v) { v["killer"] = 1.5; },
      [](Value& v) { v["time"] = "soon"; },
      [](Value& v) { v["key"] = 3; },
      [](Value& v) { v.erase("source"); },
      [](Value& v) { v["hp_loss"] = Value(); },
  });
}

TEST(TeamRecordRead, DamagedSidesAreRefusedAndLeaveTheTargetAlone) {
  expect_each_refused(sample_facts(), side_value(sample_facts()), {
      [](Value& v) { v = 7; },
      [](Value& v) { v["team"] = 2; },
      [](Value& v) { v.erase("kills"); },
      [](Value& v) { v["assists"] = "one"; },
      [](Value& v) { v["aid"] = true; },
      [](Value& v) { v.erase("hero_restored"); },
      [](Value& v) { v["absent"] = 0; },
  });
}

}  // namespace
}  // namespace velkor
