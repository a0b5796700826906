// The per-hit bookkeeping of the damage pipeline: the text table's in-line
// comparison, shields used up across several layers, the target facts a hit
// reports only to the recipes that answer them, and the tally a hit credits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine_probe.h"
#include "catalog/action_record.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Every length the word-at-a-time comparison treats apart (under 4, 4 to 7,
// exactly 8, several words, a last word overlapping the one before), each
// with a difference at every position: it answers what the library answers.
TEST(HitPipelineTexts, InLineComparisonAgreesWithTheLibraryAtEveryLengthAndPosition) {
  for (std::size_t size = 0; size <= 41; ++size) {
    std::string left;
    for (std::size_t i = 0; i < size; ++i) left += static_cast<char>('a' + (i * 7) % 26);
    const std::string same = left;
    EXPECT_TRUE(TextTable::same_text(left, same)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = left;
      other[at] = static_cast<char>(other[at] ^ 0x20);
      EXPECT_FALSE(TextTable::same_text(left, other)) << size << " at " << at;
    }
    // A text and a longer one that starts with it.
    EXPECT_FALSE(TextTable::same_text(left, left + "x")) << size;
  }
  // Letters of two bytes, as the duel's Russian names are.
  EXPECT_TRUE(TextTable::same_text("Ответный урон", std::string("Ответный урон")));
  EXPECT_FALSE(TextTable::same_text("Ответный урон", "Ответный удар"));
}

// Side 1's hero holds three shields of side 0 that end one after another.
class HitPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 5);
    engine.plain_heroes();
    engine.hold_attacks();
  }
  BattleUnit& target() { return engine.hero(1); }
  BattleSide& giver() { return engine.sides[0]; }
  double absorbed_by(const std::string& key) {
    for (const RunningTally& tally : giver().stats.sources) {
      if (tally.key == key) return tally.shield_absorbed;
    }
    return -1.0;
  }

  EngineProbe engine;
};

TEST_F(HitPipelineTest, ShieldsAreUsedUpInOrderAndEachCreditsItsOwnSource) {
  struct Case {
    const char* name;
    double amount;
    std::vector<double> left;  // the layers still standing, in order
    double first, second, third;  // what each source's layer absorbed
  };
  const std::vector<Case> cases = {
      {"inside the first", 4.0, {6.0, 5.0, 20.0}, 4.0, 0.0, 0.0},
      {"exactly the first", 10.0, {5.0, 20.0}, 10.0, 0.0, 0.0},
      {"into the third", 17.0, {18.0}, 10.0, 5.0, 2.0},
      {"all of them", 35.0, {}, 10.0, 5.0, 20.0},
  };
  for (const Case& c : cases) {
    SetUp();
    engine._grant_shield(&target(), 10.0, giver(), "shield_first", "Первый", "#fff", 2.0);
    engine._grant_shield(&target(), 5.0, giver(), "shield_second", "Второй", "#fff", 3.0);
    engine._grant_shield(&target(), 20.0, giver(), "shield_third", "Третий", "#fff", 4.0);
    ASSERT_EQ(target().shield_layers.size(), 3U) << c.name;

    engine._consume_shield(target(), c.amount);
    std::vector<double> left;
    double sum = 0.0;
    for (const ShieldLayer& layer : target().shield_layers) {
      left.push_back(layer.amount);
      sum += layer.amount;
    }
    EXPECT_EQ(left, c.left) << c.name;
    EXPECT_DOUBLE_EQ(target().shield, sum) << c.name;
    EXPECT_DOUBLE_EQ(absorbed_by("shield_first"), c.first) << c.name;
    EXPECT_DOUBLE_EQ(absorbed_by("shield_second"), c.second) << c.name;
    EXPECT_DOUBLE_EQ(absorbed_by("shield_third"), c.third) << c.name;
  }
}

// A poisoned, burning and slowed target: each recipe learns only what it
// answers, and a side without a recipe learns nothing.
TEST_F(HitPipelineTest, TargetFactsReachOnlyTheRecipesThatAnswerThem) {
  struct Case {
    const char* recipe;
    bool poisoned, burning, slowed;
  };
  const std::vector<Case> cases = {
      {"", false, false, false},          {"garden", true, false, false}, {"violet", true, false, false},
      {"stormfire", false, true, false},  {"echo", false, false, true},   {"crimson", false, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    BattleSide& striker = engine.sides[0];
    engine._apply_dot_action(striker, &target(), ActionRecord::status_effect("poison", 1.0, 5.0), "_syn_poison_hit",
                             "Токсин", "#0f0", 1.0);
    engine._apply_dot_action(striker, &target(), ActionRecord::status_effect("burn", 1.0, 5.0), "_syn_fire_hit",
                             "Искра", "#f00", 1.0);
    engine._add_buff(&target(), "slow", 0.2, 5.0, "Иней");
    striker.recipe = c.recipe;
    HitOptions opts;
    engine._deal_damage(&engine.hero(0), &target(), 10.0, 0, "_basic", "Удар", "#fff", opts);
    EXPECT_EQ(opts.poisoned, c.poisoned) << c.recipe;
    EXPECT_EQ(opts.burning, c.burning) << c.recipe;
    EXPECT_EQ(opts.slowed, c.slowed) << c.recipe;
    EXPECT_DOUBLE_EQ(opts.hp_loss, 10.0) << c.recipe;
  }
}

// A key's tally made before its first hit (by a shield of the key) and one
// made by the hit itself: every hit of the key credits that one tally.
TEST_F(HitPipelineTest, HitsOfAKeyCreditItsOneTallyWhoeverMadeIt) {
  struct Case {
    const char* name;
    bool shield_first;
  };
  for (const Case& c : {Case{"tally made by a shield", true}, Case{"tally made by the hit", false}}) {
    SetUp();
    if (c.shield_first) engine._grant_shield(&engine.hero(0), 7.0, giver(), "_ward_strike", "Оберег", "#fff", 2.0);
    for (int hit = 0; hit < 3; ++hit) {
      HitOptions opts;
      engine._deal_damage(&engine.hero(0), &target(), 10.0, 0, "_ward_strike", "Оберег", "#fff", opts);
    }
    std::vector<const RunningTally*> tallies;
    for (const RunningTally& tally : giver().stats.sources) {
      if (tally.key == "_ward_strike") tallies.push_back(&tally);
    }
    ASSERT_EQ(tallies.size(), 1U) << c.name;
    EXPECT_DOUBLE_EQ(tallies[0]->damage, 30.0) << c.name;
    EXPECT_DOUBLE_EQ(tallies[0]->hp_loss, 30.0) << c.name;
    EXPECT_DOUBLE_EQ(tallies[0]->shield_granted, c.shield_first ? 7.0 : 0.0) << c.name;
  }
}

}  // namespace
}  // namespace velkor
