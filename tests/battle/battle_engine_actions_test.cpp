// Card actions: their targets, effects, bonuses, chains, summons and seals.
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "catalog/action_builder.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

// Feeds single action records to the engine's inner steps and checks what they leave behind in HP,
// shields, timers, buffs, summons and the event log. The fixture builds a fixed duel with quiet
// heroes, then most tests push an action straight into the apply step, with one shared card as its
// source. Nothing here advances the clock, so a change in state comes from the call just made and
// not from a swing or a tick. Tests that need another level, seal, relic or build configure the
// same engine again before acting, and references into the sides are taken after that.
const std::vector<std::string> NO_SCHOOLS;

// Side 0 acts on side 1, which has two summons; everything plain.
class ActionsTest : public ::testing::Test {
 protected:
  // Also called by hand inside a test, to start each table row from a fresh duel.
  void SetUp() override { fit(seat(0, "ignis"), seat(1, "slyva")); }
  // Can be called again in the middle of a test: it configures the same engine anew with the same
  // seed. The plain and hold steps follow configure because they act on the heroes that it seats.
  void fit(const Participant& left, const Participant& right) {
    engine.configure(left, right, NO_SCHOOLS, 7);
    engine.plain_heroes();
    engine.hold_attacks();
    entry.id = "fire_ember";
    entry.name = "Тлеющий уголёк";
    entry.source_key = entry.id;
    entry.source_name = entry.name;
    entry.type = "active";
    entry.star_mult = 1.0;
    entry.color = "#ff0000";
  }
  BattleSide& own() { return engine.sides[0]; }
  BattleSide& enemy_side() { return engine.sides[1]; }
  BattleUnit& caster() { return engine.hero(0); }
  BattleUnit& enemy() { return engine.hero(1); }
  // Two enemy summons with plenty of HP; answers their uids.
  std::vector<int> enemy_summons(int count = 2, double hp = 5000.0) {
    // With the default 5000 HP the small hits in these tests leave the summons alive, so target
    // lists stay stable from case to case.
    engine._summon_units(enemy_side(), count, hp, 1.0, "", "_synergy_necro", "Дух");
    std::vector<int> uids;
    // The uids come in the order the summons were made; tests lean on this when they call index 0
    // the first one.
    for (BattleUnit* unit : engine.living_summons(1)) uids.push_back(unit->uid);
    // The hold made in fit came before these units existed, so it is repeated to keep them from
    // swinging.
    engine.hold_attacks();
    return uids;
  }
  // Skips the card-level step, so the card's own action list plays no part. The context is the
  // unit that "hit" and "attacker" refer to; null stands for a card cast on its timer.
  void apply(const ActionRecord& action, double mult = 1.0, BattleUnit* context = nullptr, bool is_skill = true) {
    engine._apply_action(own(), caster(), action, entry, entry.source_key, entry.source_name, entry.color, mult,
                         is_skill, context);
  }
  // Positive when HP fell, so before must be read ahead of the action.
  double lost(const BattleUnit& unit, double before) const { return before - unit.hp; }

  EngineProbe engine;
  BattleCard entry;
};

