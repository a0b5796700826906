/*
 * Calls single steps of the battle engine by hand on a pair of plain seats and compares exact
 * numbers, order and random draws. The acting side is own(), side 0, and target() is a unit of
 * side 1. Since most tests bypass update, time stands still unless a test moves elapsed, a
 * cooldown or a tick count itself. Tests with a table of cases call SetUp() again, so that no
 * effect, card or mark of one case reaches the next. Results are read from the units and sides,
 * and from the moments and events the engine records. The last test instead overrides a hook of
 * the engine and runs real ticks.
 */
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "battle/plain_pair_fixture.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Builds the record that _apply_dot_action takes. Status picks burn or poison, and as effects tick
// once a second, dps is also the amount of one tick.
ActionRecord dot(const std::string& status, double dps, double duration) {
  ActionRecord action;
  action.type = "status";
  action.status = status;
  action.dps = dps;
  action.duration = duration;
  return action;
}

class EffectsTest : public PlainPairTest {};

// ---- Damage over time ---------------------------------------------------------

// A DoT's first tick comes 0.5 s after it is applied, then one a second, by
// repeated subtraction of the tick length; it is dropped once its time is out.
TEST_F(EffectsTest, DamageOverTimeTicksOnItsSchedule) {
  struct Case {
    double duration;
    std::vector<int> ticks;
    int dropped;
  };
  // The numbers count calls of 0.05 s. Ten subtractions from 0.5 leave a tiny rest above zero, so
  // the first tick falls on call 11 and not 10; the next come on 30 and 50. The same rest moves
  // the drop from 60 to 61. With a duration of 0.5 both the tick and the end fall due on call 11,
  // and the end wins: the effect goes without having ticked.
  const Case cases[] = {{3.0, {11, 30, 50}, 61}, {0.5, {}, 11}, {2.5, {11, 30, 50}, 51}};
  for (const auto& c : cases) {
    SetUp();
    engine._apply_dot_action(own(), &target(), dot("burn", 10.0, c.duration), "x", "Огонь", "#ff0000", 1.0);
    ASSERT_EQ(target().dots.size(), 1u);
    std::vector<int> ticks;
    int dropped = 0;
    // Eighty calls reach past the latest expected drop at 61. If the effect were still there,
    // dropped would stay 0 and fail the comparison.
    for (int call = 1; call <= 80 && dropped == 0; ++call) {
      const double before = target().hp;
      engine._tick_dots(target(), BattleEngine::TICK);
      // No shield has been granted here, so each tick of the burn shows as a fall in HP.
      if (target().hp < before) ticks.push_back(call);
      if (target().dots.empty()) dropped = call;
    }
    EXPECT_EQ(ticks, c.ticks) << c.duration;
    EXPECT_EQ(dropped, c.dropped) << c.duration;
  }
}

TEST_F(EffectsTest, BurnMeetsShieldsAndPoisonGoesPast) {
  engine._grant_shield(&target(), 100.0, engine.sides[1], "_start", "Щит", "#fff");
  engine._apply_dot_action(own(), &target(), dot("burn", 10.0, 3.0), "b", "Огонь", "#f00", 1.0);
  engine._apply_dot_action(own(), &target(), dot("poison", 10.0, 3.0), "p", "Яд", "#0f0", 1.0);
  const double hp = target().hp;
  // Eleven calls bring exactly one tick of each effect. The burn's 10 come off the shield, 100 to
  // 90, while the poison's 10 come off HP although 90 shield is left.
  for (int call = 0; call < 11; ++call) engine._tick_dots(target(), BattleEngine::TICK);
  EXPECT_DOUBLE_EQ(target().shield, 90.0);
  EXPECT_DOUBLE_EQ(hp - target().hp, 10.0);
  EXPECT_DOUBLE_EQ(own().stats.find("p")->poison_damage, 10.0);
}

