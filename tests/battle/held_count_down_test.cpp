// The side's tick while its hero is controlled: no timed card can be cast, so
// the tick only counts the timers down, each once, ready ones below 0; a ready
// lich waits at 0; rituals keep their timers. Freed, the hero casts every
// ready card in build order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/own_cards_test.h"

namespace velkor {
namespace {

class HeldCountDownTest : public OwnCardsTest {
 protected:
  HeldCountDownTest() : OwnCardsTest(11) {}
  std::vector<std::string> casts() {
    std::vector<std::string> names;
    for (const auto& event : engine.events_of(EventType::cast)) names.push_back(event.skill_name);
    engine.events.clear();
    return names;
  }
  // The timers after one tick of a held hero, by the rule above.
  std::vector<double> held_tick_of(const std::vector<double>& before) {
    std::vector<double> after = before;
    for (std::size_t i = 0; i < after.size(); ++i) {
      const BattleCard& card = own().actives[i];
      if (card.mana_trigger) continue;
      after[i] -= BattleEngine::TICK;
      if (card.id == "necro_lich" && !(after[i] > 0.0)) after[i] = 0.0;
    }
    return after;
  }
};

TEST_F(HeldCountDownTest, HeldHeroCountsTimersDownAndCastsNothing) {
  fit({"ice_bulwark", "light_barrier", "tactics_unbreakable", "necro_lich", "fire_anvil"});
  const BattleCard& ritual = card_of(own(), "tactics_unbreakable");
  ASSERT_TRUE(ritual.mana_trigger);
  hero().control_remaining = 1.0;
  hero().control_type = "stun";
  // The first to run out sits before the others, so that each kind of timer
  // is met after a ready one: long ready, just ready, a ready lich, not ready.
  timer("ice_bulwark") = 0.01;
  timer("light_barrier") = -0.4;
  timer("necro_lich") = 0.03;
  timer("fire_anvil") = 2.0;
  timer("tactics_unbreakable") = 0.0;
  const int64_t state = engine.rng.state();

  for (int tick = 0; tick < 3; ++tick) {
    const std::vector<double> expected = held_tick_of(own().active_timers);
    engine._update_side_actions(own(), BattleEngine::TICK);
    EXPECT_TRUE(casts().empty()) << tick;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(own().active_timers[i], expected[i]) << own().actives[i].id << " in tick " << tick;
    }
  }
  EXPECT_EQ(timer("necro_lich"), 0.0);
  EXPECT_LT(timer("ice_bulwark"), 0.0);
  EXPECT_EQ(engine.rng.state(), state);  // nothing drew

  hero().control_remaining = 0.0;
  engine._update_side_actions(own(), BattleEngine::TICK);
  EXPECT_EQ(casts(), (std::vector<std::string>{name("ice_bulwark"), name("light_barrier"), name("necro_lich")}));
  for (const char* id : {"ice_bulwark", "light_barrier", "necro_lich"}) {
    EXPECT_EQ(timer(id), engine._skill_cooldown(own(), card_of(own(), id).cooldown)) << id;
  }
}

// A held lich waits at 0 whatever the slots, and the held tick still frees
// the slot of a summon that fell, as the lich's own look-up does.
TEST_F(HeldCountDownTest, HeldLichWaitsAtZeroAndFreesFallenSlots) {
  fit({"necro_lich", "ice_bulwark"});
  engine._summon_units(own(), 4, 500.0, 1.0, "", "_synergy_necro", "Дух");
  ASSERT_EQ(engine.living_summons(0).size(), 4u);
  hero().control_remaining = 1.0;
  timer("necro_lich") = 0.01;
  timer("ice_bulwark") = 0.02;
  BattleUnit& fallen = *engine.living_summons(0)[0];
  fallen.alive = false;  // fell without its slot being looked at yet
  ASSERT_NE(own().summon_slots[1], 0);
  engine._update_side_actions(own(), BattleEngine::TICK);
  EXPECT_TRUE(casts().empty());
  EXPECT_EQ(timer("necro_lich"), 0.0);
  EXPECT_EQ(timer("ice_bulwark"), 0.02 - BattleEngine::TICK);
  EXPECT_EQ(own().summon_slots[1], 0);
}

}  // namespace
}  // namespace velkor