TEST_F(ActionsTest, EnemyTargetsByWord) {
  const std::vector<int> summons = enemy_summons();
  BattleUnit* first_summon = engine.get_unit(summons[0]);
  const int hero = enemy().uid;
  struct Case {
    std::string word;
    BattleUnit* context;
    bool prefer_hero;
    std::vector<int> uids;
  };
  // The fallbacks differ by word: without a context "hit" finds nobody, while "attacker" and an
  // unknown word fall back to the enemy hero. "second_enemy" is the first summon, and the hero
  // stays first in "all_enemies" with either value of prefer_hero.
  const std::vector<Case> cases = {
      {"hit", nullptr, false, {}},
      {"hit", first_summon, false, {summons[0]}},
      {"attacker", nullptr, false, {hero}},
      {"attacker", first_summon, false, {summons[0]}},
      {"second_enemy", nullptr, false, {summons[0]}},
      {"enemy_summons", nullptr, false, summons},
      {"all_enemies", nullptr, false, {hero, summons[0], summons[1]}},
      {"all_enemies", nullptr, true, {hero, summons[0], summons[1]}},
      {"self", nullptr, false, {caster().uid}},
      {"all_allies", nullptr, false, {caster().uid}},
      {"enemy", nullptr, false, {hero}},
      {"nonsense", nullptr, false, {hero}},
  };
  // One list serves all cases, so the resolver has to empty it before filling it; leftovers would
  // break the exact comparison below.
  BattleEngine::UnitList found;
  for (const auto& c : cases) {
    engine._resolve_targets(own(), c.word, c.context, c.prefer_hero, found);
    std::vector<int> uids;
    for (const BattleUnit* unit : found) uids.push_back(unit->uid);
    EXPECT_EQ(uids, c.uids) << c.word;
  }
  // With the summons gone "second_enemy" finds nothing; a dead context is no target.
  for (int uid : summons) engine.kill(*engine.get_unit(uid));
  // The list still holds the hero from the "nonsense" case, so finding it empty also shows that it
  // was cleared.
  engine._resolve_targets(own(), "second_enemy", nullptr, false, found);
  EXPECT_TRUE(found.empty());
  // The pointer is still good after the kill because fallen units stay in the engine. The dead
  // summon is passed over and "attacker" falls back to the hero.
  engine._resolve_targets(own(), "attacker", first_summon, false, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->uid, hero);
}

TEST_F(ActionsTest, SupportTargetsByWord) {
  engine._summon_units(own(), 2, 100.0, 1.0, "", "_synergy_necro", "Дух");
  const std::vector<BattleUnit*> mine = engine.living_summons(0);
  struct Case {
    std::string word;
    BattleUnit* context;
    std::vector<int> uids;
  };
  // Support words fall back to the caster where enemy words fall back to the enemy hero:
  // "attacker" without a context is the caster here. An empty word also means the caster.
  const std::vector<Case> cases = {
      {"self", nullptr, {caster().uid}},
      {"", nullptr, {caster().uid}},
      {"all_allies", nullptr, {caster().uid, mine[0]->uid, mine[1]->uid}},
      {"enemy", nullptr, {enemy().uid}},
      {"attacker", &enemy(), {enemy().uid}},
      {"attacker", nullptr, {caster().uid}},
  };
  BattleEngine::UnitList found;
  for (const auto& c : cases) {
    engine._resolve_support_targets(own(), c.word, c.context, found);
    std::vector<int> uids;
    for (const BattleUnit* unit : found) uids.push_back(unit->uid);
    EXPECT_EQ(uids, c.uids) << c.word;
  }
}

// An "all_enemies" action strikes the hero, then the summons in the order
// they were made; with the hero dead and no summon it strikes nothing.
TEST_F(ActionsTest, AreaActionStrikesInUnitOrder) {
  const std::vector<int> summons = enemy_summons();
  apply(act("damage").amount(10).to("all_enemies"));
  std::vector<int> struck;
  for (const auto& event : engine.events_of(EventType::damage)) struck.push_back(event.uid);
  EXPECT_EQ(struck, (std::vector<int>{enemy().uid, summons[0], summons[1]}));
}