TEST_F(EffectsTest, SeventeenthDotPushesOutTheOldest) {
  engine._apply_dot_action(engine.sides[1], &target(), dot("poison", 1.0, 3.0), "first", "Яд", "#0f0", 1.0);
  // Sixteen equal burns with the same key stay separate entries instead of refreshing one another.
  // Together with the first poison they make seventeen, and the entry dropped must be that poison,
  // though it belongs to the other side.
  for (int i = 0; i < 16; ++i) engine._apply_dot_action(own(), &target(), dot("burn", 1.0, 3.0), "b", "О", "#f00", 1.0);
  ASSERT_EQ(target().dots.size(), BattleEngine::MAX_DOTS);
  for (const auto& effect : target().dots) EXPECT_EQ(effect.source_key, "b");
}

TEST_F(EffectsTest, PoisonTicksScheduledBeforeItRunsOut) {
  struct Case {
    double remaining;
    double tick_in;
    int scheduled;
  };
  // With 1.5 s left and the next tick in 0.3, ticks fall at 0.3 and 1.3, which makes 2; with 1.2 s
  // left the second comes too late. In the last row 0.5, 1.5 and 2.5 would all fit into 3.0 s, yet
  // the expected count stops at 2.
  const Case cases[] = {{1.5, 0.3, 2}, {1.2, 0.3, 1}, {0.6, 0.3, 1}, {0.2, 0.3, 0}, {3.0, 0.5, 2}};
  for (const auto& c : cases) {
    UnitDot poison;
    poison.type = DotKind::poison;
    poison.remaining = c.remaining;
    poison.tick_in = c.tick_in;
    EXPECT_EQ(EngineProbe::_scheduled_poison_ticks(poison), c.scheduled) << c.remaining;
  }
}

// ---- Heals and shields ------------------------------------------------------------

TEST_F(EffectsTest, HealIsCutByTheCatalystMark) {
  target().hp = target().max_hp - 100.0;
  // The mark holds an absolute battle time, not a length, hence the sum with elapsed.
  target().catalyst_until = engine.elapsed + 3.0;
  engine._heal_unit(&target(), 50.0, engine.sides[1], "k", "Лечение", "#fff");
  // The mark takes a fifth off the heal: 50 becomes 40, so of the 100 missing HP 60 are still
  // missing. The moment reports the 40 that arrived, not the 50 that were asked for.
  EXPECT_DOUBLE_EQ(target().hp, target().max_hp - 60.0);
  const BattleMoment& moment = engine.moments().back();
  EXPECT_EQ(moment.type, MomentType::heal);
  EXPECT_EQ(moment.text(), "Игрок 1 · Лечение, +40,0 HP");
}

TEST_F(EffectsTest, HealOfAFullUnitIsOverhealOnly) {
  // Clears whatever the set-up queued, so that the empty drain further down speaks of the heal
  // alone.
  engine.drain_events();
  engine._heal_unit(&target(), 50.0, engine.sides[1], "k", "Лечение", "#fff");
  EXPECT_DOUBLE_EQ(engine.sides[1].overheal, 50.0);
  EXPECT_TRUE(engine.drain_events().empty());
  // A heal that restores nothing must not even open a source entry; all 50 go to the side's
  // overheal.
  EXPECT_EQ(engine.sides[1].stats.find("k"), nullptr);
}

TEST_F(EffectsTest, EclipseSealCutsHealsUpToNinety) {
  engine.sides[0].seal = SealId::eclipse;
  // The healed side carries the index of the side whose seal cuts its heals. The cut is looked up
  // there, and the sum of it is kept in that side's seal_value.
  engine.sides[1].flags.eclipse_owner = 0;
  // Each heal of 100 loses 30 until 90 have been taken in all: three heals give 70, and the fourth
  // comes through whole.
  const double expected[] = {70.0, 70.0, 70.0, 100.0};
  for (double healed : expected) {
    // HP is put back before each heal, so that every round starts from the same point with room
    // for the full 100.
    target().hp = 1000.0;
    engine._heal_unit(&target(), 100.0, engine.sides[1], "k", "Лечение", "#fff");
    EXPECT_DOUBLE_EQ(target().hp - 1000.0, healed);
  }
  EXPECT_DOUBLE_EQ(engine.sides[0].seal_value, 90.0);
}

