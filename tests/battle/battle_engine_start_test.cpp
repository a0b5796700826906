// What a side starts a duel with, its periodic effects, the hero passives of
// landed hits and the relics that answer ultimates and summons.
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "battle/rich_seats.h"
#include "catalog/action_builder.h"

namespace velkor {
namespace {

// Checks battle set-up, periodic effects, hero passives and relic answers by configuring two seats
// and calling the engine's own steps directly, without playing whole duels. A test builds one or
// two Participants, passes them to configure, and then reads the summons, shields, timers and
// events that set-up produced. Tests of later behaviour usually call plain_heroes and hold_attacks
// first, so that stat bonuses and ordinary swings do not blur the expected numbers. Results are
// read from unit state, from the running tallies keyed by source, and from the event list, so
// changing a source key breaks tests even where the damage stays the same.
const std::vector<std::string> NO_SCHOOLS;

// Takes the first cards of a school in the order the database lists them. A school with fewer
// cards than asked gives a shorter build, so a test that counts on a synergy tier depends on the
// school being large enough.
std::vector<BuildEntry> cards_of(const std::string& school, int count) {
  std::vector<BuildEntry> build;
  for (const auto& id : GameDatabase::skills_for_school(school)) {
    if (static_cast<int>(build.size()) == count) break;
    build.push_back(owned(id, 2, 0));
  }
  return build;
}

// Returns the first layer with that key, or null when the unit has none. The pointer leads into
// the unit's own layer list, so use it before anything adds or removes layers.
const ShieldLayer* layer_of(const BattleUnit& unit, const std::string& key) {
  for (const auto& layer : unit.shield_layers) {
    if (layer.key == key) return &layer;
  }
  return nullptr;
}

TEST(StartTest, FamiliarByLevelAndPath) {
  struct Case {
    int64_t level;
    int64_t path;
    double hp;
    double attack;
  };
  // Level 1 has no familiar and level 2 brings one with 78 HP. Path 2 multiplies HP by 1.6 (115
  // becomes 184) and path 1 multiplies attack by 1.4 (16 becomes 22.4), but only once the level
  // reaches 5: the level 4 row already has path 2 and still shows the plain 115. Path 0 at level 6
  // keeps the plain numbers.
  const Case cases[] = {{1, 0, 0.0, 0.0},    {2, 0, 78.0, 11.0},   {4, 2, 115.0, 16.0},
                        {5, 2, 184.0, 16.0}, {5, 1, 115.0, 22.4}, {6, 0, 115.0, 16.0}};
  for (const auto& c : cases) {
    Participant left = seat(0, "volt", c.level);  // lightning and velkor branches: no summon bonus
    left.path = c.path;
    EngineProbe engine;
    engine.configure(left, seat(1, "slyva"), NO_SCHOOLS, 3);
    const std::vector<BattleUnit*> summons = engine.living_summons(0);
    if (c.hp == 0.0) {
      EXPECT_TRUE(summons.empty());
      continue;
    }
    ASSERT_EQ(summons.size(), 1u) << c.level;
    const BattleUnit& familiar = *summons[0];
    EXPECT_DOUBLE_EQ(familiar.max_hp, c.hp) << c.level << " " << c.path;
    // A tolerance is used because 22.4 is a product that floating point may not hit exactly.
    EXPECT_NEAR(familiar.base_attack, c.attack, 1e-12) << c.level << " " << c.path;
    EXPECT_EQ(familiar.source_key, "_familiar");
    EXPECT_EQ(familiar.name, GameDatabase::familiar("volt").name);
    EXPECT_DOUBLE_EQ(familiar.base_interval, 1.5);
    EXPECT_EQ(familiar.color, engine.hero(0).color);
    // The hero does not count among the summon slots, so the familiar, arriving first, gets slot
    // 1.
    EXPECT_EQ(familiar.slot, 1);
  }
}

TEST(StartTest, StartSummonsTakeSlotsInOrder) {
  Participant left = seat(0, "morwen", 3);
  // Six necro cards reach the tier that starts with two elite spirits; the two cards further down
  // give a single spirit under another synergy name. The relic clone comes last in the queue, so
  // it is the one dropped when four slots are taken.
  left.build = cards_of("necro", 6);
  left.relics = {"twin_soul"};
  EngineProbe engine;
  engine.configure(left, seat(1, "slyva"), NO_SCHOOLS, 3);
  const std::vector<BattleUnit*> summons = engine.living_summons(0);
  // Familiar, morwen's spirit, two elite spirits; the clone finds no slot.
  ASSERT_EQ(summons.size(), 4u);
  // Read back from the configured side because the necro build itself may change this modifier.
  // Expected HP is the base of 80 or 160 times this factor.
  const double summon_hp = 1.0 + engine.sides[0].mods.get(StatKey::summon_hp);
  EXPECT_EQ(summons[0]->source_key, "_familiar");
  EXPECT_EQ(summons[1]->source_key, "_hero_passive");
  EXPECT_DOUBLE_EQ(summons[1]->max_hp, 80.0 * summon_hp);
  EXPECT_EQ(summons[2]->source_key, "_synergy_necro");
  EXPECT_EQ(summons[2]->source_name, "Синергия: Живая стража");
  EXPECT_DOUBLE_EQ(summons[3]->max_hp, 160.0 * summon_hp);
  // Slots count from 1 while the vector counts from 0, so slot 1 is summons[0].
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(summons[static_cast<std::size_t>(slot - 1)]->slot, slot);

  // A level 1 hero has no familiar and ignis adds no spirit of its own, which leaves room for the
  // clone behind the single synergy spirit. Configuring the same engine again also replaces the
  // first duel's units.
  Participant twin = seat(0, "ignis", 1);
  twin.relics = {"twin_soul"};
  twin.build = cards_of("necro", 2);
  engine.configure(twin, seat(1, "slyva"), NO_SCHOOLS, 3);
  const std::vector<BattleUnit*> pair = engine.living_summons(0);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0]->source_name, "Синергия: Некромантия");
  // The clone scales from its hero's maximum HP and then takes the summon bonus: with 1000 HP and
  // no bonus it would have 180.
  const double clone_hp = 0.18 * engine.hero(0).max_hp * (1.0 + engine.sides[0].mods.get(StatKey::summon_hp));
  EXPECT_DOUBLE_EQ(pair[1]->max_hp, clone_hp);
  EXPECT_EQ(pair[1]->source_name, "Реликвия: Двойная душа");
  EXPECT_EQ(pair[1]->name, "Отражение • " + GameDatabase::familiar("ignis").name);
}