// An action for all enemies, or all enemy summons, strikes every living one
// of them as the resolver lists them, also when one or none is left: none
// alive aims "all_enemies" at the enemy hero, which is skipped when dead.
TEST_F(ActionsTest, AreaActionsWithOneOrNoTargetLeft) {
  struct Case {
    int summons;       // made on the enemy side
    int dead_summons;  // of them, the first ones fallen
    bool hero_alive;
    std::string word;
    std::vector<std::string> struck;  // "hero", "s0", "s1"
  };
  const std::vector<Case> cases = {
      {0, 0, true, "all_enemies", {"hero"}},
      {0, 0, true, "enemy_summons", {}},
      {1, 0, true, "all_enemies", {"hero", "s0"}},
      {1, 0, true, "enemy_summons", {"s0"}},
      {1, 0, false, "all_enemies", {"s0"}},
      {1, 0, false, "enemy_summons", {"s0"}},
      {2, 1, true, "enemy_summons", {"s1"}},
      {2, 1, false, "all_enemies", {"s1"}},
      {2, 2, true, "all_enemies", {"hero"}},
      {2, 2, true, "enemy_summons", {}},
      {1, 1, false, "all_enemies", {}},
      {2, 0, true, "enemy_summons", {"s0", "s1"}},
  };
  for (const Case& c : cases) {
    // Rebuilds the duel so that units marked dead for one row do not carry over into the next.
    SetUp();
    const std::vector<int> summons = c.summons > 0 ? enemy_summons(c.summons) : std::vector<int>{};
    // Fallen without ending the duel: only the choice of targets is looked at.
    for (int i = 0; i < c.dead_summons; ++i) engine.get_unit(summons[static_cast<std::size_t>(i)])->alive = false;
    enemy().alive = c.hero_alive;
    const auto name_of = [&](int uid) {
      if (uid == enemy().uid) return std::string("hero");
      for (std::size_t i = 0; i < summons.size(); ++i) {
        if (summons[i] == uid) return "s" + std::to_string(i);
      }
      return std::string("other");
    };
    // The resolver's list of living targets, and what the action struck.
    BattleEngine::UnitList listed;
    // Resolved before the action runs, so the list shows the same state the action will see.
    engine._resolve_targets(own(), c.word, nullptr, false, listed);
    std::vector<std::string> living;
    for (const BattleUnit* unit : listed) {
      // The resolver may still name a dead hero, as when "all_enemies" has nobody left; the filter
      // drops it, as the action itself does.
      if (unit != nullptr && unit->alive) living.push_back(name_of(unit->uid));
    }
    // Marks where the log stands, so that just the events of this action are compared below.
    const std::size_t seen = engine.events_of(EventType::damage).size();
    apply(act("damage").amount(10).to(c.word));
    std::vector<std::string> struck;
    const std::vector<BattleEvent> hits = engine.events_of(EventType::damage);
    for (std::size_t i = seen; i < hits.size(); ++i) struck.push_back(name_of(hits[i].uid));
    const std::string label = c.word + " with " + std::to_string(c.summons) + " summons, " +
                              std::to_string(c.dead_summons) + " fallen, hero " + (c.hero_alive ? "up" : "down");
    EXPECT_EQ(struck, c.struck) << label;
    // Both lists are held to the same expectation, which ties the units the action strikes to the
    // resolver's choice and order.
    EXPECT_EQ(living, c.struck) << label;
  }
}

TEST_F(ActionsTest, TimedCardWithHitWordDoesNothing) {
  const double before = enemy().hp;
  apply(act("damage").amount(50).to("hit"));
  EXPECT_EQ(enemy().hp, before);
  apply(act("damage").amount(50).to("attacker"));
  // The earlier reading of HP still serves, since the "hit" action took nothing; "attacker"
  // without a context then lands its 50 on the hero.
  EXPECT_DOUBLE_EQ(lost(enemy(), before), 50.0);
}