TEST_F(EffectsTest, ShieldsAreSpentByEndTimeThenPermanentOnesInOrder) {
  BattleSide& side = engine.sides[1];
  engine._grant_shield(&target(), 30.0, side, "forever", "Вечный", "#fff");
  engine._grant_shield(&target(), 10.0, side, "a", "А", "#fff", 4.0);
  engine._grant_shield(&target(), 10.0, side, "b", "Б", "#fff", 4.0);
  engine._grant_shield(&target(), 10.0, side, "soon", "Скоро", "#fff", 2.0);
  std::vector<std::string> order;
  for (const auto& layer : target().shield_layers) order.emplace_back(layer.key);
  // The permanent layer was granted first but sorts last, and "a" stays before "b" because equal
  // end times keep the order of granting.
  EXPECT_EQ(order, (std::vector<std::string>{"soon", "a", "b", "forever"}));
  // The 25 take all 10 of "soon", all 10 of "a" and 5 of "b". That leaves 5 there and the
  // permanent 30 untouched, 35 in all, and each layer's share is credited to its own key.
  engine._consume_shield(target(), 25.0);
  ASSERT_EQ(target().shield_layers.size(), 2u);
  EXPECT_DOUBLE_EQ(target().shield_layers[0].amount, 5.0);
  EXPECT_DOUBLE_EQ(target().shield, 35.0);
  EXPECT_DOUBLE_EQ(side.stats.find("a")->shield_absorbed, 10.0);
  EXPECT_DOUBLE_EQ(side.stats.find("b")->shield_absorbed, 5.0);
}

TEST_F(EffectsTest, ShieldIsCappedAndARefreshCanLowerIt) {
  BattleSide& side = engine.sides[1];
  target().max_hp = 100.0;
  target().hp = 100.0;
  // The last argument makes a later grant under the same key replace the layer instead of adding
  // another.
  engine._grant_shield(&target(), 100.0, side, "relic", "Реликвия", "#fff", 5.0, true);
  engine._grant_shield(&target(), 100.0, side, "other", "Другой", "#fff");
  // The cap is 1.2 times max HP, here 120, so only 20 of the second grant fit.
  EXPECT_DOUBLE_EQ(target().shield, 120.0);
  engine._grant_shield(&target(), 40.0, side, "relic", "Реликвия", "#fff", 5.0, true);
  // The refresh replaces the relic's 100 with 40, which with the other 20 makes 60. The total
  // granted stays at 100 + 20, and the newest moment is still that of the second grant: a refresh
  // that lowers a layer counts as no new shield.
  EXPECT_DOUBLE_EQ(target().shield, 60.0);
  EXPECT_DOUBLE_EQ(side.shield_granted, 120.0);
  EXPECT_EQ(engine.moments().back().text(), "Игрок 1 · Другой, +20,0 щита");
}

TEST_F(EffectsTest, ShieldExpiresInTheTickItsTimeComes) {
  engine._grant_shield(&target(), 10.0, engine.sides[1], "k", "Щит", "#fff", 1.0);
  for (int tick = 1; tick <= 20; ++tick) {
    engine.elapsed += BattleEngine::TICK;
    engine._expire_shields(target());
    // After tick 19 about 0.95 s have passed and after tick 20 about 1.0 s. The layer must go in
    // that very tick; rounding in the summed time must not keep it for a 21st.
    EXPECT_EQ(target().shield_layers.empty(), tick >= 20) << tick;
  }
}

// ---- Control ----------------------------------------------------------------------

