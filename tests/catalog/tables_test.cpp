/*
 * Checks the fixed lookup tables behind GameDatabase: rarities, star multipliers, odds per level,
 * level values, school counts and rival profiles. The tests walk lists of inputs with their
 * expected answers and stream the input or a name into failure messages, so a failing row can be
 * found. Several lists run past both ends of the valid range, where the tables give a clamped or
 * neutral answer instead of an error. A change to one of these game values has to be made in the
 * table and here together.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalog/game_database.h"
#include "catalog_test_support.h"

namespace velkor {
namespace {

using DB = GameDatabase;
using catalog_test::entry;

TEST(TablesTest, RarityNamesColoursAndPrices) {
  // Rarities run from 1 to 4; 0, 5 and -1 share the dash, white and a price of 0, so an invalid
  // rarity is not an error.
  struct Case {
    int rarity;
    std::string_view name, color;
    int price;
  };
  const Case cases[] = {{0, "—", "#ffffff", 0},           {1, "ОБЫЧНЫЙ", "#aab0c2", 2},
                        {2, "РЕДКИЙ", "#58a6ff", 3},      {3, "ЭПИЧЕСКИЙ", "#c07cff", 4},
                        {4, "ЛЕГЕНДАРНЫЙ", "#ffc35c", 5}, {5, "—", "#ffffff", 0},
                        {-1, "—", "#ffffff", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DB::rarity_name(c.rarity), c.name) << c.rarity;
    EXPECT_EQ(DB::rarity_color(c.rarity), c.color) << c.rarity;
    EXPECT_EQ(DB::rarity_price(c.rarity), c.price) << c.rarity;
  }
  EXPECT_EQ(DB::RARITY_PRICES[3], 4);
}

TEST(TablesTest, StarMultipliersClamp) {
  // Stars below 1 count as 1 and stars above 3 count as 3, so 7 still gives 2.5.
  const std::pair<int, double> cases[] = {{-3, 1.0}, {0, 1.0}, {1, 1.0}, {2, 1.6}, {3, 2.5}, {7, 2.5}};
  for (const auto& [star, mult] : cases) EXPECT_EQ(DB::star_mult(star), mult) << star;
}

TEST(TablesTest, OddsPerLevelClampAndSumToOne) {
  using Row = std::array<double, 4>;
  const std::pair<int, Row> cases[] = {
      {-5, {0.55, 0.3, 0.13, 0.02}}, {0, {0.55, 0.3, 0.13, 0.02}},  {1, {0.55, 0.3, 0.13, 0.02}},
      {2, {0.45, 0.33, 0.18, 0.04}}, {3, {0.35, 0.35, 0.24, 0.06}}, {4, {0.25, 0.35, 0.3, 0.1}},
      {5, {0.18, 0.3, 0.35, 0.17}},  {6, {0.1, 0.25, 0.4, 0.25}},   {9, {0.1, 0.25, 0.4, 0.25}},
  };
  for (const auto& [level, row] : cases) {
    // The row is compared exactly, while the sum below gets a tolerance, since adding fractions
    // such as 0.55 and 0.3 in binary can miss 1.0 by a rounding error.
    EXPECT_EQ(DB::odds_for_level(level), row) << level;
    double sum = 0;
    for (double weight : DB::odds_for_level(level)) sum += weight;
    EXPECT_NEAR(sum, 1.0, 1e-12) << level;
  }
  // Equal addresses show that a clamped level returns a reference to the same stored row, not a
  // copy.
  EXPECT_EQ(&DB::odds_for_level(0), &DB::odds_for_level(1));
}

TEST(TablesTest, LevelTables) {
  struct Case {
    int level, slots, health, cost;
  };
  // The health value is the running total for a level, not its gain: level 4 gives 225, of which
  // 100 came with that step. From level 6 on the cost is -1, a marker and not a price.
  const Case cases[] = {{-1, 4, 0, 5},   {0, 4, 0, 5},    {1, 4, 0, 5},    {2, 5, 100, 8},
                        {3, 6, 125, 12}, {4, 7, 225, 18}, {5, 8, 350, 26}, {6, 9, 400, -1},
                        {7, 9, 400, -1}, {8, 9, 400, -1}, {12, 9, 400, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(DB::slots_for_level(c.level), c.slots) << c.level;
    EXPECT_EQ(DB::level_health_bonus(c.level), c.health) << c.level;
    EXPECT_EQ(DB::level_up_cost(c.level), c.cost) << c.level;
  }
  // Steps of the health bonus: 100, 25, 100, 125, 50.
  const int steps[] = {100, 25, 100, 125, 50};
  for (int level = 2; level <= 6; ++level) {
    EXPECT_EQ(DB::level_health_bonus(level) - DB::level_health_bonus(level - 1), steps[level - 2]);
  }
  EXPECT_EQ(DB::slots_for_level(DB::MAX_LEVEL), 9);
  for (int round = 0; round <= 12; ++round) {
    EXPECT_EQ(DB::is_relic_round(round), round == 3 || round == 6 || round == 9) << round;
  }
}

TEST(TablesTest, SchoolCountsOfBuilds) {
  EXPECT_TRUE(DB::school_counts(std::vector<BuildEntry>{}).empty());
  // The repeated fire_ember counts once and the unknown id is skipped, so fire gets 2 from
  // fire_ember and fire_blast, and ice gets 1.
  const std::vector<std::string> ids = {"fire_ember", "fire_ember", "no_such_card", "ice_shard",
                                        "fire_blast"};
  EXPECT_EQ(DB::school_counts(ids), (SchoolCounts{{"fire", 2}, {"ice", 1}}));
  EXPECT_EQ(DB::school_counts(std::vector<std::string>{"fire_ember", "fire_ember", "nothing"}),
            (SchoolCounts{{"fire", 1}}));
  struct Case {
    int star;
    std::string echo;
    SchoolCounts counts;
  };
  // An echo adds its school only at exactly 3 stars; 2 and 4 give nothing. Even at 3 stars nothing
  // is added for an empty echo, for the card's own school, or for storm on this card.
  const Case cases[] = {
      {3, "ice", {{"fire", 1}, {"ice", 1}}}, {2, "ice", {{"fire", 1}}}, {3, "fire", {{"fire", 1}}},
      {3, "storm", {{"fire", 1}}},           {3, "", {{"fire", 1}}},    {4, "ice", {{"fire", 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DB::school_counts(std::vector<BuildEntry>{entry("fire_ember", c.star, c.echo)}), c.counts)
        << c.star << c.echo;
  }
  // A repeated id counts once, with the echo of its first entry only.
  const std::vector<BuildEntry> repeated = {entry("fire_ember", 1), entry("fire_ember", 3, "ice"),
                                            entry("ice_shard", 3, "light")};
  // Ice is 1, from ice_shard alone; it would be 2 if the second fire_ember entry added its echo as
  // well.
  EXPECT_EQ(DB::school_counts(repeated), (SchoolCounts{{"fire", 1}, {"ice", 1}, {"light", 1}}));
}

TEST(TablesTest, RivalProfiles) {
  const auto& rivals = DB::ai_profiles();
  ASSERT_EQ(rivals.size(), 7u);
  std::set<std::string> heroes;
  const std::set<std::string> styles = {"tempo", "greed", "synergy", "necro", "value", "hunter"};
  for (const AiProfile& rival : rivals) {
    EXPECT_TRUE(DB::has_hero(rival.hero)) << rival.name;
    // insert reports false for a hero already in the set, so two rivals sharing a hero fail here.
    EXPECT_TRUE(heroes.insert(rival.hero).second) << rival.name;
    EXPECT_TRUE(styles.count(rival.style)) << rival.name;
    ASSERT_EQ(rival.preferred.size(), 3u);
    for (const std::string& school : rival.preferred) EXPECT_TRUE(DB::has_school(school)) << rival.name;
  }
  EXPECT_EQ(DB::ai_profile(1).name, "Ксандр Пепельный");
  EXPECT_EQ(DB::ai_profile(2).reserve, 28);
  EXPECT_EQ(DB::ai_profile(6).buys, 4);
  EXPECT_EQ(DB::ai_profile(7).style, "hunter");
  EXPECT_DOUBLE_EQ(DB::ai_profile(3).synergy_focus, 0.95);
  // Profile ids start at 1. Ids 0 and 8 lie outside the seven and give a fallback that reports
  // empty() although its title, style and numbers hold defaults.
  const AiProfile& none = DB::ai_profile(0);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(DB::ai_profile(8).empty());
  EXPECT_EQ(none.title, "Соперник");
  EXPECT_EQ(none.style, "value");
  EXPECT_EQ(none.buys, 2);
  EXPECT_EQ(none.reserve, 0);
  EXPECT_DOUBLE_EQ(none.reroll, 0.0);
  EXPECT_DOUBLE_EQ(none.synergy_focus, 0.5);
  EXPECT_TRUE(none.preferred.empty());
}

}  // namespace
}  // namespace velkor
