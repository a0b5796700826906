// A side's own tick: timed cards, rituals, echoes, the ultimate, and the
// relics and hero rules that act around casts.
#include <gtest/gtest.h>

#include "battle/own_cards_test.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Adds two shortcuts to the own-side fixture: one fires a card on the spot, the other tells which
// casts followed, so a test can be written as a list of casts and their order.
class CastingTest : public OwnCardsTest {
 protected:
  // Calls _cast_active without a tick, so no battle time passes. Tests about waiting go through
  // _step or _update_side_actions instead.
  void cast(const std::string& id) { engine._cast_active(own(), card_of(own(), id)); }
  // Names of the casts recorded since the last call.
  std::vector<std::string> casts() {
    std::vector<std::string> names;
    // Draining empties the record of every event type, not just casts. A test that also needs
    // damage or bloom events must read them before calling this.
    for (const auto& event : engine.drain_events()) {
      if (event.t == EventType::cast) names.push_back(event.skill_name);
    }
    return names;
  }
};

TEST_F(CastingTest, CooldownAndIntervalFormulas) {
  fit({});
  struct Case {
    double reduction;
    double base;
    double cooldown;
  };
  // The cases pin three bounds. A reduction of 0.7 counts as 0.55, since 8 × 0.45 = 3.6; with base
  // 1.5 that would give 0.675, so the floor of 1.0 holds; and a negative reduction does not
  // lengthen the 4.0.
  const Case cases[] = {{0.0, 8.0, 8.0}, {0.25, 8.0, 6.0}, {0.7, 8.0, 3.6}, {0.7, 1.5, 1.0}, {-0.5, 4.0, 4.0}};
  for (const auto& c : cases) {
    own().mods.set(StatKey::cooldown_reduction, c.reduction);
    EXPECT_DOUBLE_EQ(engine._skill_cooldown(own(), c.base), c.cooldown) << c.reduction << " " << c.base;
  }
  hero().base_interval = 1.0;
  // Five buffs of 0.8 add 4.0 to the base speed, which would make the interval 1 / 5 = 0.2, so the
  // 0.25 expected below is the lower bound.
  for (int i = 0; i < 5; ++i) engine._add_buff(&hero(), "attack_speed", 0.8, 5.0, std::string("x").append(std::to_string(i)));
  EXPECT_DOUBLE_EQ(engine._attack_interval(hero()), 0.25);
  hero().buffs.clear();
  // The slows sum to 0.9, yet the interval grows to only 1.6 times its base, so their joint effect
  // is bounded too.
  engine._add_buff(&hero(), "slow", 0.5, 5.0, "a");
  engine._add_buff(&hero(), "slow", 0.4, 5.0, "b");
  EXPECT_DOUBLE_EQ(engine._attack_interval(hero()), 1.6);
}

// A frozen hero's timers run below 0; when the freeze ends every ready card
// is cast in that tick in build order, and the full ritual after them.
TEST_F(CastingTest, FrozenHeroCastsReadyCardsWhenFreed) {
  fit({"ice_bulwark", "light_barrier", "tactics_unbreakable"});
  // light_barrier runs out first, at 0.2 s against 0.3 s, but ice_bulwark is expected to be cast
  // first: the order comes from the build, not from which card was ready sooner.
  timer("ice_bulwark") = 0.3;
  timer("light_barrier") = 0.2;
  own().spell_charge = 100.0;
  hero().control_remaining = 1.0;
  hero().control_type = "freeze";
  std::vector<std::string> seen;
  double when = 0.0;
  // Stops at the first tick that casts anything, so seen holds the casts of a single tick. The 40
  // ticks, 2 s, end the loop if nothing is ever cast.
  for (int tick = 0; tick < 40 && seen.empty(); ++tick) {
    engine._step(BattleEngine::TICK);
    seen = casts();
    when = engine.elapsed;
  }
  const std::vector<std::string> expected = {name("ice_bulwark"), name("light_barrier"), name("tactics_unbreakable")};
  EXPECT_EQ(seen, expected);
  EXPECT_GE(when, 1.0 - 1e-9);
  // The timer restarts from the full cooldown; time it ran below 0 during the freeze is not
  // credited to the next cast.
  EXPECT_DOUBLE_EQ(timer("ice_bulwark"), engine._skill_cooldown(own(), card_of(own(), "ice_bulwark").cooldown));
  EXPECT_DOUBLE_EQ(own().spell_lock, 1.2);
  EXPECT_EQ(own().spell_charge, 0.0);
}