TEST_F(EffectsTest, LongerControlWinsAndFreedomHalvesOneStun) {
  BattleUnit& spirit = engine.add_summon(1, 100.0, 5.0);
  spirit.control_remaining = 1.5;
  spirit.control_type = "stun";
  // A freeze of 1.0 s is shorter than the 1.5 s still to run, so neither type nor time changes. At
  // equal length, as in the second call, the stun does replace the freeze.
  engine._set_control(&spirit, 1.0, "freeze", 0);
  EXPECT_EQ(spirit.control_type, "stun");
  spirit.control_type = "freeze";
  engine._set_control(&spirit, 1.5, "stun", 0);
  EXPECT_EQ(spirit.control_type, "stun");
  EXPECT_DOUBLE_EQ(spirit.control_remaining, 1.5);

  engine.sides[1].seal = SealId::freedom;
  engine._set_control(&target(), 2.0, "stun", 0);
  // The seal halves the stun from 2.0 to 1.0 and books the second it saved. That uses it up: the
  // next stun runs its full 2.0 s and is the one the moment reports.
  EXPECT_DOUBLE_EQ(target().control_remaining, 1.0);
  EXPECT_DOUBLE_EQ(engine.sides[1].seal_value, 1.0);
  target().control_remaining = 0.0;
  engine._set_control(&target(), 2.0, "stun", 0);
  EXPECT_DOUBLE_EQ(target().control_remaining, 2.0);
  const BattleMoment& moment = engine.moments().back();
  EXPECT_EQ(moment.type, MomentType::control);
  // The moment belongs to the side that caused the control, given as the last argument, not to the
  // stunned one.
  EXPECT_EQ(moment.side, 0);
  EXPECT_EQ(moment.text(), "Синергия льда · оглушение, +2,00 с");
}

// ---- Buffs ----------------------------------------------------------------------

TEST_F(EffectsTest, SlowRefreshesAndCountsAtMostSixTenths) {
  BattleUnit& hero = engine.hero(0);
  hero.base_interval = 1.0;
  engine._add_buff(&hero, "slow", 0.3, 2.0, "Иней");
  engine._add_buff(&hero, "slow", 0.3, 2.0, "Иней");
  // The same stat from the same source renews the buff; only another source adds a second one.
  EXPECT_EQ(hero.buffs.size(), 1u);
  engine._add_buff(&hero, "slow", 0.6, 2.0, "Другой");
  // The stored total is not cut: 0.3 + 0.6 gives 0.9. The limit applies when the interval is
  // worked out, where 1.0 * (1 + 0.6) gives 1.6.
  EXPECT_DOUBLE_EQ(EngineProbe::_buff_total(&hero, BuffStat::slow), 0.9);
  EXPECT_DOUBLE_EQ(engine._attack_interval(hero), 1.6);
  hero.buffs.clear();
  for (int i = 0; i < 5; ++i) engine._add_buff(&hero, "attack_speed", 0.8, 2.0, "Спешка");
  EXPECT_DOUBLE_EQ(engine._attack_interval(hero), 0.25);
  // A stat name the engine does not know must leave the attack interval as it was, even with a
  // large value.
  engine._add_buff(&hero, "made_up", 3.0, 2.0, "Ничто");
  EXPECT_DOUBLE_EQ(engine._attack_interval(hero), 0.25);
}

TEST_F(EffectsTest, TriggerCardDrawsOnlyBelowCertainty) {
  struct Case {
    double chance;
    int draws;
  };
  for (const Case c : {Case{0.32, 1}, Case{1.0, 0}}) {
    SetUp();
    BattleCard card;
    card.id = "test_card";
    card.trigger = "on_hit";
    card.chance = c.chance;
    own().triggers.push_back(card);
    for (int call = 0; call < 30; ++call) {
      BattleCard& held = own().triggers.back();
      const bool resting = held.cd_left > 0.0;
      // The expected state is worked out before the call. Comparing states finds an extra or a
      // missing draw even if the card's result is the same, and such a draw would shift every
      // later random choice of a duel. A resting card must not draw at all.
      const int64_t expected = state_after_draws(engine.rng, resting ? 0 : c.draws);
      engine._trigger_event(own(), "on_hit", &target(), &engine.hero(0));
      EXPECT_EQ(engine.rng.state(), expected) << c.chance << " call " << call;
      // A cast rests the card 0.08 s: it may answer again two ticks later.
      if (!resting && held.cd_left > 0.0) {
        EXPECT_DOUBLE_EQ(held.cd_left, 0.08);
      }
      // Stands in for the cooldown step, as no update runs here. After a cast 0.08 falls to 0.03,
      // so the card rests on the next call, then to 0, so it is ready on the one after.
      held.cd_left = std::max(0.0, held.cd_left - BattleEngine::TICK);
    }
  }
}