TEST(StartTest, StartShieldsAndThePendulum) {
  Participant left = seat(0, "ignis");
  left.build = {owned("fire_ember", 2, 0), owned("ice_shard", 2, 0), owned("light_bolt", 2, 0),
                owned("necro_siphon", 2, 0), owned("fire_blast", 2, 0)};
  left.relics = {"moon_mantle", "kaleidoscope", "lead_pendulum", "mirror_codex"};
  // A twin duel without relics, with the same build and the same remaining arguments, gives the
  // timers to compare against. Any other difference between the two set-ups would make the one
  // second of delay unreadable.
  EngineProbe plain;
  Participant bare = left;
  bare.relics = {};
  plain.configure(bare, seat(1, "slyva"), NO_SCHOOLS, 3);
  EngineProbe engine;
  engine.configure(left, seat(1, "slyva"), NO_SCHOOLS, 3);
  const BattleUnit& hero = engine.hero(0);
  const double max_hp = hero.max_hp;
  EXPECT_DOUBLE_EQ(layer_of(hero, "moon_mantle")->amount, 0.08 * max_hp);
  EXPECT_DOUBLE_EQ(layer_of(hero, "kaleidoscope")->amount, 0.12 * max_hp);
  EXPECT_DOUBLE_EQ(layer_of(hero, "_start")->amount, 0.2 * max_hp);  // the codex, merely owned
  EXPECT_NEAR(layer_of(hero, "lead_pendulum")->until, 6.0, 1e-12);
  // The three amounts above add up to 0.4 of maximum HP, so the other 0.3 has to come from the
  // remaining layers, the pendulum's among them. A new start shield for this hero or build would
  // change this total.
  EXPECT_DOUBLE_EQ(hero.shield, 0.7 * max_hp);
  // The mantle makes no relic event; kaleidoscope and pendulum do.
  std::vector<std::string> relics;
  for (const auto& event : engine.events_of(EventType::relic)) relics.push_back(event.id);
  EXPECT_EQ(relics, (std::vector<std::string>{"kaleidoscope", "lead_pendulum"}));
  const BattleSide& side = engine.sides[0];
  for (std::size_t i = 0; i < side.actives.size(); ++i) {
    // The pendulum pushes back timed cards by one second. Cards triggered by mana keep their
    // timer.
    const double delay = side.actives[i].mana_trigger ? 0.0 : 1.0;
    EXPECT_DOUBLE_EQ(side.active_timers[i], plain.sides[0].active_timers[i] + delay) << side.actives[i].id;
  }
}

// The tactical storm seed fires at set-up when the enemy already has three
// living units, else as soon as the enemy's second summon arrives.
TEST(StartTest, StormSeedAnswersTheEnemysSecondSummon) {
  // At level 1 the enemy has its hero and one spirit, two living units, so the relic waits. At
  // level 2 the familiar makes it three and the relic has already fired when configure returns.
  for (const int64_t enemy_level : {1, 2}) {
    Participant left = seat(0, "volt");
    left.relics = {"storm_seed"};
    left.tactical_relic = "storm_seed";
    Participant right = seat(1, "ignis", enemy_level);
    right.build = cards_of("necro", 2);  // one start spirit
    EngineProbe engine;
    engine.configure(left, right, NO_SCHOOLS, 3);
    EXPECT_EQ(engine.sides[0].relic_triggered, enemy_level == 2) << enemy_level;
    if (enemy_level == 2) continue;
    engine.hold_attacks();
    // The second enemy summon brings the count to three, and the answer comes inside this very
    // call, with no tick in between.
    engine._summon_units(engine.sides[1], 1, 500.0, 1.0, "", "_synergy_necro", "Дух");
    EXPECT_TRUE(engine.sides[0].relic_triggered);
    std::size_t storm_hits = 0;
    // The comparison adds 1 for a matching event and 0 otherwise. Three hits match the three
    // living enemies: hero, first spirit and the new one.
    for (const auto& event : engine.events_of(EventType::damage)) storm_hits += event.source_key == "_relic_storm";
    EXPECT_EQ(storm_hits, 3u);
  }
}

