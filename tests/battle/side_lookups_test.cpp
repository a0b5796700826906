// The per-side lookups the damage pipeline leans on: the school tiers by code
// and the remembered source key must answer exactly what the slower paths do.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/engine_probe.h"
#include "battle/random_seat.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

TEST(SchoolTiersTest, CodesFollowTheCatalogOrder) {
  for (std::size_t i = 0; i < GameDatabase::SCHOOL_ORDER.size(); ++i) {
    EXPECT_EQ(SchoolTiers::code_of(GameDatabase::SCHOOL_ORDER[i]), static_cast<SchoolCode>(i))
        << GameDatabase::SCHOOL_ORDER[i];
  }
  for (const std::string_view unknown : {"", "Fire", "fire ", "nowhere"}) {
    EXPECT_EQ(SchoolTiers::code_of(unknown), SchoolCode::count) << unknown;
  }
  SchoolTiers tiers;
  tiers.set(SchoolCode::count, 6);  // a word the catalog does not know holds no tier
  EXPECT_EQ(tiers.of(SchoolCode::count), 0);
  tiers.set(SchoolCode::tactics, 4);
  EXPECT_EQ(tiers.of(SchoolCode::tactics), 4);
  EXPECT_EQ(tiers.of(SchoolCode::fire), 0);
}

// Every school of fully built seats of every hero: the tier by code is the
// tier of the side's list, 0 where the list holds none.
TEST(SchoolTiersTest, BuiltSidesAgreeWithTheirTierList) {
  SeededRng rng(77);
  int tiered = 0;
  for (std::size_t i = 0; i + 1 < GameDatabase::HERO_ORDER.size(); i += 2) {
    const std::vector<std::string> schools = RandomSeat::active_schools(rng);
    const Participant a = RandomSeat::full_seat(rng, 0, GameDatabase::HERO_ORDER[i], schools);
    const Participant b = RandomSeat::full_seat(rng, 1, GameDatabase::HERO_ORDER[i + 1], schools);
    BattleEngine engine;
    engine.silent = true;
    engine.configure(a, b, schools, 5);
    for (const BattleSide& side : engine.sides) {
      for (const std::string_view school : GameDatabase::SCHOOL_ORDER) {
        EXPECT_EQ(side.tier(SchoolTiers::code_of(school)), side.tier(school)) << side.hero_id << " " << school;
        if (side.tier(school) > 0) ++tiered;
      }
    }
  }
  EXPECT_GT(tiered, 0);  // the seats reach tiers at all
}

class SourceKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeededRng rng(3);
    const std::vector<std::string> schools = RandomSeat::active_schools(rng);
    engine.configure(RandomSeat::full_seat(rng, 0, "ignis", schools), RandomSeat::full_seat(rng, 1, "nima", schools),
                     schools, 9);
  }

  EngineProbe engine;
};

// Kept views, fresh strings and literals, asked in turns: each answer is the
// key's own, never the one asked just before.
TEST_F(SourceKeyTest, EveryKeyIsKnownAsItself) {
  const BattleSide& side = engine.sides[0];
  const std::string hero_school = side.hero.school;
  const std::pair<std::string, std::string> cases[] = {
      {"_thorns", "tactics"}, {"_revive", "light"},   {"_basic", hero_school}, {"_twin_soul", "shadow"},
      {"_thorns", "tactics"}, {"ember_bell", "fire"}, {"_revive", "light"},    {"_syn_fire_hit", "fire"},
  };
  TextTable& texts = engine._journal.texts();
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [key, school] : cases) {
      const std::string fresh = key;
      EXPECT_EQ(engine._source_school(side, texts.keep(key)), school) << key;
      EXPECT_EQ(engine._source_school(side, fresh), school) << key;
      EXPECT_EQ(engine._source_school(side, texts.keep(key)), school) << key;
    }
  }
}

// A string whose letters change in place keeps its address: the side must
// not take the new key for the one it remembers.
TEST_F(SourceKeyTest, ChangedLettersAtTheSameAddressAreANewKey) {
  const BattleSide& side = engine.sides[0];
  std::string key = "_thorns";
  const char* const address = key.data();
  EXPECT_EQ(engine._source_school(side, key), "tactics");
  key = "_revive";  // as long: the same buffer
  ASSERT_EQ(key.data(), address);
  EXPECT_EQ(engine._source_school(side, key), "light");
  key = "_thorns";
  EXPECT_EQ(engine._source_school(side, key), "tactics");
}

}  // namespace
}  // namespace velkor