// A card answers its event wherever it sits among the side's triggered cards:
// the first ones by the codes kept for them, the ones after by their names,
// whether the event comes by its code or by its name.
TEST_F(EffectsTest, TriggerCardsAnswerTheirEventAtAnyPlace) {
  const TriggerEvent events[] = {TriggerEvent::on_hit, TriggerEvent::on_damage_taken, TriggerEvent::on_ally_death};
  // Four cards lie beyond the kept codes. As the three events take turns, each of them has at
  // least one card there.
  const std::size_t cards = TriggerListeners::KEPT + 4;
  for (const TriggerEvent event : events) {
    for (const bool by_name : {false, true}) {
      SetUp();
      for (std::size_t i = 0; i < cards; ++i) {
        BattleCard& card = own().triggers.emplace_back();
        card.id = "test_card";
        card.trigger = trigger_name(events[i % 3]);
      }
      if (by_name) {
        engine._trigger_event(own(), trigger_name(event), &target(), &target());
      } else {
        engine._trigger_event(own(), event, &target(), &target());
      }
      for (std::size_t i = 0; i < cards; ++i) {
        // A running cooldown is the sign that a card was cast, so this checks both that matching
        // cards answered and that the others stayed still.
        EXPECT_EQ(own().triggers[i].cd_left > 0.0, events[i % 3] == event)
            << trigger_name(event) << (by_name ? " by name" : " by code") << ", card " << i;
      }
    }
  }
}

// ---- Recipes and relics ---------------------------------------------------------

TEST_F(EffectsTest, RecipeFiresOnceAPerCooldownAndFormationOnce) {
  own().recipe = "crimson";
  // At half HP the hero has room for the heal that must be the newest moment further down.
  engine.hero(0).hp = engine.hero(0).max_hp / 2;
  EXPECT_TRUE(engine._proc(own(), "crimson"));
  EXPECT_FALSE(engine._proc(own(), "crimson"));
  // The side holds crimson, so a call for flash is refused and not counted: the two triggers
  // checked below are the two crimson ones.
  EXPECT_FALSE(engine._proc(own(), "flash", &target()));
  // The first proc came at the start of the duel, so this is the exact moment the cooldown ends,
  // and the recipe must be ready at it, not after it.
  engine.elapsed = GameDatabase::recipe_info("crimson").cooldown;
  EXPECT_TRUE(engine._proc(own(), "crimson"));
  EXPECT_EQ(own().recipe_triggers, 2);
  EXPECT_EQ(engine.moments().back().type, MomentType::heal);

  own().recipe = "mastery";
  own().recipe_triggers = 0;
  // Crimson has left its ready time in the future. Without this reset mastery would be refused for
  // that reason and not for its own start at 3.0 s.
  own().recipe_ready = 0.0;
  engine.elapsed = 2.99;
  EXPECT_FALSE(engine._proc(own(), "mastery"));
  engine.elapsed = 3.0;
  EXPECT_TRUE(engine._proc(own(), "mastery"));
  EXPECT_FALSE(engine._proc(own(), "mastery"));
  EXPECT_DOUBLE_EQ(EngineProbe::_buff_total(&engine.hero(0), BuffStat::attack_speed), 0.1);
  const BattleMoment& moment = engine.moments().back();
  EXPECT_EQ(moment.type, MomentType::recipe);
  EXPECT_EQ(moment.text(), "Игрок 0 · " + GameDatabase::recipe_info("mastery").name + " · скорость атак +10%");
}