TEST_F(ActionsTest, DamageBonuses) {
  const std::vector<int> summons = enemy_summons();
  BattleUnit& summon = *engine.get_unit(summons[0]);
  struct Case {
    ActionRecord action;
    bool on_summon;
    double mult;
    double expected;
  };
  // The multiplier scales the base and the creature bonus but not the summon bonus: 20 x 2 + 40 +
  // 30 x 2 = 140 on a summon, and just 20 x 2 = 40 on the hero. The last three rows leave their
  // condition unmet, so the bonus stays out.
  const Case cases[] = {
      {act("damage").amount(20).summon_bonus(40).creature_bonus(30), true, 2.0, 40.0 + 40.0 + 60.0},
      {act("damage").amount(20).summon_bonus(40).creature_bonus(30), false, 2.0, 40.0},
      {act("damage").amount(20).companion_bonus(10), false, 1.0, 20.0},
      {act("damage").amount(20).burn_bonus(10), false, 1.5, 30.0},
      {act("execute").amount(100).bonus(60).threshold(0.35), false, 1.0, 100.0},
  };
  for (const auto& c : cases) {
    BattleUnit& target = c.on_summon ? summon : enemy();
    const double before = target.hp;
    ActionRecord action = c.action;
    action.target = c.on_summon ? "second_enemy" : "enemy";
    apply(action, c.mult);
    EXPECT_DOUBLE_EQ(lost(target, before), c.expected) << c.expected;
  }
  // A second living unit on the caster's side, a burning or weakened target.
  engine._summon_units(own(), 1, 100.0, 1.0, "", "_synergy_necro", "Дух");
  engine.hold_attacks();
  engine._apply_dot_action(own(), &enemy(), act("status").status("burn").dps(1).duration(9), "b", "О", "#f00", 1.0);
  // Puts the hero at 30% HP, under the execute threshold of 0.35. The plain damage rows before it
  // lower HP further, which keeps the condition true.
  enemy().hp = 0.3 * enemy().max_hp;
  // The same three actions with their conditions met: 20 + 10 = 30 with a companion, (20 + 10) x
  // 1.5 = 45 on a burning target, so the burn bonus is scaled too, and 100 + 60 = 160 for the
  // execute.
  const Case boosted[] = {
      {act("damage").amount(20).companion_bonus(10).to("enemy"), false, 1.0, 30.0},
      {act("damage").amount(20).burn_bonus(10).to("enemy"), false, 1.5, 45.0},
      {act("execute").amount(100).bonus(60).threshold(0.35).to("enemy"), false, 1.0, 160.0},
  };
  for (const auto& c : boosted) {
    const double before = enemy().hp;
    apply(c.action, c.mult);
    EXPECT_DOUBLE_EQ(lost(enemy(), before), c.expected) << c.expected;
  }
}

TEST_F(ActionsTest, ChainJumpsAreClampedAndFallOff) {
  const std::vector<int> summons = enemy_summons(4);
  // Pairs of jumps asked for and hits expected. The number counts the first hit as well, so 2
  // gives two hits, and 0 is raised to one. The hero and four summons make five units to strike,
  // and 9 ends at five.
  const std::pair<int, std::size_t> cases[] = {{9, 5}, {0, 1}, {2, 2}};
  for (const auto& [jumps, hits] : cases) {
    // Cleared for each case, as the sizes below count the whole log.
    engine.events.clear();
    // The target word is "self", yet the chain opens on the enemy hero: it picks its own targets.
    apply(act("chain").amount(100).jumps(jumps).to("self"));
    const std::vector<BattleEvent> chain = engine.events_of(EventType::chain_hit);
    const std::vector<BattleEvent> damage = engine.events_of(EventType::damage);
    ASSERT_EQ(chain.size(), hits) << jumps;
    ASSERT_EQ(damage.size(), hits) << jumps;
    EXPECT_EQ(chain[0].target_uid, enemy().uid);
    EXPECT_DOUBLE_EQ(damage[0].hp_loss, 100.0);
    for (std::size_t i = 1; i < hits; ++i) {
      EXPECT_EQ(chain[i].target_uid, summons[i - 1]);
      // With 100 at the start each later hit takes 84; a compounding fall would make the third one
      // 70.56.
      EXPECT_DOUBLE_EQ(damage[i].hp_loss, 84.0);  // 0.84 of the first, not compounding
    }
  }
}

