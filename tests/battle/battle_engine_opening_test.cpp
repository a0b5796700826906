/*
 * Checks the rules for a duel's opening: which cards count as strikes, which may be chosen to go
 * first, how a large volley is spread out and how the chosen card gets the earliest timer. The
 * static rules are called on plain values and records. The rest uses a configured engine whose
 * side has cards and timers appended by hand, and calls single opening steps on it without running
 * the duel.
 */
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

ActionRecord action(const std::string& type) {
  ActionRecord record;
  record.type = type;
  return record;
}

TEST(OpeningRulesTest, WhatCountsAsAnOpeningStrike) {
  struct Case {
    std::vector<std::string> types;
    bool strike;
  };
  // One other action can spoil a strike: damage with a shield or a summon is none, while execute
  // with mana still is. An empty list is none either.
  const Case cases[] = {{{"damage"}, true},          {{"chain"}, true},           {{"execute", "mana"}, true},
                        {{"damage", "shield"}, false}, {{"summon", "damage"}, false}, {{"status", "freeze"}, false},
                        {{}, false}};
  for (const auto& c : cases) {
    std::vector<ActionRecord> actions;
    for (const auto& type : c.types) actions.push_back(action(type));
    EXPECT_EQ(BattleEngine::is_opening_strike(actions), c.strike) << c.types.size();
  }
}

TEST(OpeningRulesTest, WhichCardsMayGoFirst) {
  SkillRecord card;
  card.type = "active";
  card.cooldown = 6.0;
  EXPECT_TRUE(BattleEngine::can_prepare_first(card));
  card.trigger = "mana";
  EXPECT_FALSE(BattleEngine::can_prepare_first(card));
  card.trigger = "";
  card.cooldown.reset();
  EXPECT_FALSE(BattleEngine::can_prepare_first(card));
  card.cooldown = 6.0;
  card.type = "passive";
  EXPECT_FALSE(BattleEngine::can_prepare_first(card));
}

TEST(OpeningRulesTest, TeamHealthBonus) {
  // The points fit 25 HP for each star above 114, so 118 gives 4 * 25 = 100, up to the cap of 1200
  // that is reached at 162.
  const std::pair<int, int> cases[] = {{0, 0}, {114, 0}, {118, 100}, {162, 1200}, {400, 1200}};
  for (const auto& [stars, bonus] : cases) EXPECT_EQ(BattleEngine::team_health_bonus(stars), bonus) << stars;
}

// A side fitted by hand with timed cards and their timers.
class OpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 2, 10);
  }
  // A card and its timer share an index across actives and active_timers, so both are pushed
  // together.
  void add_card(BattleSide& side, const std::string& id, const std::string& type, double timer) {
    BattleCard card;
    card.id = id;
    card.type = "active";
    card.actions = {action(type)};
    side.actives.push_back(card);
    side.active_timers.push_back(timer);
  }
  EngineProbe engine;
};

TEST_F(OpeningTest, LargeVolleyIsSpacedFromItsFifthStrike) {
  BattleSide& side = engine.sides[0];
  const double timers[] = {1.0, 1.1, 1.2, 1.3, 1.35, 1.4};
  for (int i = 0; i < 6; ++i) add_card(side, "card" + std::to_string(i), "damage", timers[i]);
  add_card(side, "helper", "shield", 1.0);
  engine._space_opening_strikes(side);
  // The first four timers stay. The fifth moves to 1.3 + 0.45 = 1.75 and the sixth to 1.75 + 0.45
  // = 2.2; the shield card is no strike and keeps 1.0.
  const std::vector<double> expected = {1.0, 1.1, 1.2, 1.3, 1.75, 2.2};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(side.active_timers[i], expected[i], 1e-9) << i;
  EXPECT_DOUBLE_EQ(side.active_timers[6], 1.0);
}

TEST_F(OpeningTest, NoSpacingBelowRoundTenOrForFourStrikes) {
  BattleSide& side = engine.sides[0];
  for (int i = 0; i < 4; ++i) add_card(side, "card" + std::to_string(i), "damage", 1.0);
  engine._space_opening_strikes(side);
  for (double timer : side.active_timers) EXPECT_DOUBLE_EQ(timer, 1.0);
  add_card(side, "card4", "damage", 1.0);
  // Five strikes are enough for spacing, so the guard for round 9 is now the one thing that
  // prevents it.
  engine._opening_guard = BattleEngine::opening_protection(9);
  engine._space_opening_strikes(side);
  for (double timer : side.active_timers) EXPECT_DOUBLE_EQ(timer, 1.0);
}

std::vector<std::string> cards_that_may_go_first() {
  std::vector<std::string> ids;
  for (const auto& card : GameDatabase::skills()) {
    if (BattleEngine::can_prepare_first(card)) ids.push_back(card.id);
  }
  return ids;
}

TEST_F(OpeningTest, FirstMoveTakesTheEarliestTimer) {
  const std::vector<std::string> ids = cards_that_may_go_first();
  ASSERT_GE(ids.size(), 3u);
  BattleSide& side = engine.sides[0];
  add_card(side, ids[0], "damage", 1.5);
  add_card(side, ids[1], "damage", 0.9);
  add_card(side, ids[2], "damage", 0.9);
  side.first_move = ids[2];
  engine._prepare_first_move(side);
  EXPECT_EQ(side.opening_priority, ids[2]);
  EXPECT_EQ(side.first_swap, "");  // on equal timers the chosen card stays the earliest

  side.first_move = ids[1];
  engine._prepare_first_move(side);
  EXPECT_EQ(side.first_swap, "");  // already the earliest

  side.first_move = ids[0];
  engine._prepare_first_move(side);
  // Chosen at 1.5, ids[0] trades timers with the earliest card; of the two at 0.9 that is ids[1],
  // the first in the list, and first_swap records it.
  EXPECT_EQ(side.first_swap, ids[1]);
  EXPECT_DOUBLE_EQ(side.active_timers[0], 0.9);
  EXPECT_DOUBLE_EQ(side.active_timers[1], 1.5);

  side.first_move = "not_owned";
  engine._prepare_first_move(side);
  EXPECT_EQ(side.first_move, "");
  EXPECT_EQ(side.opening_priority, "");
}

}  // namespace
}  // namespace velkor
