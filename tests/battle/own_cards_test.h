#pragma once

// A duel in which side 0 owns the given cards (two stars, no fork) and relics,
// both heroes are plain and never swing: the fixture of the tests that look
// at one side's cards, timers and casts. Each keeps its own duel seed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine_probe.h"
#include "battle/rich_seats.h"
#include "catalog/game_database.h"

namespace velkor {

class OwnCardsTest : public ::testing::Test {
 protected:
  explicit OwnCardsTest(int64_t seed = 5) : _seed(seed) {}

  void fit(const std::vector<std::string>& cards, const std::vector<std::string>& relics = {},
           const std::string& hero = "ignis", int64_t level = 1) {
    Participant left = seat(0, hero, level);
    for (const auto& id : cards) left.build.push_back(owned(id, 2, 0));
    left.relics = relics;
    static const std::vector<std::string> no_schools;
    engine.configure(left, seat(1, "slyva"), no_schools, _seed);
    engine.plain_heroes();
    engine.hold_attacks();
    engine.events.clear();
  }
  BattleSide& own() { return engine.sides[0]; }
  BattleUnit& hero() { return engine.hero(0); }
  CardTimers::Ref timer(const std::string& id) {
    return own().active_timers[static_cast<std::size_t>(own().active_index(id))];
  }
  std::string name(const std::string& id) { return GameDatabase::skill(id).name; }

  EngineProbe engine;

 private:
  int64_t _seed;
};

}  // namespace velkor