// A first move that is no owned timed card with a cooldown is cleared; one
// that already is the earliest card moves nothing.
TEST(StartTest, FirstMoveIsCheckedAtTheStart) {
  struct Case {
    std::string first_move;
    std::string kept;
  };
  const Case cases[] = {{"fire_blast", ""},        // a ritual
                        {"fire_cinder_step", ""},  // a passive
                        {"ice_shard", ""},         // not owned
                        {"fire_ember", "fire_ember"},
                        {"fire_meteor", "fire_meteor"}};
  for (const auto& c : cases) {
    Participant left = seat(0, "ignis");
    left.build = {owned("fire_ember", 2, 0), owned("fire_blast", 2, 0), owned("fire_cinder_step", 2, 0),
                  owned("fire_meteor", 2, 0)};
    left.first_move = c.first_move;
    EngineProbe engine;
    engine.configure(left, seat(1, "slyva"), NO_SCHOOLS, 11);
    const BattleSide& side = engine.sides[0];
    EXPECT_EQ(side.first_move, c.kept) << c.first_move;
    // The summary has to show the checked choice, not the one the player sent, and the opening
    // priority below must agree with it.
    EXPECT_EQ(engine.get_summary().sides[0].first_move, c.kept);
    EXPECT_EQ(side.opening_priority, c.kept);
    if (c.kept.empty()) continue;
    // The chosen card now holds the earliest timer of the timed cards.
    const double chosen = side.active_timers[static_cast<std::size_t>(side.active_index(c.kept))];
    for (std::size_t i = 0; i < side.actives.size(); ++i) {
      if (!side.actives[i].mana_trigger) {
        // Less or equal, because the chosen card is compared with itself too and a tie does not
        // break the rule.
        EXPECT_LE(chosen, side.active_timers[i]) << c.kept;
      }
    }
  }
}

// From round 10, with both builds at 27 stars or more and both opening in a
// burst, every strike from the third waits 1.05 s after the one before; with
// one burst only, the volley keeps four strikes free and spaces the rest.
TEST(StartTest, OpeningVolleyUnderFullPressure) {
  const std::vector<std::string> strikes = {"fire_ember", "ice_shard", "poison_dart", "shadow_dagger", "light_bolt",
                                            "storm_spark", "blood_cut", "velkor_bolt", "tactics_shield_bash"};
  for (const bool both : {true, false}) {
    Participant left = seat(0, "ignis");
    Participant right = seat(1, "slyva");
    // Nine cards at 3 stars make exactly 27, the lowest total that counts as full pressure.
    // Cutting the right build to two cards leaves it at 6 stars, which takes away its burst.
    for (const auto& id : strikes) left.build.push_back(owned(id, 3, 1));
    for (const auto& id : strikes) right.build.push_back(owned(id, 3, 2));
    if (!both) right.build.resize(2);
    EngineProbe engine;
    engine.configure(left, right, NO_SCHOOLS, 4, 10);
    const BattleSide& side = engine.sides[0];
    std::vector<double> timers;
    for (std::size_t i = 0; i < side.actives.size(); ++i) {
      if (BattleEngine::is_opening_strike(side.actives[i].actions)) timers.push_back(side.active_timers[i]);
    }
    ASSERT_EQ(timers.size(), 6u);  // the cards that also heal or shield are no strikes
    // Timers are stored in card order, not in firing order, so they must be sorted before
    // neighbouring gaps mean anything.
    std::sort(timers.begin(), timers.end());
    for (std::size_t i = 2; i < timers.size(); ++i) {
      // Index 2 is the third strike. With both sides bursting it already needs 1.05 s; with one
      // burst, indexes 2 and 3 may follow at once and the fifth strike, index 4, is the first to
      // need 0.45 s.
      const double gap = both ? 1.05 : (i >= 4 ? 0.45 : 0.0);
      EXPECT_GE(timers[i] - timers[i - 1], gap - 1e-9) << both << " strike " << i;
    }
  }
}

// ---- Periodic effects --------------------------------------------------------------