TEST_F(EffectsTest, EventRelicFiresOnceAndNotForADeadHero) {
  engine.sides[1].relics = {"hourglass"};
  target().hp = 0.5 * target().max_hp;
  HitOptions opts;
  // The hit takes the hero from half of its HP to 30%, low enough for the relic to answer.
  engine._deal_damage(&engine.hero(0), &target(), 0.2 * target().max_hp, 0, "_basic", "Удар", "#fff", opts);
  ASSERT_TRUE(engine.sides[1].flags.fired("hourglass"));
  bool found = false;
  // The relic's moment is searched for, as the same hit may record others after it. Its detail
  // says that no skill was on cooldown.
  for (const auto& moment : engine.moments()) {
    if (moment.type == MomentType::relic) {
      found = true;
      EXPECT_EQ(moment.text(), "Игрок 1 · " + GameDatabase::relic("hourglass").name + " · нет навыков на перезарядке");
    }
  }
  EXPECT_TRUE(found);
  EXPECT_GT(target().shield, 0.0);
}

// The marks a side's school tiers set draw in a fixed order, and the ice slow
// draws although it always applies.
TEST_F(EffectsTest, SchoolTierMarksOfALandedHeroHit) {
  struct Case {
    const char* name;
    void (*mark)(SideFlags&);
    int draws;
  };
  const Case cases[] = {
      {"fire", [](SideFlags& f) { f.fire_burn_on_hit = 0.3; }, 1},
      {"ice slow", [](SideFlags& f) { f.ice_slow_on_hit = 0.15; }, 1},
      {"ice freeze", [](SideFlags& f) { f.ice_freeze_chance = 0.22; }, 1},
      {"poison", [](SideFlags& f) { f.poison_on_hit = SideFlags::PoisonOnHit{}; }, 0},
      {"lightning alone", [](SideFlags& f) { f.lightning_chain_on_hit = SideFlags::ChainOnHit{0.0, 25.0}; }, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    c.mark(own().flags);
    const int64_t expected = state_after_draws(engine.rng, c.draws);
    // Only one mark is set in each case, so the change of the random state is that mark's own
    // number of draws. Poison applies without a draw.
    engine._trigger_hero_on_hit(own(), target());
    EXPECT_EQ(engine.rng.state(), expected) << c.name;
  }
  SetUp();
  own().flags.ice_slow_on_hit = 0.15;
  engine._trigger_hero_on_hit(own(), target());
  engine._trigger_hero_on_hit(own(), target());
  // Two hits leave one slow, since the second renews the buff of the same source.
  ASSERT_EQ(target().buffs.size(), 1u);
  EXPECT_EQ(target().buffs[0].source, "Синергия: Иней");
  SetUp();
  own().flags.poison_on_hit = SideFlags::PoisonOnHit{};
  own().flags.relic_poison = true;
  engine._trigger_hero_on_hit(own(), target());
  // Both poisons come from a single hit and stay apart, with the school's toxin before the relic's
  // flask.
  ASSERT_EQ(target().dots.size(), 2u);
  EXPECT_EQ(target().dots[0].source_key, "_syn_poison_hit");
  EXPECT_EQ(target().dots[1].source_key, "_relic_poison");
  EXPECT_DOUBLE_EQ(target().dots[1].dps, 5.0);
}

// Each mark's damage over time carries its own source, hit after hit and
// side by side, whichever mark left one first.
TEST_F(EffectsTest, EachOnHitMarkCreditsItsOwnSource) {
  struct Expected {
    std::string key;
    std::string name;
    std::string color;
  };
  const Expected fire{"_syn_fire_hit", "Синергия: Искра", std::string(GameDatabase::school_color("fire"))};
  const Expected toxin{"_syn_poison_hit", "Синергия: Токсин", std::string(GameDatabase::school_color("poison"))};
  const Expected flask{"_relic_poison", "Реликвия: Флакон чумы", std::string(GameDatabase::school_color("poison"))};
  // Joins key, name and colour of each effect into one text, so that a mix-up in any of the three
  // shows in the comparison.
  const auto sources_on = [](const BattleUnit& unit) {
    std::vector<std::string> found;
    for (const UnitDot& dot : unit.dots) {
      found.push_back(std::string(dot.source_key) + "|" + std::string(dot.source_name) + "|" + std::string(dot.color));
    }
    return found;
  };
  const auto text = [](const Expected& e) { return e.key + "|" + e.name + "|" + e.color; };
  // The marks in the order each first leaves its effect.
  struct Case {
    const char* label;
    std::vector<int> marks;  // 0 fire, 1 toxin, 2 flask, hit by hit
  };
  const std::vector<Case> cases = {
      {"fire, toxin, flask", {0, 1, 2}},
      {"flask first", {2, 1, 0, 2}},
      {"toxin twice, then fire", {1, 1, 0}},
  };
  const Expected* by_mark[] = {&fire, &toxin, &flask};
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> expected;
    // SetUp runs once a case and not once a hit, so the effects pile up while just one mark is set
    // at a time. The effect at place n must then name the mark of hit n; {2, 1, 0, 2} gives four
    // entries, two of them from the flask.
    for (const int mark : c.marks) {
      SideFlags& flags = own().flags;
      flags.fire_burn_on_hit.reset();
      flags.poison_on_hit.reset();
      flags.relic_poison = false;
      if (mark == 0) flags.fire_burn_on_hit = 1.0;  // always burns
      if (mark == 1) flags.poison_on_hit = SideFlags::PoisonOnHit{};
      if (mark == 2) flags.relic_poison = true;
      engine._trigger_hero_on_hit(own(), target());
      expected.push_back(text(*by_mark[mark]));
    }
    EXPECT_EQ(sources_on(target()), expected) << c.label;
    // The other side's marks credit that side, by the same texts.
    engine.sides[1].flags.relic_poison = true;
    engine._trigger_hero_on_hit(engine.sides[1], engine.hero(0));
    EXPECT_EQ(sources_on(engine.hero(0)), std::vector<std::string>{text(flask)}) << c.label;
    ASSERT_FALSE(engine.hero(0).dots.empty());
    EXPECT_EQ(engine.hero(0).dots[0].side, 1) << c.label;
  }
}

