#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/engine_probe.h"

namespace velkor {

// The engine with its shield and buff operations opened to the tests.
class ShieldProbe : public EngineProbe {
 public:
  using BattleEngine::_add_buff;
  using BattleEngine::_grant_shield;
  using BattleEngine::_tally;
};

// A duel of two plain heroes that do not attack; side 1's hero is the one
// shielded and struck.
class ShieldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static const std::vector<std::string> no_schools;
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), no_schools, 11);
    engine.plain_heroes();
    engine.hold_attacks();
  }
  BattleUnit& target() { return engine.hero(1); }
  BattleSide& side(int index) { return engine.sides[static_cast<std::size_t>(index)]; }
  // What the shields of `key` granted by side `owner` absorbed; -1 when the
  // side has no tally of the key.
  double absorbed(int owner, const std::string& key) {
    const RunningTally* tally = side(owner).stats.find(std::string_view(key));
    return tally != nullptr ? tally->shield_absorbed : -1.0;
  }

  ShieldProbe engine;
};

}  // namespace velkor
