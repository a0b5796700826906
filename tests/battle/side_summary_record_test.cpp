// A side's summary record as written: its keyed lists and relic results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/side_summary.h"

namespace velkor {
namespace {

CardUse card_use(const char* id, int casts, int star = 1) {
  CardUse use;
  use.id = id;
  use.casts = casts;
  use.star = star;
  return use;
}

std::vector<std::string> keys_of(const Value& record) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.items()) keys.push_back(key);
  return keys;
}

// A card use or school tier met again keeps its first place and takes the
// later value, as assigning the record key by key would: never a key twice.
TEST(SideSummaryRecord, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLaterValue) {
  SideSummary side;
  side.card_uses = {card_use("fire_ember", 2), card_use("frost_lance", 1), card_use("fire_ember", 5, 3)};
  side.synergy_tiers.entries = {{"fire", 2}, {"frost", 1}, {"fire", 4}};
  const Value record = side.to_value();

  Value uses_by_key = Value::object();
  for (const CardUse& use : side.card_uses) uses_by_key[use.id] = use.to_value();
  Value tiers_by_key = Value::object();
  for (const auto& [school, count] : side.synergy_tiers.entries) tiers_by_key[school] = count;
  EXPECT_EQ(record["card_uses"].dump(), uses_by_key.dump());
  EXPECT_EQ(record["synergy_tiers"].dump(), tiers_by_key.dump());
  EXPECT_EQ(keys_of(record["card_uses"]), (std::vector<std::string>{"fire_ember", "frost_lance"}));
  EXPECT_EQ(record["card_uses"]["fire_ember"]["casts"], 5);
  EXPECT_EQ(record["synergy_tiers"]["fire"], 4);
}

// Every relic result is written in its place after the side's own keys, each
// with its fields in a fixed order, and reads back to the same record.
TEST(SideSummaryRecord, RelicResultsAreWrittenInOrderAndReadBack) {
  SideSummary side;
  side.name = "Игрок · Северный ветер";
  side.sources.push_back(SourceTally{});
  side.sources.back().key = "fire_ember";
  side.sources.back().name = "Уголёк";
  side.sources.back().damage = 41.5;
  side.card_uses = {card_use("fire_ember", 3)};
  side.card_uses.back().summoned = 1;
  side.synergy_tiers.entries = {{"fire", 2}};
  side.sunset_result = SideSummary::SunsetResult{2, true, 18.25};
  side.grimoire_result = SideSummary::GrimoireResult{1, {{"fire_ember", true}, {"frost_lance", false}}, 1.5};
  side.hunter_result = SideSummary::HunterResult{4, 32.0};
  side.clover_result = SideSummary::CloverResult{3, 6, 27.5};
  side.tuning_result = SideSummary::TuningResult{2, 48.0};
  const Value record = side.to_value();

  const std::vector<std::string> keys = keys_of(record);
  ASSERT_EQ(keys.size(), 51u);
  EXPECT_EQ(keys.front(), "participant_id");
  EXPECT_EQ(std::vector<std::string>(keys.end() - 6, keys.end()),
            (std::vector<std::string>{"synergy_tiers", "sunset_result", "grimoire_result", "hunter_result",
                                      "clover_result", "tuning_result"}));
  const struct {
    const char* result;
    std::vector<std::string> fields;
  } results[] = {
      {"sunset_result", {"hits", "pending", "bonus"}},   {"grimoire_result", {"pairs", "spells", "saved"}},
      {"hunter_result", {"hits", "healed"}},             {"clover_result", {"schools", "pulses", "healed"}},
      {"tuning_result", {"count", "absorbed"}},
  };
  for (const auto& expected : results) EXPECT_EQ(keys_of(record[expected.result]), expected.fields) << expected.result;
  EXPECT_EQ(record["grimoire_result"]["spells"].dump(),
            R"([{"id":"fire_ember","again":true},{"id":"frost_lance","again":false}])");
  EXPECT_TRUE(record["sunset_result"]["hits"].is_number_integer());
  EXPECT_TRUE(record["sunset_result"]["bonus"].is_number_float());

  SideSummary read;
  std::string why;
  ASSERT_EQ(SideSummary::from_value(Value::parse(record.dump()), read, &why), Error::ok) << why;
  EXPECT_EQ(read.to_value().dump(), record.dump());
}

}  // namespace
}  // namespace velkor