TEST_F(ActionsTest, SummonActionFillsTheFreeSlotsOnly) {
  engine._summon_units(own(), 3, 100.0, 1.0, "", "_synergy_necro", "Дух");
  // Three are asked for, but three of the four slots are taken, so one is made. The multiplier of
  // 2 scales both values: HP 80 to 160, attack 12 to 24.
  apply(act("summon").count(3).hp(80).attack(12).name("Дух"), 2.0);
  const std::vector<BattleUnit*> mine = engine.living_summons(0);
  ASSERT_EQ(mine.size(), 4u);
  const BattleUnit& made = *mine.back();
  EXPECT_EQ(made.slot, 4);
  EXPECT_DOUBLE_EQ(made.max_hp, 160.0);
  EXPECT_DOUBLE_EQ(made.base_attack, 24.0);
  EXPECT_EQ(made.source_key, "fire_ember");
  EXPECT_EQ(made.name, "Дух • " + GameDatabase::familiar("ignis").name);
  EXPECT_EQ(made.color, "#ff0000");
  EXPECT_EQ(made.familiar, "ignis");
  EXPECT_TRUE(made.field_pos.has_value());
  const std::vector<BattleEvent> summons = engine.events_of(EventType::summon);
  ASSERT_FALSE(summons.empty());
  // The earlier summons logged events too; the newest one belongs to the unit made by the action.
  EXPECT_EQ(summons.back().slot, 4);
}

TEST_F(ActionsTest, SummonModifiersAndNames) {
  own().mods.set(StatKey::summon_hp, 0.5);
  own().mods.set(StatKey::summon_attack, 0.25);
  struct Case {
    std::string key;
    bool returning;
    std::string name;
    double hp;
  };
  const std::string familiar = GameDatabase::familiar("ignis").name;
  // The modifier of 0.5 turns 100 HP into 150, but a returning spirit is left out of it and keeps
  // 100. The source key also steers the name: "_twin_soul" and the returning spirit do not take
  // the name passed in.
  const Case cases[] = {{"_familiar", false, "Феникс!", 150.0},
                        {"_twin_soul", false, "Отражение • " + familiar, 150.0},
                        {"griffin_egg", false, "Феникс!", 150.0},
                        {"_hero_passive", true, "Дух • " + familiar, 100.0}};
  for (const auto& c : cases) {
    engine._summon_units(own(), 1, 100.0, 8.0, "Феникс!", c.key, "Источник", 1.2, "", c.returning);
    const BattleUnit& made = *engine.units.back();
    EXPECT_EQ(made.name, c.name) << c.key;
    EXPECT_DOUBLE_EQ(made.max_hp, c.hp) << c.key;
    // A returning spirit stands up with half of its full HP, 50 of 100.
    EXPECT_DOUBLE_EQ(made.hp, c.returning ? 50.0 : c.hp) << c.key;
    EXPECT_EQ(made.color, GameDatabase::school_color("necro"));
    EXPECT_EQ(made.familiar, c.key == "griffin_egg" ? "aurea" : "ignis");
    // Frees the slot, so the cases never run into the limit on living summons.
    engine.kill(*engine.units.back());
  }
  EXPECT_EQ(engine.moments().back().text(), "Зов из могилы · дух вернулся с 50 HP");
}

