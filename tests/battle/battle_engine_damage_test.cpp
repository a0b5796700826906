/*
 * Checks what a single hit does, from the random rolls through armour, caps, shields, guards and
 * seals to thorns, mana, revival and the end of the duel. The fixture sets up two plain heroes who
 * do not attack by themselves, and side 0 strikes side 1. Tests enter at three depths: a whole
 * swing through _perform_basic_attack, a hit through _deal_damage, or its final stage through
 * _commit_damage. Random outcomes are foretold by copying the engine's generator just before the
 * hit and drawing from the copy in the same order, so the order of rolls is itself under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/engine_probe.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Adds the ticks one by one because the sum carries rounding error: 100 additions of 0.05 end just
// below 5, while 100 × 0.05 gives 5 and would miss that case.
double time_after(int ticks) {
  double time = 0.0;
  for (int i = 0; i < ticks; ++i) time += BattleEngine::TICK;
  return time;
}

// A swing may be dodged and may be critical, which costs two rolls. Leaving magic unset means
// armour counts in full.
HitOptions basic_attack() {
  HitOptions opts;
  opts.is_auto = true;
  opts.can_crit = true;
  opts.can_dodge = true;
  opts.allow_reactions = true;
  return opts;
}

// Without can_dodge a card makes no dodge roll, so its critical roll is the first draw. Tests that
// foretell rolls rely on this.
HitOptions card_hit() {
  HitOptions opts;
  opts.can_crit = true;
  opts.magic = true;
  opts.is_skill = true;
  opts.allow_reactions = true;
  return opts;
}

// Two plain heroes that do not swing on their own; side 0 strikes side 1.
class DamageTest : public ::testing::Test {
 protected:
  // Several tests call this again inside their loops to start each case from a fresh battle. Round
  // 1 has no opening guard, so raw damage is not reduced by it.
  void SetUp() override { set_up(1); }
  void set_up(int round) {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 3, round);
    engine.plain_heroes();
    engine.hold_attacks();
  }
  // Takes the options by value, so what the engine writes into them, such as was_crit or absorbed,
  // is lost here. Tests that read those fields call the engine with their own record.
  double hit(double raw, HitOptions opts, const std::string& key = "_basic") {
    return engine._deal_damage(&attacker(), &target(), raw, 0, key, "Удар", "#ffffff", opts);
  }
  BattleUnit& attacker() { return engine.hero(0); }
  BattleUnit& target() { return engine.hero(1); }
  // Reads the record without emptying it, so events pile up over a test unless it drains them or
  // sets up anew.
  std::vector<BattleEvent> events_of(EventType type) {
    std::vector<BattleEvent> found;
    for (const auto& event : engine.events) {
      if (event.t == type) found.push_back(event);
    }
    return found;
  }

  EngineProbe engine;
};

TEST_F(DamageTest, DrawsOfOneHit) {
  struct Case {
    const char* name;
    HitOptions opts;
    int draws;
  };
  HitOptions guaranteed = card_hit();
  guaranteed.guaranteed_crit = true;
  // The options still allow dodge and critical; is_dot alone must suppress both rolls.
  HitOptions dot = basic_attack();
  dot.is_dot = true;
  const Case cases[] = {{"basic attack at dodge 0", basic_attack(), 2},
                        {"card hit", card_hit(), 1},
                        {"guaranteed critical", guaranteed, 0},
                        {"tick of damage over time", dot, 0}};
  for (const auto& c : cases) {
    // Worked out anew for each case, since the previous hit has moved the generator on.
    const int64_t expected = state_after_draws(engine.rng, c.draws);
    hit(10.0, c.opts);
    EXPECT_EQ(engine.rng.state(), expected) << c.name;
  }
}

TEST_F(DamageTest, ArmourAndMagicArmour) {
  struct Case {
    bool magic;
    bool ignore_armor;
    double expected;
  };
  // Armour 20 divides by 1.2. For magic only 35% of it counts, 20 × 0.35 = 7, hence the 107.
  const Case cases[] = {{false, false, 50.0 * 100.0 / 120.0}, {true, false, 50.0 * 100.0 / 107.0}, {false, true, 50.0}};
  for (const auto& c : cases) {
    target().base_armor = 20.0;
    HitOptions opts;
    opts.magic = c.magic;
    opts.ignore_armor = c.ignore_armor;
    const double before = target().hp;
    const double dealt = hit(50.0, opts);
    EXPECT_NEAR(dealt, c.expected, 1e-9);
    EXPECT_NEAR(before - target().hp, c.expected, 1e-9);
  }
  EXPECT_NEAR(50.0 * 100.0 / 120.0, 41.67, 0.005);
  EXPECT_NEAR(50.0 * 100.0 / 107.0, 46.73, 0.005);
}

TEST_F(DamageTest, CriticalHitAddsTheSidesCriticalDamage) {
  // The side's 0.3 is added to the multiplier rather than multiplied with it: 50 × (1.5 + 0.3) =
  // 90.
  engine.sides[0].mods.set(StatKey::crit_dmg, 0.3);
  HitOptions opts = card_hit();
  opts.guaranteed_crit = true;
  opts.magic = false;
  opts.is_skill = false;
  // Passes its own options record, because was_crit is read back from it afterwards.
  EXPECT_NEAR(engine._deal_damage(&attacker(), &target(), 50.0, 0, "_basic", "Удар", "#fff", opts), 90.0, 1e-9);
  EXPECT_TRUE(opts.was_crit);
}

TEST_F(DamageTest, DodgeIsCappedAndDrawnEveryTime) {
  target().base_dodge = 0.3;
  // 0.3 and 0.5 sum to 0.8, but the roll is compared with the cap of 0.65.
  engine._add_buff(&target(), "dodge", 0.5, 1000.0, "test");
  int dodged = 0;
  for (int i = 0; i < 300; ++i) {
    // A fresh copy for every swing, so the test need not know how many draws the previous hit used
    // after its dodge roll.
    SeededRng peek = engine.rng;
    const bool expect_dodge = peek.randf() < 0.65;
    const double dealt = hit(10.0, basic_attack());
    EXPECT_EQ(dealt == 0.0, expect_dodge) << i;
    dodged += expect_dodge ? 1 : 0;
    // Restores the HP so that 300 hits cannot end the battle early.
    target().hp = target().max_hp;
  }
  // Makes sure dodges did occur, as the per-swing check alone would also pass without a single
  // one.
  EXPECT_GT(dodged, 0);
  EXPECT_EQ(events_of(EventType::dodge).size(), static_cast<std::size_t>(dodged));
  EXPECT_EQ(events_of(EventType::dodge).front().text, "УКЛОНЕНИЕ");
}

TEST_F(DamageTest, ReductionLifestealAndThornsAreCapped) {
  // 0.9 counts as 0.75, so 25 of 100 gets through. Below, lifesteal of 0.95 counts as 0.8 and
  // thorns of 0.95 as 0.85; each is reset to 0 before the next is tried.
  target().base_damage_reduction = 0.9;
  EXPECT_NEAR(hit(100.0, HitOptions()), 25.0, 1e-9);

  target().base_damage_reduction = 0.0;
  attacker().base_lifesteal = 0.95;
  attacker().hp = 1000.0;
  const double dealt = hit(100.0, HitOptions());
  EXPECT_NEAR(attacker().hp, 1000.0 + 0.8 * dealt, 1e-9);

  attacker().base_lifesteal = 0.0;
  attacker().hp = 1000.0;
  target().base_thorns = 0.95;
  hit(100.0, HitOptions());
  EXPECT_NEAR(attacker().hp, 1000.0 - 85.0, 1e-9);
}

// A share of lifesteal or thorns counts whether it comes from the unit itself,
// from a buff alone, or from both; a share summed to 0 or below does nothing.
TEST_F(DamageTest, LifestealAndThornsCountTheirBuffsAlone) {
  struct Case {
    double base;
    double buff;  // 0: no buff
    double share;
  };
  // The last case sums to −0.1 and must count as 0: lifesteal must not drain the attacker, nor
  // thorns heal it.
  const Case cases[] = {{0.0, 0.0, 0.0}, {0.2, 0.0, 0.2}, {0.0, 0.3, 0.3}, {0.1, 0.25, 0.35}, {-0.2, 0.1, 0.0}};
  for (const Case& c : cases) {
    SetUp();
    attacker().base_lifesteal = c.base;
    if (c.buff > 0.0) engine._add_buff(&attacker(), "lifesteal", c.buff, 30.0, "Кровь");
    attacker().hp = 1000.0;
    const double dealt = hit(100.0, HitOptions());
    EXPECT_NEAR(attacker().hp, 1000.0 + c.share * dealt, 1e-9) << "lifesteal " << c.base << " + " << c.buff;

    // Set up again so that lifesteal from the first half cannot heal the attacker and blur the
    // thorns figure.
    SetUp();
    target().base_thorns = c.base;
    if (c.buff > 0.0) engine._add_buff(&target(), "thorns", c.buff, 30.0, "Шипы");
    attacker().hp = 1000.0;
    hit(100.0, HitOptions());
    EXPECT_NEAR(attacker().hp, 1000.0 - c.share * 100.0, 1e-9) << "thorns " << c.base << " + " << c.buff;
  }
}

// The opening guard covers ticks 1 to 99: after 100 additions of 0.05 the
// battle time is just below 5, but within the margin.
TEST_F(DamageTest, OpeningGuardCoversTheFirstNinetyNineTicks) {
  // The guard is 0 through round 6, then grows by 0.05 a round to 0.2 in round 10 and stays there.
  const std::pair<int, double> rounds[] = {{1, 0.0}, {6, 0.0}, {7, 0.05}, {8, 0.10}, {9, 0.15}, {10, 0.2}, {30, 0.2}};
  for (const auto& [round, guard] : rounds) EXPECT_NEAR(BattleEngine::opening_protection(round), guard, 1e-12);

  set_up(10);
  ASSERT_DOUBLE_EQ(engine._opening_guard, 0.2);
  const std::pair<int, double> ticks[] = {{0, 80.0}, {99, 80.0}, {100, 100.0}, {101, 100.0}};
  for (const auto& [tick, expected] : ticks) {
    // Only the clock is moved, without stepping the battle, so nothing but the guard changes
    // between the hits.
    engine.elapsed = time_after(tick);
    EXPECT_NEAR(hit(100.0, HitOptions()), expected, 1e-9) << "tick " << tick;
  }
  // Back to the start, where the hero would be guarded, so the full 100 on the summon shows the
  // exemption and not an expired guard.
  engine.elapsed = 0.0;
  // Summons are never guarded.
  BattleUnit& spirit = engine.add_summon(1, 500.0, 5.0);
  HitOptions opts;
  EXPECT_NEAR(engine._deal_damage(&attacker(), &spirit, 100.0, 0, "_basic", "Удар", "#fff", opts), 100.0, 1e-9);
}

// A hit of 100 on a hero with 20 shield and a guard spirit with 10 shield and
// 8 HP: 20 absorbed, the guard's share 20 (10 from its shield, 8 from its HP),
// the hero loses 62; the event shows 82 and the guard falls after the hit.
TEST_F(DamageTest, LivingGuardTakesItsShare) {
  engine.sides[1].flags.necro_elite_start = true;
  engine._grant_shield(&target(), 20.0, engine.sides[1], "_start", "Стартовый щит", "#fff");
  BattleUnit& guard = engine.add_summon(1, 100.0, 5.0);
  guard.hp = 8.0;
  engine._grant_shield(&guard, 10.0, engine.sides[1], "_start", "Стартовый щит", "#fff");
  engine.add_summon(1, 5.0, 5.0, "_familiar");  // a familiar never guards, however weak
  ASSERT_EQ(engine._living_guard(1), &guard);
  const double before = target().hp;
  HitOptions opts;
  const double result =
      engine._commit_damage(&attacker(), target(), 100.0, engine.sides[0], "_basic", "Автоатаки", "#fff", opts, false);
  EXPECT_DOUBLE_EQ(result, 100.0);
  EXPECT_DOUBLE_EQ(opts.absorbed, 20.0);
  // After the shield 80 remain. The guard is asked for 20 but can take only 18, so the missing 2
  // fall back on the hero: 60 + 2 = 62.
  EXPECT_DOUBLE_EQ(opts.hp_loss, 62.0);
  EXPECT_EQ(opts.guard, nullptr);  // the caller's record never holds the guard
  EXPECT_DOUBLE_EQ(before - target().hp, 62.0);
  EXPECT_FALSE(guard.alive);
  const auto damage = events_of(EventType::damage);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].amount, 82.0);
  EXPECT_EQ(damage[0].guard_uid, guard.uid);
  EXPECT_DOUBLE_EQ(damage[0].guard_loss, 8.0);
  EXPECT_DOUBLE_EQ(damage[0].guard_absorbed, 10.0);
  const RunningTally& tally = *engine.sides[0].stats.find("_basic");
  EXPECT_DOUBLE_EQ(tally.damage, 100.0);
  // The tally includes the guard: absorbed is 20 + 10 and HP loss 62 + 8, which together make up
  // the 100. companion_hp_loss is a part of the 70, not an addition to it.
  EXPECT_DOUBLE_EQ(tally.absorbed, 30.0);
  EXPECT_DOUBLE_EQ(tally.hp_loss, 70.0);
  EXPECT_DOUBLE_EQ(tally.companion_hp_loss, 8.0);
  EXPECT_EQ(events_of(EventType::death).size(), 1u);
}

TEST_F(DamageTest, ThornsReflectShieldedDamageAtHalf) {
  target().base_thorns = 0.5;
  engine._grant_shield(&target(), 40.0, engine.sides[1], "_start", "Стартовый щит", "#fff");
  const double before = attacker().hp;
  HitOptions opts;
  engine._commit_damage(&attacker(), target(), 100.0, engine.sides[0], "_basic", "Автоатаки", "#fff", opts, false);
  // The 40 taken by the shield count as 20 and the other 60 in full, so thorns of 0.5 return 80 ×
  // 0.5 = 40.
  EXPECT_DOUBLE_EQ(before - attacker().hp, 40.0);
  const RunningTally& thorns = *engine.sides[1].stats.find("_thorns");
  EXPECT_EQ(thorns.name, "Ответный урон");
}

TEST_F(DamageTest, BastionSealBlocksTheFirstLargeHit) {
  struct Case {
    std::vector<double> hits;
    std::vector<double> results;
  };
  // With 400 max HP, 80 is too small to set the seal off while 100 does. It takes 100 from that
  // hit, leaving 50 of 150 or nothing of 100, and later hits land in full.
  const Case cases[] = {{{80.0, 150.0, 150.0}, {80.0, 50.0, 150.0}}, {{100.0, 100.0}, {0.0, 100.0}}};
  for (const auto& c : cases) {
    SetUp();
    engine.sides[1].seal = SealId::bastion;
    target().max_hp = 400.0;
    target().hp = 400.0;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      target().hp = 400.0;
      EXPECT_DOUBLE_EQ(hit(c.hits[i], HitOptions()), c.results[i]) << i;
    }
    EXPECT_TRUE(engine.sides[1].seal_triggered);
    EXPECT_DOUBLE_EQ(engine.sides[1].seal_value, 100.0);
  }
  // A hit wholly blocked shows no damage at all.
  EXPECT_EQ(events_of(EventType::damage).size(), 1u);
  // Setting up again cleared the first case's events, so these counts cover the last case alone.
  EXPECT_EQ(events_of(EventType::seal).size(), 1u);
  EXPECT_EQ(engine.moments().back().text(), "Бастион · −100,0 урона");
}

TEST_F(DamageTest, AntidoteSealTakesPoisonUpToItsReserve) {
  engine.sides[1].seal = SealId::antidote;
  // seal_value counts what has already been taken. The reserve is 60, so from 50 only 10 more can
  // come off: 30 − 10 = 20, and the next tick lands in full.
  engine.sides[1].seal_value = 50.0;
  HitOptions tick;
  tick.is_dot = true;
  tick.dot_kind = DotKind::poison;
  tick.dot_school = "poison";
  tick.ignore_armor = true;
  tick.ignore_shield = true;
  EXPECT_DOUBLE_EQ(engine._deal_damage(nullptr, &target(), 30.0, 0, "x", "Яд", "#fff", tick), 20.0);
  EXPECT_DOUBLE_EQ(engine.sides[1].seal_value, 60.0);
  EXPECT_DOUBLE_EQ(engine._deal_damage(nullptr, &target(), 30.0, 0, "x", "Яд", "#fff", tick), 30.0);
  // A burn is not the antidote's.
  tick.dot_kind = DotKind::burn;
  // Refills the reserve, so the full 30 is due to the kind of damage. dot_school still says
  // poison, which shows that dot_kind decides.
  engine.sides[1].seal_value = 0.0;
  EXPECT_DOUBLE_EQ(engine._deal_damage(nullptr, &target(), 30.0, 0, "x", "Огонь", "#fff", tick), 30.0);
}

TEST_F(DamageTest, SunsetChargeComesOnTopOfTheAttack) {
  engine.sides[0].relics = {"sunset_shard"};
  engine.sides[0].flags.sunset_charge = 30.0;
  target().base_armor = 50.0;
  attacker().base_crit = 0.0;
  engine.drain_events();
  engine._perform_basic_attack(attacker());
  const auto damage = events_of(EventType::damage);
  ASSERT_EQ(damage.size(), 1u);
  // Armour applies to the charge as well: 30 × 100 / 150 = 20. sunset_spent records the 30 from
  // before armour.
  EXPECT_NEAR(damage[0].hp_loss, attacker().base_attack * 100.0 / 150.0 + 20.0, 1e-9);
  EXPECT_FALSE(engine.sides[0].flags.sunset_charge.has_value());
  EXPECT_DOUBLE_EQ(engine.sides[0].flags.sunset_spent, 30.0);
  const auto attacks = events_of(EventType::attack);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_TRUE(attacks[0].sunset);
}

TEST_F(DamageTest, HitOfNothingChangesNothing) {
  const double mana = target().mana;
  HitOptions opts = basic_attack();
  opts.can_dodge = false;
  EXPECT_EQ(hit(0.0, opts), 0.0);
  const auto damage = events_of(EventType::damage);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].amount, 0.0);
  // The damage event is still recorded with amount 0, but no tally is opened for the source.
  EXPECT_TRUE(engine.sides[0].stats.sources.empty());
  EXPECT_EQ(target().mana, mana);
}

TEST_F(DamageTest, StruckHeroGainsManaByTheKindOfHit) {
  struct Case {
    const char* name;
    bool dot;
    bool by_summon;
    double raw;
    double mana;
  };
  // The same 10 raw damage gives 2.6 mana when direct, half of that when a shield takes it all,
  // and a quarter from a tick or a summon's swing.
  const Case cases[] = {{"direct hit", false, false, 10.0, 2.6},
                        {"tick", true, false, 10.0, 0.65},
                        {"summon's swing", false, true, 10.0, 0.65},
                        {"fully shielded", false, false, 10.0, 1.3}};
  for (const auto& c : cases) {
    SetUp();
    if (std::string(c.name) == "fully shielded") {
      engine._grant_shield(&target(), 50.0, engine.sides[1], "_start", "Щит", "#fff");
    }
    BattleUnit& striker = c.by_summon ? engine.add_summon(0, 100.0, 10.0) : attacker();
    HitOptions opts;
    opts.is_auto = c.by_summon;
    opts.is_dot = c.dot;
    opts.ignore_shield = c.dot;
    const double before = target().mana;
    // Damage over time passes no attacker; the side argument 0 still credits it.
    engine._deal_damage(c.dot ? nullptr : &striker, &target(), c.raw, 0, striker.source_key, "Удар", "#fff", opts);
    EXPECT_NEAR(target().mana - before, c.mana, 1e-9) << c.name;
  }
}

TEST_F(DamageTest, RevivalOnAKillingHit) {
  BattleSide& victim = engine.sides[1];
  victim.revive_available = true;
  victim.seal = SealId::thorns;
  target().base_thorns = 0.5;
  target().hp = 10.0;
  // Control, shield and pending pulse are put in place only so that the revival can be seen to
  // clear them.
  target().control_remaining = 1.0;
  engine._grant_shield(&target(), 5.0, victim, "_start", "Щит", "#fff", 0.0);
  victim.source_pulses.push_back({99.0, 10.0, "x", "x", "#fff"});
  const double attacker_hp = attacker().hp;
  HitOptions opts = basic_attack();
  opts.can_dodge = false;
  opts.can_crit = false;
  hit(50.0, opts);
  EXPECT_TRUE(target().alive);
  EXPECT_DOUBLE_EQ(target().hp, 0.3 * target().max_hp);
  EXPECT_DOUBLE_EQ(target().shield, 0.0);
  EXPECT_TRUE(target().shield_layers.empty());
  EXPECT_EQ(target().control_remaining, 0.0);
  EXPECT_FALSE(victim.last_hit.has_value());
  EXPECT_TRUE(victim.source_pulses.empty());
  EXPECT_FALSE(victim.revive_available);
  EXPECT_NEAR(target().mana, 2.6, 1e-9);
  // The thorns seal answers no killing hit; thorns still reflect it, the
  // shielded 5 at half: (50 − 2.5) × 0.5.
  EXPECT_EQ(victim.flags.seal_hits, 0);
  EXPECT_DOUBLE_EQ(attacker_hp - attacker().hp, 23.75);
  EXPECT_EQ(events_of(EventType::revive).size(), 1u);
  EXPECT_DOUBLE_EQ(victim.stats.find("_revive")->healing, 0.3 * target().max_hp);
  EXPECT_EQ(engine.moments().back().type, MomentType::revive);

  // The next killing hit is the last.
  target().base_thorns = 0.0;
  hit(1.0e6, opts);
  EXPECT_FALSE(target().alive);
  EXPECT_TRUE(engine.finished);
  EXPECT_EQ(engine.winner_side, 0);
}

TEST_F(DamageTest, ThornsSealAnswersTheFirstFiveSwings) {
  engine.sides[1].seal = SealId::thorns;
  const double before = attacker().hp;
  HitOptions opts = basic_attack();
  opts.can_dodge = false;
  opts.can_crit = false;
  for (int i = 0; i < 7; ++i) hit(10.0, opts);
  EXPECT_EQ(engine.sides[1].flags.seal_hits, 5);
  // Each answer costs the attacker 12, so five give 60 and the last two swings give nothing.
  EXPECT_DOUBLE_EQ(before - attacker().hp, 60.0);
  EXPECT_DOUBLE_EQ(engine.sides[1].seal_value, 60.0);
}

TEST_F(DamageTest, SealHitThatKillsASummonDoesNothingElse) {
  engine.sides[0].seal = SealId::banish;
  BattleUnit& spirit = engine.add_summon(1, 50.0, 5.0);
  const double mana = target().mana;
  engine._seal_hit(engine.sides[0], spirit, 100.0, true);
  EXPECT_FALSE(spirit.alive);
  EXPECT_EQ(target().mana, mana);
  EXPECT_TRUE(engine.sides[0].seal_triggered);
  // Records the 50 HP the summon really lost, not the 100 of the hit; the surplus does not pass to
  // the hero.
  EXPECT_DOUBLE_EQ(engine.sides[0].seal_value, 50.0);
  EXPECT_EQ(engine.moments().back().text(), "Изгнание · −50,0 HP духа");
  EXPECT_FALSE(engine.finished);
}

TEST_F(DamageTest, TacticsCounterDrawsOnceAndStrikesBack) {
  engine.sides[1].flags.tactics_counter = SideFlags::Counter{};
  int countered = 0;
  for (int i = 0; i < 60; ++i) {
    // Clears the control left by an earlier counter, so that any control found after the hit comes
    // from this one.
    attacker().control_remaining = 0.0;
    SeededRng peek = engine.rng;
    peek.randf();  // the critical roll
    const bool counter = peek.randf() < 0.2;
    const double attacker_hp = attacker().hp;
    hit(10.0, card_hit(), "_basic");
    // Equal states prove that the hit drew exactly the critical roll and the counter roll, and
    // that striking back drew nothing more.
    EXPECT_EQ(engine.rng.state(), peek.state()) << i;
    EXPECT_EQ(attacker().control_remaining > 0.0, counter) << i;
    EXPECT_EQ(attacker_hp - attacker().hp > 0.0, counter) << i;
    countered += counter ? 1 : 0;
  }
  EXPECT_GT(countered, 0);
  EXPECT_EQ(engine.sides[1].stats.find("_thorns")->name, "Синергия: Контрприём");
}

TEST_F(DamageTest, KillingBlowIsTheLastHitAndItsMoment) {
  target().hp = 0.4;
  HitOptions opts;
  hit(10.0, opts, "_basic");
  ASSERT_TRUE(engine.finished);
  EXPECT_EQ(engine.winner_side, 0);
  ASSERT_TRUE(engine.sides[1].last_hit.has_value());
  EXPECT_DOUBLE_EQ(engine.sides[1].last_hit->hp_loss, 0.4);
  const BattleMoment& finish = engine.moments().back();
  EXPECT_EQ(finish.type, MomentType::finish);
  EXPECT_EQ(finish.side, 0);
  // The loss of 0.4 is shown as 1, so a finishing blow never reads as −0 HP.
  EXPECT_EQ(finish.display_hp, 1);
  EXPECT_EQ(finish.text(), "Удар · последний удар, −1 HP");

  const auto damage = events_of(EventType::damage);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_LE(*damage[0].hp_after, 0.0);
  EXPECT_EQ(damage[0].side, 0);
  // What is recorded after the end still comes before it.
  BattleEvent late(EventType::chain_hit);
  engine._emit(late);
  ASSERT_GE(engine.events.size(), 2u);
  EXPECT_EQ(engine.events.back().t, EventType::end);
  EXPECT_EQ(engine.events[engine.events.size() - 2].t, EventType::chain_hit);
}

TEST_F(DamageTest, TargetChoiceDrawsOnlyWithEnemySummons) {
  // With no enemy summons there is nothing to choose, so no target roll comes before these two.
  const int64_t expected = state_after_draws(engine.rng, 2);  // dodge and critical rolls
  engine._perform_basic_attack(attacker());
  EXPECT_EQ(engine.rng.state(), expected);

  BattleUnit& spirit = engine.add_summon(1, 1.0e6, 1.0);
  int at_spirit = 0;
  for (int swing = 0; swing < 200; ++swing) {
    SeededRng peek = engine.rng;
    // The target roll comes first in the swing: below 0.7 it goes at the hero, otherwise at a
    // summon.
    const bool at_hero = peek.randf() < 0.7;
    if (!at_hero) {
      EXPECT_EQ(peek.randi_range(0, 0), 0);
    }
    engine.drain_events();
    engine._perform_basic_attack(attacker());
    const auto attacks = events_of(EventType::attack);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].target_uid, at_hero ? target().uid : spirit.uid) << swing;
    at_spirit += at_hero ? 0 : 1;
  }
  // About 30% of 200 swings, 60, should go at the spirit; the bounds leave a wide margin around
  // that.
  EXPECT_GT(at_spirit, 30);
  EXPECT_LT(at_spirit, 90);
}

TEST_F(DamageTest, DodgedSwingStillGivesManaAndCharge) {
  target().base_dodge = 0.65;
  engine.sides[0].rituals.push_back(0);  // a side with a ritual gathers charge
  for (int swing = 0; swing < 50; ++swing) {
    SeededRng peek = engine.rng;
    const bool dodged = peek.randf() < 0.65;
    const double mana = attacker().mana;
    const double charge = engine.sides[0].spell_charge;
    const double hp = target().hp;
    engine._perform_basic_attack(attacker());
    EXPECT_EQ(target().hp == hp, dodged);
    EXPECT_NEAR(attacker().mana, std::min(100.0, mana + 8.5), 1e-9);
    EXPECT_NEAR(engine.sides[0].spell_charge, std::min(100.0, charge + 12.0), 1e-9);
    // Emptied after each swing, or the 8.5 and 12 gained would soon run into the limit of 100 and
    // hide the gain.
    attacker().mana = 0.0;
    engine.sides[0].spell_charge = 0.0;
  }
}

}  // namespace
}  // namespace velkor
