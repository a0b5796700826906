// The rare rules of a hit each side learns at its first hit: learnt afresh by
// every duel, also on a side record kept from an earlier duel, and again when
// a record changed by hand after a hit says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine_probe.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Two plain heroes that do not swing on their own; side 0 strikes side 1,
// whose hero has 400 health: a bastion seal blocks 100 of the first hit over 80.
class HitRulesTest : public ::testing::Test {
 protected:
  void start(SealId target_seal) {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 3, 1);
    engine.plain_heroes();
    engine.hold_attacks();
    engine.sides[1].seal = target_seal;
    target().max_hp = 400.0;
    target().hp = 400.0;
  }
  double hit(double raw) {
    HitOptions opts;
    return engine._deal_damage(&engine.hero(0), &target(), raw, 0, "_basic", "Удар", "#ffffff", opts);
  }
  BattleUnit& target() { return engine.hero(1); }

  EngineProbe engine;
};

TEST_F(HitRulesTest, EachDuelLearnsItsSidesRulesAfreshOnKeptRecords) {
  struct Duel {
    SealId seal;
    double dealt;
  };
  const Duel duels[] = {{SealId::bastion, 50.0}, {SealId::none, 150.0}, {SealId::bastion, 50.0}, {SealId::none, 150.0}};
  for (const Duel& duel : duels) {
    start(duel.seal);
    EXPECT_DOUBLE_EQ(hit(150.0), duel.dealt) << static_cast<int>(duel.seal);
    // A later hit of the same duel meets the rules learnt at the first.
    target().hp = 400.0;
    EXPECT_DOUBLE_EQ(hit(150.0), 150.0);
  }
}

TEST_F(HitRulesTest, ARecordChangedAfterAHitCountsOnceItsRulesAreAskedAgain) {
  start(SealId::none);
  EXPECT_DOUBLE_EQ(hit(150.0), 150.0);
  target().hp = 400.0;
  engine.sides[1].seal = SealId::bastion;
  engine.sides[1].hit_rules_known = false;
  EXPECT_DOUBLE_EQ(hit(150.0), 50.0);
  EXPECT_TRUE(engine.sides[1].seal_triggered);
}

}  // namespace
}  // namespace velkor
