// The quiet ticks of a duel: count-downs that cast or deal nothing, buff sums
// kept per kind, and relic hooks that stop being asked once they can no
// longer act. Each shortcut must leave exactly what the full walk leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/own_cards_test.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

ActionRecord burn(double dps, double duration) {
  ActionRecord action;
  action.type = "status";
  action.status = "burn";
  action.dps = dps;
  action.duration = duration;
  return action;
}

class DuelTickTest : public OwnCardsTest {
 protected:
  DuelTickTest() : OwnCardsTest(7) {}
  // Names of the casts recorded since the last call.
  std::vector<std::string> casts() {
    std::vector<std::string> names;
    for (const auto& event : engine.events_of(EventType::cast)) names.push_back(event.skill_name);
    engine.events.clear();
    return names;
  }
  // The buffs of a kind summed as the list holds them, first to last.
  static double in_list_order(const BattleUnit& unit, BuffStat kind) {
    double total = 0.0;
    for (const UnitBuff& buff : unit.buffs) {
      if (buff.kind == kind) total += buff.value;
    }
    return total;
  }
};

// ---- Buff sums --------------------------------------------------------------------

// The kept sums are bit for bit the sums in list order, through stacking,
// refreshing, running out and a list changed from outside. The values are
// chosen so that any other order of adding gives another number.
TEST_F(DuelTickTest, BuffSumsAreTheSumsInListOrder) {
  fit({});
  BattleUnit& unit = hero();
  const auto expect_sums = [&](const char* when) {
    for (const BuffStat kind : {BuffStat::armor, BuffStat::crit, BuffStat::attack_speed}) {
      EXPECT_EQ(EngineProbe::_buff_total(&unit, kind), in_list_order(unit, kind)) << when;
    }
  };
  engine._add_buff(&unit, "armor", 1.0e16, 1.0, "a");
  engine._add_buff(&unit, "armor", 1.0, 3.0, "b");
  engine._add_buff(&unit, "crit", 0.1, 3.0, "c");
  engine._add_buff(&unit, "armor", -1.0e16, 3.0, "d");
  engine._add_buff(&unit, "crit", 0.2, 3.0, "e");
  EXPECT_EQ(EngineProbe::_buff_total(&unit, BuffStat::armor), 0.0);  // the 1 is lost next to 1e16
  expect_sums("stacked");

  engine._add_buff(&unit, "crit", 0.7, 3.0, "c", false, true);
  EXPECT_EQ(unit.buffs.size(), 5u);
  expect_sums("refreshed");

  // The first armour buff runs out after 1 s; the 1 then counts.
  for (int tick = 0; tick < 25; ++tick) engine._update_unit_timers(unit, BattleEngine::TICK);
  ASSERT_EQ(unit.buffs.size(), 4u);
  EXPECT_EQ(EngineProbe::_buff_total(&unit, BuffStat::armor), 1.0 + -1.0e16);
  expect_sums("after one ran out");

  unit.buffs.clear();
  EXPECT_EQ(EngineProbe::_buff_total(&unit, BuffStat::armor), 0.0);
  unit.buffs.push_back(UnitBuff{.kind = BuffStat::attack_speed, .stat = "attack_speed", .value = 0.5, .timed_remaining = 2.0, .source = "x"});
  unit.buff_kinds |= UnitBuff::bit_of(BuffStat::attack_speed);
  expect_sums("changed from outside");
  engine._add_buff(&unit, "attack_speed", 0.25, 2.0, "y");
  EXPECT_EQ(EngineProbe::_buff_total(&unit, BuffStat::attack_speed), 0.75);
  expect_sums("added after an outside change");

  for (int tick = 0; tick < 60; ++tick) engine._update_unit_timers(unit, BattleEngine::TICK);
  EXPECT_TRUE(unit.buffs.empty());
  expect_sums("all ran out");
  EXPECT_EQ(unit.buff_kinds, 0u);
}

// ---- Count-downs ------------------------------------------------------------------