TEST(PeriodicTest, TierSixAndStormSeedPeriodics) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 3);
  BattleSide& side = engine.sides[0];
  side.flags.fire_inferno = true;
  side.flags.poison_cloud = true;
  side.flags.storm_seed = true;
  // Entries from set-up must go before the list is rebuilt from the hand-set flags; otherwise the
  // exact comparison below would see them as well.
  side.periodics.clear();
  engine._add_synergy_periodics(side);
  std::vector<std::pair<std::string, double>> seen;
  for (const auto& periodic : side.periodics) seen.emplace_back(periodic.id, periodic.timer);
  // Both order and first delay are fixed here. The first delay need not equal the later interval:
  // the inferno starts at 3 s and then repeats after 5 s.
  const std::vector<std::pair<std::string, double>> expected = {
      {"syn_fire_inferno", 3.0}, {"syn_poison_cloud", 4.5}, {"relic_storm_seed", 3.0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(side.periodics[0].label, "Синергия: Инферно");
  EXPECT_EQ(side.periodics[0].color, GameDatabase::school_color("fire"));
}

// The inferno strikes every enemy and burns them, on time, also while its
// hero is frozen.
TEST(PeriodicTest, InfernoFiresWhileItsHeroIsFrozen) {
  Participant left = seat(0, "ignis");
  left.build = cards_of("fire", 6);
  EngineProbe engine;
  engine.configure(left, seat(1, "slyva", 2), NO_SCHOOLS, 3);
  engine.plain_heroes();
  engine.hold_attacks();
  // A level 2 familiar has only 78 HP and would die to the inferno. With a million it lives to the
  // end, so its burn can be inspected.
  engine.get_unit(3)->max_hp = engine.get_unit(3)->hp = 1.0e6;  // the enemy familiar
  for (auto timer : engine.sides[0].active_timers) timer = 1.0e9;
  // The freeze must outlast the run: 170 ticks of 0.05 s are 8.5 s, well below 60.
  engine.hero(0).control_remaining = 60.0;
  engine.hero(0).control_type = "freeze";
  std::vector<double> casts;
  for (int tick = 0; tick < 170; ++tick) {
    engine._step(BattleEngine::TICK);
    // Events are drained on every tick so that a cast is collected once, with its own time.
    for (const auto& event : engine.drain_events()) {
      if (event.t == EventType::cast && event.synergy) casts.push_back(event.time);
    }
  }
  // Timers count down by repeated subtraction: 3 s and then 5 s each take one
  // tick more than their length.
  ASSERT_EQ(casts.size(), 2u);
  // Three seconds are 60 ticks, plus the extra one gives 61 × 0.05 = 3.05. The next 5 s take 101
  // ticks, ending at 8.10. A third cast would come after 13 s, outside the run.
  EXPECT_NEAR(casts[0], 3.05, 1e-9);
  EXPECT_NEAR(casts[1], 8.1, 1e-9);
  const BattleUnit& familiar = *engine.get_unit(3);
  EXPECT_TRUE(std::any_of(familiar.dots.begin(), familiar.dots.end(),
                          [](const UnitDot& dot) { return dot.source_key == "_syn_fire" && dot.dps == 10.0; }));
  EXPECT_GT(engine.sides[0].stats.find("_syn_fire")->damage, 0.0);
}

TEST(PeriodicTest, NovaFreezesAndTheStormStuns) {
  struct Case {
    std::string kind;
    std::string control;
    double duration;
    std::size_t chain_hits;
  };
  // The enemy is at level 2, so hero and familiar give two targets. The nova reports no chain
  // hits, while both storms report one for each target; the relic's storm does the same without a
  // stun.
  const Case cases[] = {{"ice_nova", "freeze", 1.0, 0}, {"lightning_storm", "stun", 0.4, 2}, {"storm_seed", "", 0.0, 2}};
  for (const auto& c : cases) {
    EngineProbe engine;
    engine.configure(seat(0, "ignis"), seat(1, "slyva", 2), NO_SCHOOLS, 3);
    engine.plain_heroes();
    PeriodicEffect periodic;
    periodic.kind = c.kind;
    periodic.source_key = "_syn_x";
    periodic.label = "Синергия: X";
    // Set-up leaves events of its own, and they would spoil the exact counts below.
    engine.events.clear();
    engine._fire_synergy_periodic(engine.sides[0], periodic);
    EXPECT_EQ(engine.hero(1).control_type, c.control) << c.kind;
    EXPECT_DOUBLE_EQ(engine.hero(1).control_remaining, c.duration) << c.kind;
    EXPECT_EQ(engine.events_of(EventType::chain_hit).size(), c.chain_hits) << c.kind;
    // The control is read from the unit itself, as these effects announce no debuff event.
    EXPECT_TRUE(engine.events_of(EventType::debuff).empty());
    EXPECT_EQ(engine.events_of(EventType::damage).size(), 2u);
  }
}

// ---- Hero passives of a landed hit ----------------------------------------------------

class PassiveTest : public ::testing::Test {
 protected:
  // Starts a fresh duel with held attacks. Mana is set last so that set-up cannot alter it: 0
  // shows what the hero gains, and the enemy's 50 leaves enough to drain. Anything a test wants to
  // change must be changed after this call.
  void fit(const std::string& hero_id, int64_t level) {
    engine.configure(seat(0, hero_id, level), seat(1, "slyva"), NO_SCHOOLS, 3);
    engine.plain_heroes();
    engine.hold_attacks();
    engine.hero(0).mana = 0.0;
    engine.hero(1).mana = 50.0;
  }
  // Lands `hits` hits on the enemy hero through the passive.
  void land(int hits) {
    // Calls the passive's hit handler directly, with no swing behind it, so the damage tallied is
    // the passive's own and not that of an attack.
    for (int i = 0; i < hits; ++i) engine._hero_hit(engine.sides[0], engine.hero(1));
  }
  // A source has no tally until something is recorded for it, so a missing entry reads as zero.
  double passive_damage() {
    const RunningTally* tally = engine.sides[0].stats.find("_hero_passive");
    return tally != nullptr ? tally->damage : 0.0;
  }
  // Shared by all duels within one test, so a loop over fit also checks that configure clears hit
  // counts, shields and tallies from the duel before.
  EngineProbe engine;
};

TEST_F(PassiveTest, EveryNthHitByHero) {
  struct Case {
    std::string hero;
    int64_t level;
    int hits_before;  // hits that do nothing yet
    double damage;    // dealt by the passive on the next hit
    double shield;    // gained by the hero on the next hit
    double mana;      // gained by the hero
  };
  // Solan shows how a row reads: two hits do nothing and the third gives a 29 shield, with 20
  // damage added at level 3. Saira and lyra need level 3 for their mana; at level 1 saira's fourth
  // hit changes none of the checked values.
  const Case cases[] = {
      {"ragnar", 1, 1, 12.0, 0.0, 0.0},  {"solan", 1, 2, 0.0, 29.0, 0.0}, {"solan", 3, 2, 20.0, 29.0, 0.0},
      {"vesna", 1, 1, 18.0, 0.0, 0.0},   {"vesna", 3, 1, 30.0, 0.0, 0.0}, {"iskra", 1, 1, 0.0, 18.0, 0.0},
      {"iskra", 3, 1, 0.0, 30.0, 0.0},   {"nyxar", 3, 2, 0.0, 0.0, 6.0},  {"saira", 3, 3, 0.0, 0.0, 4.0},
      {"saira", 1, 3, 0.0, 0.0, 0.0},    {"lyra", 3, 2, 0.0, 0.0, 8.0},   {"selene", 1, 2, 0.0, 30.0, 0.0},
  };
  for (const auto& c : cases) {
    fit(c.hero, c.level);
    // selene's shield needs a companion: with the hero alone she calls a spirit.
    if (c.hero == "selene") engine._summon_units(engine.sides[0], 1, 50.0, 1.0, "", "_synergy_necro", "Дух");
    land(c.hits_before);
    EXPECT_EQ(passive_damage(), 0.0) << c.hero;
    EXPECT_EQ(engine.hero(0).shield, 0.0) << c.hero;
    land(1);
    EXPECT_DOUBLE_EQ(passive_damage(), c.damage) << c.hero << c.level;
    EXPECT_DOUBLE_EQ(engine.hero(0).shield, c.shield) << c.hero << c.level;
    EXPECT_DOUBLE_EQ(engine.hero(0).mana, c.mana) << c.hero << c.level;
    // Firing spends the count, so the next cycle starts again from zero.
    EXPECT_EQ(engine.hero(0).talent_count, 0) << c.hero;
  }
}

TEST_F(PassiveTest, RagnarStrikesHarderWhenWounded) {
  fit("ragnar", 3);
  engine.hero(0).hp = 0.25 * engine.hero(0).max_hp;
  land(2);
  // At a quarter of maximum HP the missing share is 0.75, giving 12 + 18 = 30. Healing 18 first
  // would shrink that share and lower the damage.
  EXPECT_DOUBLE_EQ(passive_damage(), 12.0 + 24.0 * 0.75);  // the missing share before the heal
  EXPECT_DOUBLE_EQ(engine.sides[0].stats.find("_hero_passive")->healing, 18.0);
}

TEST_F(PassiveTest, IskraBurnsOnlyUnderAShield) {
  fit("iskra", 1);
  // The second hit grants the first shield but does not burn, because the shield is looked for
  // before the new one is added. The fourth hit finds it standing and burns.
  land(2);
  EXPECT_TRUE(engine.hero(1).dots.empty());
  land(2);
  ASSERT_EQ(engine.hero(1).dots.size(), 1u);
  EXPECT_DOUBLE_EQ(engine.hero(1).dots[0].dps, 8.0);
}

TEST_F(PassiveTest, SeleneCallsASpiritWhenAlone) {
  fit("selene", 3);
  // At level 3 the hero starts with a familiar, which would count as company and lead to the
  // shield instead of the spirit.
  engine.kill(*engine.living_summons(0).at(0));  // the familiar
  land(3);
  const std::vector<BattleUnit*> summons = engine.living_summons(0);
  ASSERT_EQ(summons.size(), 1u);
  EXPECT_DOUBLE_EQ(summons[0]->max_hp, 60.0);
  EXPECT_EQ(summons[0]->color, engine.hero(0).color);
  EXPECT_DOUBLE_EQ(engine.hero(0).mana, 6.0);
}

TEST_F(PassiveTest, NyxarDelaysAndSairaDrains) {
  fit("nyxar", 3);
  land(3);
  // The enemy's timer was parked at 1.0e9 by hold_attacks, so the delay shows as 0.38 on top. Six
  // mana also moves from enemy to hero: 50 falls to 44.
  EXPECT_DOUBLE_EQ(engine.hero(1).attack_timer, 1.0e9 + 0.38);
  EXPECT_DOUBLE_EQ(engine.hero(1).mana, 44.0);
  fit("saira", 3);
  // With less mana than a full drain, the enemy stops at 0 and the hero gains half of what was
  // really taken: 5 gives 2.5.
  engine.hero(1).mana = 5.0;
  land(4);
  EXPECT_DOUBLE_EQ(engine.hero(1).mana, 0.0);
  EXPECT_DOUBLE_EQ(engine.hero(0).mana, 2.5);
}

TEST_F(PassiveTest, LyraMarksTheNextCast) {
  fit("lyra", 1);
  land(3);
  // Level 1 only marks the next cast; the 8 mana belongs to level 3.
  EXPECT_TRUE(engine.sides[0].flags.lyra_ready);
  EXPECT_DOUBLE_EQ(engine.hero(0).mana, 0.0);
}

TEST_F(PassiveTest, NimaPoisonsEveryFourthHit) {
  fit("nima", 1);
  land(4);
  ASSERT_EQ(engine.hero(1).dots.size(), 1u);
  EXPECT_EQ(engine.hero(1).dots[0].type, DotKind::poison);
  EXPECT_EQ(engine.hero(1).dots[0].source_key, "_hero_passive");
}

// A passive's damage over time is credited to the passive of the hero of
// that duel, also when the same engine's earlier duel had another hero.
TEST_F(PassiveTest, PassiveDotsNameTheirDuelsPassive) {
  const struct {
    const char* hero;
    // Four hits suit both heroes: iskra burns on her second shield and nima poisons on the fourth
    // hit. Returning to iskra at the end catches a name or colour left over from either earlier
    // duel.
    int hits;
  } duels[] = {{"iskra", 4}, {"nima", 4}, {"iskra", 4}};
  for (const auto& duel : duels) {
    fit(duel.hero, 1);
    land(duel.hits);
    ASSERT_EQ(engine.hero(1).dots.size(), 1u) << duel.hero;
    const UnitDot& dot = engine.hero(1).dots[0];
    EXPECT_EQ(dot.source_key, "_hero_passive") << duel.hero;
    EXPECT_EQ(dot.source_name, engine.sides[0].hero.passive.name) << duel.hero;
    EXPECT_EQ(dot.color, engine.hero(0).color) << duel.hero;
  }
}

// bran's count grows with every enemy swing at his side; his landed hit spends it.
TEST_F(PassiveTest, BranAnswersThreeEnemySwings) {
  for (const int64_t level : {1, 3}) {
    fit("bran", level);
    land(1);
    EXPECT_EQ(passive_damage(), 0.0);
    // Five swings show the cap: the count stops at 3. The first landed hit, made with no swings
    // counted, dealt nothing.
    for (int swing = 0; swing < 5; ++swing) engine._perform_basic_attack(engine.hero(1));
    EXPECT_EQ(engine.hero(0).talent_count, 3);
    land(1);
    EXPECT_DOUBLE_EQ(passive_damage(), 24.0);
    // With 1000 maximum HP the shield is 20 below level 3 and 40 from level 3 on, while the damage
    // stays at 24.
    EXPECT_DOUBLE_EQ(engine.hero(0).shield, (level >= 3 ? 0.04 : 0.02) * engine.hero(0).max_hp);
    EXPECT_EQ(engine.hero(0).talent_count, 0);
  }
}

// ---- Relics around ultimates and summons ---------------------------------------------

TEST(UltimateRelicsTest, AnswersToTheFirstUltimate) {
  Participant left = seat(0, "ignis", 2);
  left.relics = {"soul_lamp", "velkor_battery"};
  left.tactical_relic = "velkor_battery";
  Participant right = seat(1, "slyva", 2);
  right.relics = {"mirror_codex", "moon_mirror", "twin_soul"};
  right.tactical_relic = "twin_soul";
  EngineProbe engine;
  engine.configure(left, right, NO_SCHOOLS, 3);
  engine.plain_heroes();
  engine.hold_attacks();
  BattleUnit& hero = engine.hero(0);
  // The hero is wounded so that the lamp's whole 14% fits under the maximum and the tally shows it
  // uncut.
  hero.hp = 1000.0;
  engine._apply_dot_action(engine.sides[1], &hero, act("status").status("poison").dps(5).duration(9), "p", "Яд",
                           "#0f0", 1.0);
  hero.catalyst_until = 50.0;
  engine._cast_hero_ult(engine.sides[0]);
  // The lamp cleanses and heals every own unit, the hero first.
  EXPECT_TRUE(hero.dots.empty());
  EXPECT_FALSE(hero.catalyst_until.has_value());
  // The familiar at full HP takes nothing.
  EXPECT_DOUBLE_EQ(engine.sides[0].stats.find("soul_lamp")->healing, 0.14 * hero.max_hp);
  // The battery answers the own ultimate; the enemy's mirror and twin soul the enemy's.
  EXPECT_DOUBLE_EQ(hero.mana, 55.0);
  EXPECT_NE(layer_of(engine.hero(1), "moon_mirror"), nullptr);
  EXPECT_EQ(engine.sides[1].relic_triggered, true);
  // The meteor felled the enemy familiar; the clone came after it.
  const std::vector<BattleUnit*> enemy_summons = engine.living_summons(1);
  ASSERT_EQ(enemy_summons.size(), 1u);
  EXPECT_EQ(enemy_summons[0]->source_key, "_twin_soul");
  EXPECT_EQ(enemy_summons[0]->source_name, "Двойная душа");
  // This clone takes a larger share than the one made at the start, 0.225 against 0.18 of maximum
  // HP, and has its own source key and name.
  EXPECT_DOUBLE_EQ(enemy_summons[0]->max_hp, 0.225 * engine.hero(1).max_hp);
  EXPECT_DOUBLE_EQ(enemy_summons[0]->base_attack, 0.35 * engine.hero(1).base_attack);
  EXPECT_TRUE(engine.sides[1].flags.enemy_ult);
  // The enemy owns the mirror codex here, but its tactical relic is the twin soul, so the codex
  // does not answer the ultimate.
  EXPECT_FALSE(engine.sides[0].codex_target.has_value());
  EXPECT_EQ(engine.moments().front().type, MomentType::shield);  // slyva's start shield came first
  const auto ults = engine.events_of(EventType::ult);
  ASSERT_EQ(ults.size(), 1u);
  EXPECT_EQ(ults[0].target_uid, engine.hero(1).uid);
  // A second ultimate meets none of them again.
  engine._cast_hero_ult(engine.sides[0]);
  // A second clone would raise this to 2, since slots are still free.
  EXPECT_EQ(engine.living_summons(1).size(), 1u);
  EXPECT_EQ(engine.sides[0].ult_casts, 2);
}

TEST(UltimateRelicsTest, MirrorCodexShieldsBeforeTheUltimate) {
  Participant right = seat(1, "slyva");
  right.relics = {"mirror_codex"};
  right.tactical_relic = "mirror_codex";
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), right, NO_SCHOOLS, 3);
  engine.plain_heroes();
  engine._cast_hero_ult(engine.sides[0]);
  // The codex shield of 26% for 3 s takes the ultimate's blow first.
  const RunningTally* codex = engine.sides[1].stats.find("mirror_codex");
  ASSERT_NE(codex, nullptr);
  EXPECT_DOUBLE_EQ(codex->shield_granted, 0.26 * engine.hero(1).max_hp);
  // Some absorption proves the order: a shield granted after the blow would have taken nothing
  // from it.
  EXPECT_GT(codex->shield_absorbed, 0.0);
}