TEST_F(CastingTest, RitualsAlternateAndChargeIsCapped) {
  fit({"fire_blast", "ice_absolute_zero"});
  engine._gain_ritual_charge(own(), 250.0);
  EXPECT_EQ(own().spell_charge, 100.0);
  std::vector<std::string> order;
  for (int round = 0; round < 4; ++round) {
    // Each round refills the charge and lifts the lock by hand, so exactly one ritual is due and
    // only the alternation decides which.
    own().spell_charge = 100.0;
    own().spell_lock = 0.0;
    engine._update_side_actions(own(), BattleEngine::TICK);
    for (const auto& cast : casts()) order.push_back(cast);
    // The lock holds the next one back even at full charge.
    own().spell_charge = 100.0;
    engine._update_side_actions(own(), BattleEngine::TICK);
    EXPECT_TRUE(casts().empty());
  }
  const std::string a = name("fire_blast");
  const std::string b = name("ice_absolute_zero");
  EXPECT_EQ(order, (std::vector<std::string>{a, b, a, b}));
}

TEST_F(CastingTest, EveryCastDrawsOneEchoRoll) {
  fit({"ice_bulwark"});
  // Even at a chance of 0 the roll is drawn, so the random sequence of a battle does not shift
  // with this stat.
  own().mods.set(StatKey::double_cast, 0.0);
  const int64_t expected = state_after_draws(engine.rng, 1);
  cast("ice_bulwark");
  EXPECT_EQ(engine.rng.state(), expected);
  EXPECT_EQ(casts().size(), 1u);
  ASSERT_EQ(own().card_uses.size(), 1u);
  EXPECT_EQ(own().card_uses[0].casts, 1);
  EXPECT_EQ(own().card_uses[0].star, 2);
}

// An echo carries the actions out again, counts one more cast and skips the
// actions marked once per cast.
TEST_F(CastingTest, EchoRepeatsAllButOncePerCastActions) {
  fit({"velkor_rewind", "ice_bulwark"});
  own().mods.set(StatKey::double_cast, 0.9);  // counts as 0.65
  // The probe runs one draw ahead: each failing draw it sees is also consumed from the engine.
  // When the loop ends, the engine's next draw is the one below 0.65, so the echo is certain.
  SeededRng probe = engine.rng;
  while (probe.randf() >= 0.65) engine.rng.randf();
  timer("ice_bulwark") = 5.0;
  const double seconds = card_of(own(), "velkor_rewind").actions[0].seconds_or_default();
  cast("velkor_rewind");
  EXPECT_EQ(casts(), (std::vector<std::string>{name("velkor_rewind"), "ЭХО · " + name("velkor_rewind")}));
  // One rewind takes the seconds off once; had the echo repeated that action, the timer would
  // stand at 5.0 − 2 × seconds.
  EXPECT_DOUBLE_EQ(timer("ice_bulwark"), 5.0 - seconds);
  EXPECT_EQ(own().card_uses[0].casts, 2);
  // The shield is not marked once per cast, so the cast and its echo each leave a layer.
  EXPECT_EQ(hero().shield_layers.size(), 2u);
}

