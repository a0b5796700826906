// Periodic passives in the side's tick: each fires when its rest runs out,
// waits at 0 while the hero is controlled, and cards added to the list later
// are found as well, in list order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/own_cards_test.h"

namespace velkor {
namespace {

BattleCard periodic_card(const std::string& name, double period) {
  BattleCard card;
  card.id = "_probe_" + name;
  card.name = name;
  card.type = "passive";
  card.trigger = "periodic";
  card.trigger_cooldown = period;
  card.cd_left = period;
  return card;
}

BattleCard on_hit_card() {
  BattleCard card;
  card.id = "_probe_hit";
  card.name = "Удар";
  card.type = "passive";
  card.trigger = "on_hit";
  return card;
}

class PeriodicCardsTest : public OwnCardsTest {
 protected:
  // The tick of the side and the names it cast in it.
  std::vector<std::string> tick() {
    engine._update_side_actions(own(), BattleEngine::TICK);
    std::vector<std::string> names;
    for (const auto& event : engine.events_of(EventType::cast)) names.push_back(event.skill_name);
    engine.events.clear();
    return names;
  }
};

// The ticks in which a card resting `period` s from `rest` fires, by the
// side tick's own rule: the rest is counted down, never below 0, and a card
// at 0 fires and rests again, unless the hero is held in the ticks given.
std::vector<int> expected_firings(double rest, double period, int ticks, int held_from, int held_to) {
  std::vector<int> firings;
  for (int t = 0; t < ticks; ++t) {
    if (rest > 0.0) rest = std::max(0.0, rest - BattleEngine::TICK);
    if (rest > 0.0 || (t >= held_from && t < held_to)) continue;
    firings.push_back(t);
    rest = std::max(0.5, period);
  }
  return firings;
}

TEST_F(PeriodicCardsTest, FiresWhenItsRestRunsOutAndWaitsWhileHeld) {
  fit({});
  own().triggers = {on_hit_card(), periodic_card("Пульс", 1.3)};
  constexpr int TICKS = 120;
  constexpr int HELD_FROM = 30;
  constexpr int HELD_TO = 55;
  std::vector<int> firings;
  for (int t = 0; t < TICKS; ++t) {
    hero().control_remaining = t >= HELD_FROM && t < HELD_TO ? 1.0 : 0.0;
    const std::vector<std::string> names = tick();
    if (!names.empty()) {
      EXPECT_EQ(names, std::vector<std::string>{"Пульс"}) << t;
      firings.push_back(t);
    }
  }
  EXPECT_EQ(firings, expected_firings(1.3, 1.3, TICKS, HELD_FROM, HELD_TO));
  // The held card fired on the first free tick.
  EXPECT_NE(std::find(firings.begin(), firings.end(), HELD_TO), firings.end());
  EXPECT_EQ(own().triggers[0].cd_left, 0.0);  // the other card never fired
}

// Cards added after the first ticks are found; due in one tick, they fire
// in list order, each once.
TEST_F(PeriodicCardsTest, CardsAddedLaterFireInListOrder) {
  fit({});
  own().triggers = {periodic_card("Первый", 10.0)};
  EXPECT_TRUE(tick().empty());
  own().triggers.push_back(on_hit_card());
  own().triggers.push_back(periodic_card("Второй", 10.0));
  own().triggers.push_back(periodic_card("Третий", 10.0));
  for (BattleCard& card : own().triggers) card.cd_left = card.trigger == "periodic" ? 0.01 : 0.0;
  EXPECT_EQ(tick(), (std::vector<std::string>{"Первый", "Второй", "Третий"}));
  EXPECT_TRUE(tick().empty());
  for (const BattleCard& card : own().triggers) {
    if (card.trigger != "periodic") continue;
    EXPECT_EQ(card.cd_left, 10.0 - BattleEngine::TICK) << card.name;
  }
}

}  // namespace
}  // namespace velkor
