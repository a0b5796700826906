#pragma once

// Two plain heroes (ignis against slyva, no schools) that never strike on
// their own: a test drives one rule by hand, side 0 acting on side 1's hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine_probe.h"

namespace velkor {

class PlainPairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const std::vector<std::string> no_schools;
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), no_schools, 9);
    engine.plain_heroes();
    engine.hold_attacks();
  }
  BattleUnit& target() { return engine.hero(1); }
  BattleSide& own() { return engine.sides[0]; }

  EngineProbe engine;
};

}  // namespace velkor
