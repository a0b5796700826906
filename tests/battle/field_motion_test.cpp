/*
 * Checks where FieldMotion puts heroes and summons, in a duel of two and in teams of three a side.
 * Each test builds a Field, has arrange write position, facing and rank into its units, and
 * compares these with fixed coordinates. Summons are placed after that, one at a time, by
 * place_familiar with the hero they belong to.
 */
#include <gtest/gtest.h>

#include <deque>

#include "battle/field_motion.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

std::string hero_of_style(std::string_view combat) {
  // The first match in HERO_ORDER wins; without a match the result is an empty string.
  for (const auto id : GameDatabase::HERO_ORDER) {
    if (GameDatabase::hero_combat(id) == combat) return std::string(id);
  }
  return "";
}

// Sides with one hero each, kept by the test (the field writes into them).
struct Field {
  std::vector<BattleSide> sides;
  // A deque keeps its elements in place as it grows at the end, so the hero_unit pointers stay
  // valid; a growing vector would leave them dangling.
  std::deque<BattleUnit> heroes;

  explicit Field(const std::vector<std::string>& hero_ids) {
    for (std::size_t i = 0; i < hero_ids.size(); ++i) {
      BattleUnit& hero = heroes.emplace_back();
      hero.uid = static_cast<int>(i) + 1;
      hero.side = static_cast<int>(i);
      hero.is_hero = true;
      hero.hero_id = hero_ids[i];
      BattleSide& side = sides.emplace_back();
      side.index = static_cast<int>(i);
      side.hero_unit = &hero;
    }
  }
};

void expect_at(const BattleUnit& unit, double x, double y) {
  // A failed ASSERT leaves only this helper, before the empty optional is read; the calling test
  // runs on.
  ASSERT_TRUE(unit.field_pos.has_value());
  EXPECT_NEAR(unit.field_pos->x, x, 1e-4);
  EXPECT_NEAR(unit.field_pos->y, y, 1e-4);
}

TEST(FieldMotionTest, DuelPlacesRangedHeroesFurtherBack) {
  const std::string ranged = hero_of_style("ranged");
  const std::string melee = hero_of_style("melee");
  ASSERT_FALSE(ranged.empty());
  ASSERT_FALSE(melee.empty());
  Field field({ranged, melee});
  FieldMotion motion;
  motion.arrange(field.sides);
  EXPECT_FALSE(motion.team());
  expect_at(field.heroes[0], 0.26, 0.51);
  // Measured from its own edge the melee hero stands at 1 - 0.685 = 0.315, further forward than
  // the ranged one at 0.26.
  expect_at(field.heroes[1], 0.685, 0.51);
  EXPECT_EQ(field.heroes[0].facing, 1);
  EXPECT_EQ(field.heroes[1].facing, -1);
  EXPECT_EQ(field.heroes[0].rank, 0);
  EXPECT_EQ(field.heroes[1].rank, 0);
  EXPECT_TRUE(field.heroes[0].ranged);
  EXPECT_FALSE(field.heroes[1].ranged);
}

TEST(FieldMotionTest, SummonsStandBySlot) {
  Field field({"ignis", "ignis"});
  FieldMotion motion;
  motion.arrange(field.sides);
  struct Case {
    int side;
    int slot;
    double x;
    double y;
  };
  // Side 1 mirrors x: 1 - 0.072 = 0.928. Slots outside 1 to 4 are clamped, so 0 lands on slot 1's
  // place and 9 on slot 4's.
  const Case cases[] = {{0, 1, 0.072, 0.8310}, {0, 2, 0.138, 0.9930}, {0, 3, 0.072, 0.0423}, {0, 4, 0.138, 0.2042},
                        {1, 1, 0.928, 0.8310}, {0, 0, 0.072, 0.8310}, {0, 9, 0.138, 0.2042}};
  for (const auto& c : cases) {
    BattleUnit summon;
    summon.slot = c.slot;
    summon.side = c.side;
    motion.place_familiar(summon, field.heroes[static_cast<std::size_t>(c.side)]);
    expect_at(summon, c.x, c.y);
    EXPECT_EQ(summon.facing, c.side == 0 ? 1 : -1);
  }
}

TEST(FieldMotionTest, TeamsRankRangedHeroesAtTheRear) {
  const std::string ranged = hero_of_style("ranged");
  const std::string melee = hero_of_style("melee");
  Field field({melee, melee, ranged, melee, melee, melee});
  field.heroes[4].absent = true;
  FieldMotion motion;
  motion.arrange(field.sides);
  EXPECT_TRUE(motion.team());
  // Ranks count within a team: ranged hero 2 comes first, then the melee heroes in seat order.
  EXPECT_EQ(field.heroes[2].rank, 0);
  EXPECT_EQ(field.heroes[0].rank, 1);
  EXPECT_EQ(field.heroes[1].rank, 2);
  expect_at(field.heroes[2], 262.0 / 1920.0, (533.0 - 505.0) / 305.0);
  // The absent hero takes the first rank of its group; the right team's rank 0 is nudged up.
  EXPECT_EQ(field.heroes[4].rank, 0);
  expect_at(field.heroes[4], 1.0 - 262.0 / 1920.0, (525.0 - 505.0) / 305.0);
  EXPECT_EQ(field.heroes[3].rank, 1);
  EXPECT_EQ(field.heroes[5].facing, -1);

  BattleUnit summon;
  summon.slot = 2;
  motion.place_familiar(summon, field.heroes[3]);
  // Mirrored like its hero: x is 1 - 207/1920, about 0.892, and y is 228/305, about 0.748.
  expect_at(summon, 1.0 - (268.0 - 61.0) / 1920.0, (809.0 - 76.0 - 505.0) / 305.0);
  EXPECT_EQ(summon.facing, -1);
}

}  // namespace
}  // namespace velkor