TEST(SummonRelicsTest, GriffinHatchesFromFourSecondsWhenASlotIsFree) {
  Participant left = seat(0, "ignis");
  left.relics = {"griffin_egg"};
  EngineProbe engine;
  engine.configure(left, seat(1, "slyva"), NO_SCHOOLS, 3);
  engine.plain_heroes();
  // Four sturdy spirits fill all slots of a level 1 hero, who has no familiar, and hold them past
  // the hatching time.
  engine._summon_units(engine.sides[0], 4, 5000.0, 1.0, "", "_synergy_necro", "Дух");
  engine.hold_attacks();
  // One hundred ticks are 5 s, beyond the 4 s from which the egg may hatch. A full row must
  // postpone the hatching, not use it up.
  for (int tick = 0; tick < 100; ++tick) engine._step(BattleEngine::TICK);
  EXPECT_FALSE(engine.sides[0].flags.fired("griffin_egg"));  // no slot
  // Index 2 is the spirit in slot 3, so the griffin has to appear there on the next step.
  engine.kill(*engine.living_summons(0)[2]);
  engine._step(BattleEngine::TICK);
  // New units are appended, so the griffin is the last one. The reference must not be kept across
  // a later summon.
  const BattleUnit& griffin = *engine.units.back();
  EXPECT_EQ(griffin.source_key, "griffin_egg");
  EXPECT_EQ(griffin.name, "Грифон");
  EXPECT_EQ(griffin.slot, 3);
  EXPECT_EQ(griffin.familiar, "aurea");
  EXPECT_DOUBLE_EQ(griffin.base_interval, 1.25);
  std::string text;
  for (const auto& moment : engine.moments()) {
    if (moment.source_key == "griffin_egg") text = moment.text();
  }
  EXPECT_EQ(text, "Игрок 0 · Яйцо грифона · вылупился грифон");
}