TEST_F(CastingTest, NecroLichWaitsForAFreeSlot) {
  fit({"necro_lich"});
  // Four summons fill every slot, so the card comes due with no room for its own.
  engine._summon_units(own(), 4, 500.0, 1.0, "", "_synergy_necro", "Дух");
  ASSERT_EQ(engine.living_summons(0).size(), 4u);
  own().opening_priority = "necro_lich";
  timer("necro_lich") = 0.01;
  const int64_t state = engine.rng.state();
  engine._update_side_actions(own(), BattleEngine::TICK);
  EXPECT_TRUE(casts().empty());
  // A card waiting for a slot rests at exactly 0, unlike the timers of a frozen hero, which run on
  // below it.
  EXPECT_EQ(timer("necro_lich"), 0.0);
  EXPECT_EQ(engine.rng.state(), state);  // no draw while it waits
  EXPECT_EQ(own().opening_priority, "");

  // Frees the second of the four slots. The drain after it removes what the death recorded,
  // leaving only the next tick's events to read.
  engine.kill(*engine.living_summons(0)[1]);
  engine.drain_events();
  engine._update_side_actions(own(), BattleEngine::TICK);
  EXPECT_EQ(casts(), (std::vector<std::string>{name("necro_lich")}));
  // Three asked for, one slot: one made, into the freed slot.
  EXPECT_EQ(engine.living_summons(0).size(), 4u);
  EXPECT_EQ(engine.units.back()->slot, 2);
  // Counts the units really made, not the three asked for.
  EXPECT_EQ(own().card_uses[0].summoned, 1);
}

TEST_F(CastingTest, FirstMoveGoesFirstInItsTick) {
  for (const bool chosen : {false, true}) {
    fit({"fire_ember", "ice_shard"});
    if (chosen) own().opening_priority = "ice_shard";
    // Both timers, 0.03 and 0.04, run out within one tick of 0.05, so the cards are ready together
    // and only the chosen first move can reverse the build order.
    timer("fire_ember") = 0.03;
    timer("ice_shard") = 0.04;
    engine._update_side_actions(own(), BattleEngine::TICK);
    const std::vector<std::string> expected =
        chosen ? std::vector<std::string>{name("ice_shard"), name("fire_ember")}
               : std::vector<std::string>{name("fire_ember"), name("ice_shard")};
    EXPECT_EQ(casts(), expected) << chosen;
    EXPECT_EQ(own().opening_priority, "");
  }
}

// Only the first cast after lyra's mark is raised by 20%.
TEST_F(CastingTest, MarkRaisesTheNextCastOnly) {
  fit({"fire_ember"});
  const auto strikes = [this] {
    std::vector<double> amounts;
    for (const auto& event : engine.drain_events()) {
      if (event.t == EventType::damage && event.source_key == "fire_ember") amounts.push_back(event.hp_loss);
    }
    return amounts;
  };
  own().flags.lyra_ready = true;
  cast("fire_ember");
  const std::vector<double> raised = strikes();
  cast("fire_ember");
  const std::vector<double> plain = strikes();
  ASSERT_EQ(raised.size(), 1u);
  ASSERT_EQ(plain.size(), 1u);
  // Comparing two casts of the same card keeps the test free of the card's own damage figure.
  EXPECT_NEAR(raised[0], 1.2 * plain[0], 1e-9);
  EXPECT_FALSE(own().flags.lyra_ready || own().flags.boosted);
}

TEST_F(CastingTest, UltimateWaitsForTheStunToEnd) {
  fit({});
  hero().mana = 100.0;
  hero().control_remaining = 0.5;
  hero().control_type = "stun";
  engine._step(BattleEngine::TICK);
  // The reason is noted on the first tick in which full mana meets the stun.
  EXPECT_EQ(own().ult_delay, "stun");
  EXPECT_EQ(own().ult_casts, 0);
  EXPECT_EQ(engine.get_summary().sides[0].ult_delay, "stun");
  for (int tick = 0; tick < 20 && own().ult_casts == 0; ++tick) engine._step(BattleEngine::TICK);
  EXPECT_EQ(own().ult_casts, 1);
  EXPECT_GE(engine.elapsed, 0.5 - 1e-9);
  EXPECT_EQ(engine.events_of(EventType::ult).size(), 1u);
  // first_ult is kept rounded to thousandths of a second, so the clock's accumulated fractions
  // must be rounded the same way before comparing.
  EXPECT_DOUBLE_EQ(own().first_ult, std::round(engine.elapsed * 1000.0) / 1000.0);
  EXPECT_EQ(engine.get_summary().sides[0].ult_delay, "");
}