// A tick in which one effect deals its tick counts every other effect down
// once, deals nothing for them, and drops an earlier one that ran out.
TEST_F(DuelTickTest, DamageOverTimeCountsEveryEffectDownOnce) {
  fit({});
  BattleUnit& target = engine.hero(1);
  for (const double duration : {0.04, 3.0, 3.0, 3.0}) {
    engine._apply_dot_action(own(), &target, burn(10.0, duration), "x", "Огонь", "#ff0000", 1.0);
  }
  ASSERT_EQ(target.dots.size(), 4u);
  target.dots[2].tick_in = 0.01;  // only the third is due in this tick
  const double hp = target.hp;
  const double second = target.dots[1].tick_in;
  const double fourth = target.dots[3].remaining;
  engine._update_unit_timers(target, BattleEngine::TICK);
  ASSERT_EQ(target.dots.size(), 3u);  // the first ran out
  EXPECT_EQ(target.dots[0].tick_in, second - BattleEngine::TICK);
  EXPECT_EQ(target.dots[1].tick_in, 0.01 - BattleEngine::TICK + 1.0);
  EXPECT_EQ(target.dots[2].remaining, fourth - BattleEngine::TICK);
  EXPECT_DOUBLE_EQ(hp - target.hp, 10.0);

  // A quiet tick after it: each is counted down, nothing is dealt.
  const double before = target.hp;
  const std::vector<UnitDot> kept = target.dots;
  engine._update_unit_timers(target, BattleEngine::TICK);
  ASSERT_EQ(target.dots.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(target.dots[i].remaining, kept[i].remaining - BattleEngine::TICK) << i;
    EXPECT_EQ(target.dots[i].tick_in, kept[i].tick_in - BattleEngine::TICK) << i;
  }
  EXPECT_EQ(target.hp, before);
}

// While a first move waits, a tick in which another card runs out casts that
// card and counts every timer down exactly once; the first move, cast later,
// still leads its own tick.
TEST_F(DuelTickTest, WaitingFirstMoveLeavesOtherTimersCountedOnce) {
  fit({"fire_ember", "ice_shard", "poison_dart"});
  own().opening_priority = "ice_shard";
  timer("fire_ember") = 2.0;
  timer("ice_shard") = 3.0;
  timer("poison_dart") = 0.03;
  engine._update_side_actions(own(), BattleEngine::TICK);
  EXPECT_EQ(casts(), std::vector<std::string>{name("poison_dart")});
  EXPECT_EQ(timer("fire_ember"), 2.0 - BattleEngine::TICK);
  EXPECT_EQ(timer("ice_shard"), 3.0 - BattleEngine::TICK);
  EXPECT_EQ(own().opening_priority, "");  // a cast ends the wait

  // Quiet ticks: every timer goes down once a tick, no card is cast.
  own().opening_priority = "ice_shard";
  timer("poison_dart") = 5.0;
  const std::vector<double> kept = own().active_timers;
  engine._update_side_actions(own(), BattleEngine::TICK);
  EXPECT_TRUE(casts().empty());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const double expected = own().actives[i].mana_trigger ? kept[i] : kept[i] - BattleEngine::TICK;
    EXPECT_EQ(own().active_timers[i], expected) << i;
  }
  EXPECT_EQ(own().opening_priority, "ice_shard");

  timer("ice_shard") = 0.02;
  timer("fire_ember") = 0.01;
  engine._update_side_actions(own(), BattleEngine::TICK);
  EXPECT_EQ(casts(), (std::vector<std::string>{name("ice_shard"), name("fire_ember")}));
}

// ---- Relic hooks ------------------------------------------------------------------

// An egg that found no slot by 6 s still waits: it hatches once a slot frees,
// however late.
TEST_F(DuelTickTest, GriffinEggWaitsPastTheHourOfTheOtherHooks) {
  fit({}, {"griffin_egg"});
  engine._summon_units(own(), 4, 5000.0, 1.0, "", "_synergy_necro", "Дух");
  engine.hold_attacks();
  for (int tick = 0; tick < 240; ++tick) engine._step(BattleEngine::TICK);
  EXPECT_FALSE(own().flags.fired("griffin_egg"));
  engine.kill(*engine.living_summons(0)[0]);
  engine._step(BattleEngine::TICK);
  EXPECT_TRUE(own().flags.fired("griffin_egg"));
  EXPECT_EQ(engine.units.back()->source_key, "griffin_egg");
  EXPECT_EQ(engine.units.back()->slot, 1);
}

// A side with nothing left to wait for stops asking, and the clover's pulses,
// set going later by casts, still come every 2 s.
TEST_F(DuelTickTest, CloverPulsesAfterTheOtherHooksAreDone) {
  fit({"fire_ember", "ice_shard", "poison_dart"}, {"clover"});
  for (auto t : own().active_timers) t = 1.0e9;
  for (int tick = 0; tick < 200; ++tick) engine._step(BattleEngine::TICK);
  EXPECT_TRUE(own().timed_hooks_done);
  hero().hp = 10000.0;
  for (const char* id : {"fire_ember", "ice_shard", "poison_dart"}) engine._cast_active(own(), card_of(own(), id));
  const double start = engine.elapsed;
  for (int tick = 0; tick < 100; ++tick) engine._step(BattleEngine::TICK);
  const std::vector<BattleEvent> blooms = engine.events_of(EventType::bloom);
  ASSERT_EQ(blooms.size(), 3u);
  for (std::size_t pulse = 0; pulse < 3; ++pulse) {
    EXPECT_NEAR(blooms[pulse].time, start + 2.0 * static_cast<double>(pulse), 1e-6) << pulse;
  }
}

}  // namespace
}  // namespace velkor