TEST(UltimateRelicsTest, TwinSoulNeedsAFreeSlotAtTheFirstUltimate) {
  Participant right = seat(1, "slyva");
  right.relics = {"twin_soul"};
  right.tactical_relic = "twin_soul";
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), right, NO_SCHOOLS, 3);
  engine.plain_heroes();
  // The million HP keeps all four spirits alive through the ultimate, so no slot opens while the
  // relic is deciding.
  engine._summon_units(engine.sides[1], 4, 1.0e6, 1.0, "", "_synergy_necro", "Дух");
  engine._cast_hero_ult(engine.sides[0]);
  EXPECT_FALSE(engine.sides[1].relic_triggered);
  EXPECT_TRUE(engine.sides[1].flags.enemy_ult);
  // A slot is free now, but the enemy's first ultimate has already been noted in enemy_ult, so the
  // clone stays away and three spirits remain.
  engine.kill(*engine.living_summons(1)[0]);
  engine._cast_hero_ult(engine.sides[0]);  // later ultimates do not count
  EXPECT_FALSE(engine.sides[1].relic_triggered);
  EXPECT_EQ(engine.living_summons(1).size(), 3u);
}

TEST(RelicRulesTest, SealPairRenewsOneShieldAtEveryRecipeFiring) {
  EngineProbe engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 3);
  engine.plain_heroes();
  BattleSide& side = engine.sides[0];
  side.recipe = "crimson";
  // The relic is given after configure, so only its answer to a recipe is tested and nothing it
  // might do at the start.
  side.relics = {"seal_pair"};
  for (int firing = 0; firing < 3; ++firing) {
    // Clears the wait between firings; without this the second _proc at the same moment would be
    // refused.
    side.recipe_ready = 0.0;
    ASSERT_TRUE(engine._proc(side, "crimson"));
  }
  const auto layers = std::count_if(engine.hero(0).shield_layers.begin(), engine.hero(0).shield_layers.end(),
                                    [](const ShieldLayer& layer) { return layer.key == "seal_pair"; });
  // The shield layer is replaced by key while the mana adds up across the three firings, so a
  // stacked layer would show here as a count above 1.
  EXPECT_EQ(layers, 1);
  EXPECT_DOUBLE_EQ(engine.hero(0).mana, 60.0);
  EXPECT_EQ(side.recipe_triggers, 3);
}

