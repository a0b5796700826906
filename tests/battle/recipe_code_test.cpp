// Recipes by code and the compact hit record: the codes the hit rules compare
// must name exactly the catalog's combinations, a proc by code must act as
// the proc by name, and the record must start out as its defaults say.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/engine_probe.h"
#include "battle/recipe_code.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

TEST(RecipeCodes, EveryCatalogCombinationHasItsOwnCodeThatNamesItBack) {
  std::set<RecipeCode> seen;
  for (const std::string& id : GameDatabase::recipe_ids()) {
    const RecipeCode code = recipe_code_of(id);
    EXPECT_NE(code, RecipeCode::other) << id;
    EXPECT_EQ(recipe_code_id(code), id);
    EXPECT_TRUE(seen.insert(code).second) << id;
  }
  // And no code names a combination the catalog does not know.
  EXPECT_EQ(seen.size(), RECIPE_CODE_IDS.size());

  EXPECT_EQ(recipe_code_of(""), RecipeCode::none);
  EXPECT_EQ(recipe_code_of("Garden"), RecipeCode::other);
  EXPECT_EQ(recipe_code_of("garden "), RecipeCode::other);
  for (const RecipeCode code : {RecipeCode::none, RecipeCode::other, RecipeCode::unknown}) {
    EXPECT_TRUE(recipe_code_id(code).empty());
  }
}

class RecipeCodeProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 5);
    engine.plain_heroes();
    engine.hero(0).hp = engine.hero(0).max_hp / 2;
  }

  EngineProbe engine;
};

// A side reads its recipe once: a proc of another recipe does nothing at
// all, the side's own fires as the proc by name does.
TEST_F(RecipeCodeProcTest, OnlyTheSidesOwnRecipeFires) {
  BattleSide& side = engine.sides[0];
  side.recipe = "crimson";
  const double hp = engine.hero(0).hp;
  EXPECT_FALSE(engine._proc(side, RecipeCode::dawn));
  EXPECT_FALSE(engine._proc(side, RecipeCode::flash, &engine.hero(1)));
  EXPECT_EQ(side.recipe_triggers, 0);
  EXPECT_DOUBLE_EQ(engine.hero(0).hp, hp);

  EXPECT_TRUE(engine._proc(side, RecipeCode::crimson));
  EXPECT_EQ(side.recipe_triggers, 1);
  EXPECT_GT(engine.hero(0).hp, hp);
  // Its cooldown holds for the code as for the name.
  EXPECT_FALSE(engine._proc(side, RecipeCode::crimson));
  EXPECT_FALSE(engine._proc(side, "crimson"));
}

TEST_F(RecipeCodeProcTest, ASideWithoutARecipeAnswersNone) {
  BattleSide& side = engine.sides[1];
  ASSERT_TRUE(side.recipe.empty());
  for (const std::string_view id : RECIPE_CODE_IDS) {
    EXPECT_FALSE(engine._proc(side, recipe_code_of(id), &engine.hero(0))) << id;
  }
  EXPECT_EQ(side.recipe_triggers, 0);
}

TEST(HitRecord, StartsAsItsDefaultsSay) {
  HitOptions opts;
  EXPECT_EQ(opts.swing, -1);
  EXPECT_FALSE(opts.dot_kind.has_value());
  EXPECT_FALSE(opts.display_crit.has_value());
  EXPECT_TRUE(opts.display_crit.value_or(true));
  EXPECT_FALSE(opts.display_crit.value_or(false));
  EXPECT_FALSE(opts.is_auto || opts.can_dodge || opts.can_crit || opts.guaranteed_crit || opts.magic ||
               opts.ignore_armor || opts.is_skill || opts.is_dot || opts.ignore_shield || opts.allow_reactions ||
               opts.no_reactions || opts.no_lifesteal || opts.recipe || opts.seal_hit || opts.is_counter ||
               opts.is_thorns || opts.was_crit || opts.shield_break || opts.lethal || opts.poisoned ||
               opts.burning || opts.slowed || opts.attacker_slow);
  EXPECT_EQ(opts.guard, nullptr);

  // A said flag is kept whatever the fallback.
  opts.display_crit = false;
  EXPECT_TRUE(opts.display_crit.has_value());
  EXPECT_FALSE(opts.display_crit.value_or(true));
  opts.display_crit = true;
  EXPECT_TRUE(opts.display_crit.value_or(false));

  // Each flag is its own bit.
  opts.is_thorns = true;
  opts.lethal = true;
  EXPECT_TRUE(opts.is_thorns && opts.lethal);
  EXPECT_FALSE(opts.is_counter || opts.shield_break || opts.was_crit);
}

}  // namespace
}  // namespace velkor