// The dawn recipe returns what enemy shields absorbed with the ultimate, from
// 30 s on and at most 40% of the enemy's HP; the store empties either way.
TEST_F(CastingTest, DawnReturnFromThirtySeconds) {
  struct Case {
    double time;
    double enemy_hp;
    double returned;
  };
  // 29.9 s is too early. At 30 s the 500 fits well under 40% of 100000; with 1000 HP the limit is
  // 400, so 100 of the store is lost.
  const Case cases[] = {{29.9, 100000.0, 0.0}, {30.0, 100000.0, 500.0}, {45.0, 1000.0, 400.0}};
  for (const auto& c : cases) {
    fit({});
    own().recipe = "dawn";
    engine.hero(1).max_hp = c.enemy_hp;
    engine.hero(1).hp = c.enemy_hp;
    engine.elapsed = c.time;
    own().flags.dawn_absorbed = {{1, 500.0}};
    engine._cast_hero_ult(own());
    EXPECT_TRUE(own().flags.dawn_absorbed.empty()) << c.time;
    // find gives null when the source has no tally, which is how the case that returns nothing
    // shows up.
    const RunningTally* dawn = own().stats.find("dawn");
    EXPECT_DOUBLE_EQ(dawn != nullptr ? dawn->damage : 0.0, c.returned) << c.time;
  }
}

TEST_F(CastingTest, PairedGrimoirePairsTwiceAtMost) {
  fit({"fire_ember", "fire_anvil", "ice_freeze"}, {"paired_grimoire"});
  // Keeps overwriting the text, so the result is the latest grimoire moment, or an empty string if
  // there is none.
  const auto grimoire_text = [this] {
    std::string text;
    for (const auto& moment : engine.moments()) {
      if (moment.source_key == "paired_grimoire") text = moment.text();
    }
    return text;
  };
  cast("fire_ember");
  // Set by hand so the saving is visible in full: 3.0 − 2.5 = 0.5 once fire_anvil pairs with
  // fire_ember, even with another card cast in between.
  timer("fire_ember") = 3.0;
  cast("ice_freeze");  // a freezing card has no page
  cast("fire_anvil");
  EXPECT_DOUBLE_EQ(timer("fire_ember"), 0.5);
  EXPECT_EQ(grimoire_text(), "Игрок 0 · Парный гримуар · Тлеющий уголёк −2,5 с");
  ASSERT_EQ(own().flags.grimoire_spells.size(), 1u);
  EXPECT_FALSE(own().flags.grimoire_spells[0].again);
  cast("fire_ember");
  EXPECT_TRUE(own().flags.grimoire_spells[0].again);
  // Less than 2.5 s remains, so the pair saves only the 1.2 s left and the timer stops at 0. The
  // total becomes 2.5 + 1.2 = 3.7.
  timer("fire_ember") = 1.2;
  cast("fire_anvil");
  EXPECT_DOUBLE_EQ(timer("fire_ember"), 0.0);
  EXPECT_EQ(grimoire_text(), "Игрок 0 · Парный гримуар · Тлеющий уголёк −1,2 с");
  EXPECT_DOUBLE_EQ(own().flags.grimoire_saved, 3.7);
  // Two pairs in all.
  timer("fire_anvil") = 4.0;
  cast("fire_ember");
  EXPECT_DOUBLE_EQ(timer("fire_anvil"), 4.0);
  EXPECT_EQ(own().flags.grimoire_uses, 2);
}

