#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine_probe.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Two plain heroes that do not swing on their own; side 0 strikes side 1.
class HitReactionSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 3);
    engine.plain_heroes();
    engine.hold_attacks();
  }
  BattleUnit& attacker() { return engine.hero(0); }
  BattleUnit& target() { return engine.hero(1); }
  const RunningTally* tally(int side, const char* key) { return engine.sides[static_cast<std::size_t>(side)].stats.find(key); }

  EngineProbe engine;
};

// A unit's basic attacks are credited to the source it names when it swings,
// also once that source is renamed after its first swing.
TEST_F(HitReactionSourcesTest, BasicAttacksFollowARenamedSource) {
  engine._perform_basic_attack(attacker());
  const RunningTally* first = tally(0, "_basic");
  ASSERT_NE(first, nullptr);
  const double first_damage = first->damage;
  EXPECT_GT(first_damage, 0.0);

  attacker().source_key = "_echo_swing";
  attacker().source_name = "Эхо удара";
  attacker().source_color = "#123456";
  engine._perform_basic_attack(attacker());
  const RunningTally* renamed = tally(0, "_echo_swing");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->name, "Эхо удара");
  EXPECT_EQ(renamed->color, "#123456");
  EXPECT_GT(renamed->damage, 0.0);
  EXPECT_DOUBLE_EQ(tally(0, "_basic")->damage, first_damage);
}

// Reflections keep one source a side for the whole duel, and a second duel
// of the same engine resolves it afresh in its own texts.
TEST_F(HitReactionSourcesTest, ReflectionsKeepTheirSourceAcrossHitsAndDuels) {
  const auto reflect_twice = [this] {
    engine.plain_heroes();
    engine.hold_attacks();
    target().base_thorns = 0.5;
    engine._perform_basic_attack(attacker());
    engine._perform_basic_attack(attacker());
  };
  reflect_twice();
  const RunningTally* thorns = tally(1, "_thorns");
  ASSERT_NE(thorns, nullptr);
  EXPECT_EQ(thorns->name, "Ответный урон");
  const double reflected = thorns->damage;
  EXPECT_GT(reflected, 0.0);

  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 3);
  reflect_twice();
  const RunningTally* again = tally(1, "_thorns");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->name, "Ответный урон");
  EXPECT_DOUBLE_EQ(again->damage, reflected);
}

// A side whose hero holds a rule answering hits on it is asked afresh each
// duel: the thorn crown answers the hero's second swing taken only where held.
TEST_F(HitReactionSourcesTest, HitRulesOnTheHeroAreReadPerDuel) {
  const auto thorns_after_two_swings = [this](bool crowned) {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 3);
    engine.plain_heroes();
    engine.hold_attacks();
    if (crowned) {
      engine.sides[1].tactical_code = RelicId::thorn_crown;
      engine.sides[1].relic_triggered = false;
    }
    engine._perform_basic_attack(attacker());
    engine._perform_basic_attack(attacker());
    return EngineProbe::_buff_total(&target(), BuffStat::thorns);
  };
  EXPECT_DOUBLE_EQ(thorns_after_two_swings(false), 0.0);
  EXPECT_DOUBLE_EQ(thorns_after_two_swings(true), 0.45);
  EXPECT_DOUBLE_EQ(thorns_after_two_swings(false), 0.0);
}

}  // namespace
}  // namespace velkor