TEST(RelicRulesTest, HunterBootsHealAtTheSixthAndTwelfthHit) {
  EngineProbe engine;
  Participant left = seat(0, "ignis");
  left.relics = {"hunter_boots"};
  engine.configure(left, seat(1, "slyva"), NO_SCHOOLS, 3);
  engine.plain_heroes();
  // Below full health a heal is visible as a rise in HP; at the maximum it would leave no trace.
  engine.hero(0).hp = 1000.0;
  std::vector<int> heals;
  // Eighteen hits reach a third multiple of six, which shows that the heals end after the second
  // one.
  for (int hit = 1; hit <= 18; ++hit) {
    const double before = engine.hero(0).hp;
    engine._hunter_step(engine.sides[0]);
    if (engine.hero(0).hp > before) heals.push_back(hit);
  }
  EXPECT_EQ(heals, (std::vector<int>{6, 12}));
}

// ---- Reaction chains -----------------------------------------------------------------

// Thorns answer a counter that answers thorns, as long as the counter's draw
// allows: the chain may run deep.
TEST(ReactionTest, ThornsAndCountersAnswerEachOther) {
  EngineProbe engine;
  engine.configure(seat(0, "rune"), seat(1, "rune"), NO_SCHOOLS, 3);
  engine.plain_heroes(1.0e9);
  engine.hold_attacks();
  // Both sides need thorns and a counter, because the two heroes swap the roles of striker and
  // struck along the chain.
  for (int side = 0; side < 2; ++side) {
    engine.sides[static_cast<std::size_t>(side)].flags.tactics_counter = SideFlags::Counter{0.97, 20.0, 0.1};
    engine.hero(side).base_thorns = 0.5;
  }
  HitOptions opts;
  opts.is_auto = true;
  // The opening blow has to allow reactions, or nothing would answer it.
  opts.allow_reactions = true;
  engine._deal_damage(&engine.hero(0), &engine.hero(1), 100.0, 0, "_basic", "Автоатаки", "#fff", opts);
  std::size_t answers = 0;
  // Only thorns are counted, not the counters between them, so more than 20 answers stand for a
  // considerably longer chain.
  for (const auto& event : engine.events_of(EventType::damage)) answers += event.source_key == "_thorns";
  EXPECT_GT(answers, 20u);
  // The chain has to end by a failed draw, with both heroes still alive, and not by the duel being
  // decided.
  EXPECT_FALSE(engine.finished);
}

}  // namespace
}  // namespace velkor