// A hook that makes a summon while a hit is being dealt, as a card's or a
// passive's summon does: the summon first acts in the next tick.
class SummonOnHit : public EngineProbe {
 public:
  // The first summon the hook made, null before that. The engine holds the unit; this only points
  // to it.
  BattleUnit* made = nullptr;

 protected:
  void _post_hit(BattleSide& side, BattleUnit* attacker, BattleUnit& target, const HitOptions& opts,
                 std::string_view key) override {
    BattleEngine::_post_hit(side, attacker, target, opts, key);
    // One summon is enough: later hits, including the summon's own, must not add more or move the
    // pointer.
    if (made != nullptr) return;
    made = &add_summon(side.index, 500.0, 5.0);
    // The timer is already overdue, so the summon would strike in this very tick if the engine let
    // it take part.
    made->attack_timer = -1.0;
  }
};

TEST(BattleEngineOverrideTest, UnitMadeDuringATickActsInTheNext) {
  SummonOnHit engine;
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 19);
  engine.plain_heroes();
  // Keeps the other hero from attacking, so the first tick's hit is that of hero 0, whose timer is
  // due at once.
  engine.hero(1).attack_timer = 1.0e9;
  engine.hero(0).attack_timer = 0.0;
  engine.update(BattleEngine::TICK);
  ASSERT_NE(engine.made, nullptr);
  // No event of the first tick may carry the summon's uid; its attack has to show up in the
  // second.
  for (const auto& event : engine.drain_events()) EXPECT_NE(event.uid, engine.made->uid);
  engine.update(BattleEngine::TICK);
  bool acted = false;
  for (const auto& event : engine.drain_events()) acted = acted || (event.t == EventType::attack && event.uid == engine.made->uid);
  EXPECT_TRUE(acted);
}

}  // namespace
}  // namespace velkor
