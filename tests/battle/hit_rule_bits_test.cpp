// The rare rules a hit reaches by its sides' rule bits: the recipes a side's
// own hits set off after the hit, and the tactics counter's strike back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/plain_pair_fixture.h"
#include "catalog/action_record.h"

namespace velkor {
namespace {

class HitRuleBitsTest : public PlainPairTest {
 protected:
  BattleSide& striker() { return own(); }
  BattleSide& struck() { return engine.sides[1]; }
  static double lost(const BattleUnit& unit) { return unit.max_hp - unit.hp; }
  // A side changed by hand works its recipe and rules out afresh.
  static void set_recipe(BattleSide& side, const std::string& recipe) {
    side.recipe = recipe;
    side.recipe_code = RecipeCode::unknown;
    side.hit_rules_known = false;
  }
};

// A basic hit without an attacker on a poisoned target lets only the garden
// recipe strike after it (36 more); a recipe that answers no hit of its own
// side, or none, adds nothing.
TEST_F(HitRuleBitsTest, OnlyARecipeOfTheStrikersOwnHitsStrikesAfterThem) {
  struct Case {
    const char* recipe;
    int procs;
    double lost;
  };
  const std::vector<Case> cases = {{"garden", 1, 46.0}, {"dawn", 0, 10.0}, {"", 0, 10.0}};
  for (const Case& c : cases) {
    SetUp();
    set_recipe(striker(), c.recipe);
    engine._apply_dot_action(striker(), &target(), ActionRecord::status_effect("poison", 1.0, 5.0), "_syn_poison_hit",
                             "Токсин", "#0f0", 1.0);
    HitOptions opts;
    opts.is_auto = true;
    engine._deal_damage(nullptr, &target(), 10.0, 0, "_basic", "Удар", "#fff", opts);
    EXPECT_EQ(striker().recipe_triggers, c.procs) << c.recipe;
    EXPECT_DOUBLE_EQ(lost(target()), c.lost) << c.recipe;
  }
}

// The flash recipe's mark, left by a dodge of the side's hero, is spent by
// the hero's next basic hit, which the recipe follows with 50 more.
TEST_F(HitRuleBitsTest, TheFlashMarkIsSpentByTheHerosNextBasicHit) {
  set_recipe(striker(), "flash");
  striker().flags.flash_until = engine.elapsed + 3.0;
  HitOptions opts;
  opts.is_auto = true;
  engine._deal_damage(&engine.hero(0), &target(), 10.0, 0, "_basic", "Удар", "#fff", opts);
  EXPECT_FALSE(striker().flags.flash_until.has_value());
  EXPECT_EQ(striker().recipe_triggers, 1);
  EXPECT_DOUBLE_EQ(lost(target()), 60.0);
}

// Both sides always counter: the struck hero stuns its attacker and strikes
// back for 20, and that counter is not countered in turn.
TEST_F(HitRuleBitsTest, ACounterStunsAndStrikesBackOnceWithoutACounterToIt) {
  striker().flags.tactics_counter = SideFlags::Counter{1.0, 20.0, 0.5};
  struck().flags.tactics_counter = SideFlags::Counter{1.0, 20.0, 0.5};
  HitOptions opts;
  engine._deal_damage(&engine.hero(0), &target(), 10.0, 0, "card", "Карта", "#fff", opts);
  EXPECT_DOUBLE_EQ(lost(target()), 10.0);
  EXPECT_DOUBLE_EQ(target().control_remaining, 0.0);
  EXPECT_DOUBLE_EQ(lost(engine.hero(0)), 20.0);
  EXPECT_GT(engine.hero(0).control_remaining, 0.0);
}

}  // namespace
}  // namespace velkor