TEST_F(ActionsTest, HealShieldAndBuffActions) {
  caster().hp = 1000.0;
  ActionRecord two_waves = act("heal").amount(100).to("self");
  // The second wave is taken out of the heal, not added to it: 100 x 2 = 200 in all, of which 30 x
  // 2 = 60 waits as a pulse, so 1000 HP becomes 1140 at once.
  two_waves.second_heal = 30.0;
  apply(two_waves, 2.0);
  EXPECT_DOUBLE_EQ(caster().hp, 1140.0);
  ASSERT_EQ(own().source_pulses.size(), 1u);
  EXPECT_DOUBLE_EQ(own().source_pulses[0].amount, 60.0);
  EXPECT_NEAR(own().source_pulses[0].due, engine.elapsed + 2.0, 1e-12);

  apply(act("shield").percent_max(0.01).duration(3).to("self"), 1.5);
  // One percent of the plain hero's 100000 HP is 1000, times 1.5.
  EXPECT_DOUBLE_EQ(caster().shield, 1500.0);
  EXPECT_NEAR(caster().shield_layers[0].until, engine.elapsed + 3.0, 1e-12);
  // "once": the first time in the duel for this source; "requires_poison":
  // only after the ultimate found a poisoned enemy.
  apply(act("shield").amount(10).once().to("self"));
  apply(act("shield").amount(10).once().to("self"));
  apply(act("shield").amount(10).requires_poison().to("self"));
  // Of the three shields of 10 just the first counts: the second has used up its "once" and the
  // third lacks the poison flag.
  EXPECT_DOUBLE_EQ(caster().shield, 1510.0);
  own().flags.poisoned = true;
  apply(act("shield").amount(10).requires_poison().to("self"));
  EXPECT_DOUBLE_EQ(caster().shield, 1520.0);

  apply(act("buff").stat("armor").value(12).duration(5).to("self"), 2.0);
  apply(act("buff").stat("armor").value(12).duration(5).to("self"), 2.0);
  EXPECT_DOUBLE_EQ(engine._buff_total(&caster(), BuffStat::armor), 48.0);  // stacks
  apply(act("buff").stat("armor").value(1).duration(5).refresh().to("self"));
  // The refresh overwrites one of the two buffs of 12 x 2 = 24 with the new value, even though it
  // is weaker: 1 + 24 = 25.
  EXPECT_DOUBLE_EQ(engine._buff_total(&caster(), BuffStat::armor), 25.0);  // refreshes the first
  const std::vector<BattleEvent> buffs = engine.events_of(EventType::buff);
  // The refresh logs an event like a new buff does, hence three events for two standing buffs.
  ASSERT_EQ(buffs.size(), 3u);
  EXPECT_EQ(buffs[0].name, "armor");
  EXPECT_EQ(buffs[0].uid, caster().uid);
}

TEST_F(ActionsTest, ControlAndDebuffActions) {
  enemy().control_remaining = 2.0;
  enemy().control_type = "stun";
  apply(act("freeze").duration(1).to("enemy"));
  EXPECT_EQ(enemy().control_type, "stun");  // shorter: no change, but shown
  apply(act("slow").amount(0.3).duration(2).to("enemy"));
  apply(act("slow").amount(0.3).duration(2).to("enemy"));
  // Equal slows do not add up, unlike the armor buffs: two of 0.3 still total 0.3.
  EXPECT_DOUBLE_EQ(engine._buff_total(&enemy(), BuffStat::slow), 0.3);
  apply(act("brittle").value(0.1).duration(5).to("enemy"));
  apply(act("brittle").value(0.25).duration(2).to("enemy"));
  // Strength and time are kept apart, each at its larger value: 0.25 from the second action and 5
  // seconds from the first.
  EXPECT_DOUBLE_EQ(enemy().brittle_value, 0.25);
  EXPECT_DOUBLE_EQ(enemy().brittle_remaining, 5.0);
  apply(act("delay_attack").amount(0.5).to("enemy"));
  // The hold parks the attack timer at 1.0e9, so the delay shows as 0.5 on top of it. It logs no
  // debuff event, as the list below confirms.
  EXPECT_DOUBLE_EQ(enemy().attack_timer, 1.0e9 + 0.5);
  std::vector<std::string> kinds;
  for (const auto& event : engine.events_of(EventType::debuff)) kinds.push_back(event.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"freeze", "slow", "slow", "brittle", "brittle"}));
  // A control moment names the card being carried out.
  engine._execute_actions(own(), caster(), [this] {
    BattleCard stun = entry;
    stun.actions = {act("stun").duration(3).to("enemy")};
    return stun;
  }(), nullptr);
  // The new stun of 3 seconds meets 2 seconds still running, so the moment reports the gain of one
  // second and not the full length.
  EXPECT_EQ(engine.moments().back().text(), "Тлеющий уголёк · оглушение, +1,00 с");
  EXPECT_TRUE(engine._action_name.empty());
}