TEST_F(CastingTest, CloverHealsThreeTimesFromTheThirdSchool) {
  fit({"fire_ember", "ice_shard", "poison_dart"}, {"clover"});
  for (auto t : own().active_timers) t = 1.0e9;
  hero().hp = 10000.0;
  cast("fire_ember");
  // A repeated school adds nothing: after three casts only two schools have been used, so no bloom
  // may appear yet.
  cast("fire_ember");
  cast("ice_shard");
  EXPECT_TRUE(engine.events_of(EventType::bloom).empty());
  cast("poison_dart");
  const double start = engine.elapsed;
  // 100 ticks are 5 s, enough for the pulses at 0, 2 and 4 s and long enough to show that no
  // fourth is scheduled.
  for (int tick = 0; tick < 100; ++tick) engine._step(BattleEngine::TICK);
  const std::vector<BattleEvent> blooms = engine.events_of(EventType::bloom);
  ASSERT_EQ(blooms.size(), 3u);
  for (int pulse = 0; pulse < 3; ++pulse) {
    EXPECT_EQ(blooms[static_cast<std::size_t>(pulse)].pulse, pulse + 1);
    EXPECT_NEAR(blooms[static_cast<std::size_t>(pulse)].time, start + 2.0 * pulse, 1e-6);
  }
  EXPECT_DOUBLE_EQ(own().stats.find("clover")->healing, 3 * 0.06 * hero().max_hp);
  EXPECT_FALSE(own().clover_next.has_value());
}

TEST_F(CastingTest, EmberBellAnswersTheThirdCast) {
  for (const bool fire_third : {true, false}) {
    fit({"fire_ember", "ice_shard", "ice_bulwark"}, {"ember_bell"});
    cast("ice_bulwark");
    cast(fire_third ? "ice_shard" : "fire_ember");
    cast(fire_third ? "fire_ember" : "ice_shard");
    const BattleUnit& enemy = engine.hero(1);
    // Counts by source key, because fire_ember may leave burns of its own on the enemy.
    const auto bell_burns = std::count_if(enemy.dots.begin(), enemy.dots.end(),
                                          [](const UnitDot& dot) { return dot.source_key == "ember_bell"; });
    EXPECT_EQ(bell_burns, 1) << fire_third;
    const auto bell_shields =
        std::count_if(hero().shield_layers.begin(), hero().shield_layers.end(),
                      [](const ShieldLayer& layer) { return layer.key == "ember_bell" && layer.amount == 40.0; });
    EXPECT_EQ(bell_shields, fire_third ? 1 : 0);
    cast("fire_ember");
    // The counter stops at 3, so this fourth cast cannot start a new round of three.
    EXPECT_EQ(own().flags.bell_casts, 3);  // once per duel
  }
}

TEST_F(CastingTest, EidRewardsThreeDifferentCards) {
  for (const int64_t level : {1, 3}) {
    fit({"fire_ember", "ice_shard", "ice_bulwark"}, {}, "eid", level);
    cast("fire_ember");
    // The second fire_ember is not a different card, so the count stands at 2 after three casts.
    cast("fire_ember");
    cast("ice_shard");
    EXPECT_EQ(hero().talent_count, 2);
    const double mana = hero().mana;
    const auto layers = hero().shield_layers.size();
    cast("ice_bulwark");
    EXPECT_EQ(hero().talent_count, 0);
    EXPECT_TRUE(own().skills_used.empty());
    EXPECT_DOUBLE_EQ(hero().mana - mana, 10.0);
    // The bulwark's own shield, and from level 3 the passive's.
    EXPECT_EQ(hero().shield_layers.size() - layers, level >= 3 ? 2u : 1u) << level;
  }
}

TEST_F(CastingTest, PeriodicPassiveWaitsOutControl) {
  engine.configure(seat(0, "aurea"), seat(1, "slyva"), NO_SCHOOLS, 5);
  engine.hold_attacks();
  const std::string passive = GameDatabase::hero("aurea").passive.name;
  std::vector<double> times;
  for (int tick = 0; tick < 260; ++tick) {
    // A passive due at 10 s falls inside this control and can come only as it ends. The run stops
    // at 13 s, before a third is due.
    if (tick == 190) engine.hero(0).control_remaining = 1.5;  // 9.55 s to 11.05 s
    engine._step(BattleEngine::TICK);
    for (const auto& event : engine.drain_events()) {
      if (event.t == EventType::cast && event.skill_name == passive) times.push_back(event.time);
    }
  }
  ASSERT_EQ(times.size(), 2u);
  // The tolerance is one tick of 0.05 s and a little over.
  EXPECT_NEAR(times[0], 5.0, 0.051);
  EXPECT_NEAR(times[1], 11.05, 0.051);
}

}  // namespace
}  // namespace velkor