TEST_F(ActionsTest, TimerActions) {
  Participant left = seat(0, "eid", 6);
  // Three active cards give the side three timers, one for each value set below.
  for (const char* id : {"fire_ember", "ice_shard", "fire_blast"}) {
    BuildEntry entry_of;
    entry_of.id = id;
    entry_of.star = 2;
    entry_of.branch = 0;
    left.build.push_back(entry_of);
  }
  fit(left, seat(1, "slyva"));
  auto& timers = own().active_timers;
  timers = {4.0, 1.0, 0.0};
  apply(act("cooldown_reset").seconds(1.5));
  // Each timer drops by 1.5 and stops at zero: 1.0 becomes 0.0, not -0.5.
  EXPECT_EQ(timers, (std::vector<double>{2.5, 0.0, 0.0}));
  timers = {4.0, 3.0, 0.0};
  apply(act("rewind").count(1));  // at level 6 only the rewind of two acts
  EXPECT_EQ(timers, (std::vector<double>{4.0, 3.0, 0.0}));
  apply(act("rewind").count(2));
  // Two running timers lose 2 seconds each, 4 to 2 and 3 to 1; the ready one stays at zero.
  EXPECT_EQ(timers, (std::vector<double>{2.0, 1.0, 0.0}));
  own().level = 5;
  apply(act("rewind").count(1));
  // Below level 6 the rewind of one acts: the first timer, here also the longest, goes from 2 to 0
  // and the second is left alone.
  EXPECT_EQ(timers, (std::vector<double>{0.0, 1.0, 0.0}));
  const double mana = caster().mana;
  apply(act("mana").amount(15));
  EXPECT_DOUBLE_EQ(caster().mana, mana + 15.0);
  // An unknown action type is passed over without touching the mana.
  apply(act("nonsense").amount(15));
  EXPECT_DOUBLE_EQ(caster().mana, mana + 15.0);
}

// ---- Seals -------------------------------------------------------------------------

TEST_F(ActionsTest, BanishSealStrikesTheFirstSummonOnly) {
  // The seal sits on side 1 and watches the summons of side 0, whose hero is seated at level 2 and
  // so brings a familiar.
  Participant right = seat(1, "slyva");
  right.seal = "banish";
  fit(seat(0, "ignis", 2), right);
  // The familiar is spared; a spirit made later is struck at once.
  EXPECT_EQ(engine.living_summons(0).size(), 1u);
  EXPECT_FALSE(enemy_side().seal_triggered);
  engine._summon_units(own(), 1, 80.0, 12.0, "", "_synergy_necro", "Дух");
  EXPECT_EQ(engine.living_summons(0).size(), 1u);
  // The banished spirit stays in the unit list, marked, but no longer counts as living.
  EXPECT_TRUE(engine.units.back()->banished);
  EXPECT_TRUE(enemy_side().seal_triggered);
  // The seal's value records the HP of the spirit it removed.
  EXPECT_DOUBLE_EQ(enemy_side().seal_value, 80.0);
  engine._summon_units(own(), 1, 80.0, 12.0, "", "_synergy_necro", "Дух");
  // The seal is spent, so this spirit stays beside the familiar.
  EXPECT_EQ(engine.living_summons(0).size(), 2u);
}

TEST_F(ActionsTest, EchoSealAnswersTheFirstUltimate) {
  for (const bool mirror : {false, true}) {
    Participant right = seat(1, "slyva");
    right.seal = "echo";
    if (mirror) right.relics = {"moon_mirror"};
    // A new duel for each round, so the seal is unused again when the mirror is tried.
    fit(seat(0, "ignis"), right);
    engine._cast_hero_ult(own());
    // The relic belongs to the side that holds the seal, and raises its shield from 60 to 100.
    const double expected = mirror ? 100.0 : 60.0;
    EXPECT_DOUBLE_EQ(enemy_side().seal_value, expected);
    std::string text;
    for (const auto& moment : engine.moments()) {
      // Other moments may be logged by the ultimate, so the text is picked by type.
      if (moment.type == MomentType::seal) text = moment.text();
    }
    EXPECT_EQ(text, mirror ? "Отзвук · +100,0 щита" : "Отзвук · +60,0 щита");
    engine._cast_hero_ult(own());
    EXPECT_DOUBLE_EQ(enemy_side().seal_value, expected);  // once
  }
}

}  // namespace
}  // namespace velkor
