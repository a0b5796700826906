// Building a side from a seat: cards, talents, the hero passive, the branch
// path, relic and school-tier modifiers, first timers and the ultimate.
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "battle/rich_seats.h"
#include "catalog/fork_paths.h"
#include "catalog/ultimate_paths.h"

namespace velkor {
namespace {

// A preview's way of building one side: no configure, one side, its hero.
class SideTest : public ::testing::Test {
 protected:
  // Resets the engine, adds the participant and then creates the hero unit, in that order, as the
  // unit is made from the finished side and one generator feeds both. The result refers to
  // sides[0], which the next call rebuilds, so values needed later must be copied out first.
  BattleSide& make_side(const Participant& participant, int64_t seed = 1) {
    engine._reset_battle(seed);
    engine._add_participant(participant, {});
    engine._create_hero_unit(engine.sides[0]);
    return engine.sides[0];
  }
  static Participant with(std::vector<BuildEntry> build, const std::string& hero = "ignis", int64_t level = 1) {
    Participant participant = seat(0, hero, level);
    participant.build = std::move(build);
    return participant;
  }
  EngineProbe engine;
};

// The 3-star repeat neither replaces nor upgrades the 2-star entry, and the unknown id is dropped
// without an error. The expected actions are those of star 2 and branch 0, the values of the first
// entry.
TEST_F(SideTest, RepeatedCardIsBuiltFromItsFirstEntry) {
  const BattleSide& side = make_side(with({owned("fire_ember", 2, 0), owned("fire_ember", 3, 1), owned("unknown", 3)}));
  ASSERT_EQ(side.actives.size(), 1u);
  EXPECT_EQ(side.actives[0].star, 2);
  EXPECT_EQ(side.actives[0].actions, ForkPaths::skill("fire_ember", 2, 0).actions);
}

// Without a branch (an older save) the card is scaled by its stars; with a
// branch, even 0, it takes the forked values unscaled.
TEST_F(SideTest, StarMultiplierOnlyWithoutBranch) {
  struct Case {
    int star;
    std::optional<int> branch;
    double mult;
    double dodge;  // of the aura "shadow_veil"
  };
  // The aura's unscaled dodge is 0.1, so the multipliers 1.6 and 2.5 give 0.16 and 0.25, and star
  // 9 is treated as 3. With a branch the multiplier stays 1.0: ForkPaths already takes the stars
  // into account, and scaling again would count them twice.
  const Case cases[] = {
      {3, std::nullopt, 2.5, 0.25},
      {2, std::nullopt, 1.6, 0.16},
      {1, std::nullopt, 1.0, 0.1},
      {2, 0, 1.0, ForkPaths::skill("shadow_veil", 2, 0).stats.get(StatKey::dodge)},
      {3, 2, 1.0, ForkPaths::skill("shadow_veil", 3, 2).stats.get(StatKey::dodge)},
      {9, std::nullopt, 2.5, 0.25},  // stars are clamped to 1..3
  };
  for (const auto& c : cases) {
    BuildEntry ember{"fire_ember", 1, c.star, c.branch, 0, ""};
    BuildEntry veil{"shadow_veil", 1, c.star, c.branch, 0, ""};
    const BattleSide& side = make_side(with({ember, veil}));
    ASSERT_EQ(side.actives.size(), 1u);
    EXPECT_DOUBLE_EQ(side.actives[0].star_mult, c.mult) << c.star;
    EXPECT_NEAR(side.mods.get(StatKey::dodge), c.dodge, 1e-12) << c.star;
    EXPECT_TRUE(side.triggers.empty());  // an aura gives its stats only
  }
}

TEST_F(SideTest, CardFieldsFromTheForkedRecord) {
  // Four kinds of card side by side: a timed card with fork and temper, one cast by mana, a
  // passive that answers hits, and one whose temper of 5 is dropped because its branch is 0.
  const BattleSide& side = make_side(with({owned("fire_ember", 3, 2, 4), owned("fire_blast", 2, 0),
                                       owned("fire_cinder_step", 3, 1, 2), BuildEntry{"ice_shard", 1, 3, 0, 5, ""}}));
  const BattleCard& ember = card_of(side, "fire_ember");
  const ForkedSkill forked = ForkPaths::skill("fire_ember", 3, 2, 4);
  EXPECT_EQ(ember.temper, 4);
  EXPECT_EQ(ember.actions, forked.actions);
  EXPECT_DOUBLE_EQ(ember.cooldown, *forked.cooldown);
  EXPECT_EQ(ember.source_key, "fire_ember");
  EXPECT_EQ(ember.source_name, ember.name);
  EXPECT_EQ(ember.color, GameDatabase::school_color("fire"));
  EXPECT_FALSE(ember.mana_trigger);
  EXPECT_TRUE(card_of(side, "fire_blast").mana_trigger);
  EXPECT_EQ(card_of(side, "fire_blast").temper, 0);
  EXPECT_EQ(card_of(side, "ice_shard").temper, 0);  // temper needs fork 1 or 2
  const BattleCard& step = card_of(side, "fire_cinder_step");
  EXPECT_EQ(step.trigger, "on_hit");
  EXPECT_DOUBLE_EQ(step.chance, ForkPaths::skill("fire_cinder_step", 3, 1, 2).chance_or_default());
  // An on-hit trigger starts ready, unlike aurea's periodic passive, which rests one period first.
  EXPECT_EQ(step.cd_left, 0.0);
  ASSERT_EQ(side.rituals.size(), 1u);
  // rituals holds positions in actives, not cards, so reordering actives alone would make it point
  // at the wrong card.
  EXPECT_EQ(side.actives[side.rituals[0]].id, "fire_blast");
}

// Five cards of a school give tier 4, six give tier 6 with the lower tiers'
// effects once; a three-star card's echo school counts once more.
TEST_F(SideTest, SchoolTiersByCardCount) {
  const std::vector<std::string> fire = {"fire_ember",  "fire_cinder_step", "fire_inferno_orb",
                                         "fire_blast",  "fire_incinerate",  "fire_meteor"};
  struct Case {
    int cards;
    std::string echo;  // of an extra ice card
    int tier;
  };
  // Tiers come at 2, 4 and 6 cards. Three fire cards are tier 2, but with the echo of the ice card
  // they count as 4 and reach tier 4; five cards still fall short of 6.
  const Case cases[] = {{1, "", 0}, {2, "", 2}, {3, "", 2}, {3, "fire", 4}, {5, "", 4}, {6, "", 6}};
  for (const auto& c : cases) {
    std::vector<BuildEntry> build;
    for (int i = 0; i < c.cards; ++i) build.push_back(owned(fire[static_cast<std::size_t>(i)], 2, 0));
    build.push_back(owned("ice_shard", 3, 1, 0, c.echo));
    const BattleSide& side = make_side(with(build));
    EXPECT_EQ(side.tier("fire"), c.tier) << c.cards << c.echo;
    const SideFlags& flags = side.flags;
    // The conditions use >= because effects build up: tier 6 keeps the on-hit burn and the 0.15
    // burning bonus of the lower tiers, and the damage bonus stays at 0.08 instead of growing with
    // each tier.
    EXPECT_EQ(flags.fire_burn_on_hit.has_value(), c.tier >= 2);
    EXPECT_DOUBLE_EQ(flags.fire_burning_amp, c.tier >= 4 ? 0.15 : 0.0);
    EXPECT_EQ(flags.fire_inferno, c.tier >= 6);
    // ignis's talent and the fire cards hold no damage bonus of their own.
    EXPECT_DOUBLE_EQ(side.mods.get(StatKey::damage_amp), c.tier >= 2 ? 0.08 : 0.0);
  }
}

TEST_F(SideTest, TierEffectsOfEverySchool) {
  struct Case {
    std::string school;
    StatKey key;
    double at_six;  // the tier's own value of the key at tier 6, without cards
  };
  const Case cases[] = {{"shadow", StatKey::crit_dmg, 0.3},       {"light", StatKey::thorns, 0.15},
                        {"blood", StatKey::low_hp_damage, 0.25},   {"tactics", StatKey::armor, 35.0},
                        {"velkor", StatKey::double_cast, 0.35},    {"poison", StatKey::poison_amp, 0.5}};
  for (const auto& c : cases) {
    // A bare side with its count set by hand: no card, talent or relic can add to the key, so the
    // total comes from the school tiers alone.
    BattleSide side;
    side.counts.set(c.school, 6);
    engine._apply_synergies_to_side(side);
    EXPECT_EQ(side.tier(c.school), 6) << c.school;
    EXPECT_NEAR(side.mods.get(c.key), c.at_six, 1e-12) << c.school;
  }
  BattleSide side;
  // Each school stops at its own tier: a count of 6 sets all three necro flags, 4 gives lightning
  // the chain but no storm, and 2 gives ice the slow but no freeze.
  side.counts.set("necro", 6);
  side.counts.set("lightning", 4);
  side.counts.set("ice", 2);
  engine._apply_synergies_to_side(side);
  EXPECT_TRUE(side.flags.necro_start_summon && side.flags.necro_death_burst && side.flags.necro_elite_start);
  EXPECT_TRUE(side.flags.lightning_chain_on_crit.has_value());
  EXPECT_FALSE(side.flags.lightning_storm);
  EXPECT_DOUBLE_EQ(*side.flags.ice_slow_on_hit, 0.15);
  EXPECT_FALSE(side.flags.ice_freeze_chance.has_value());
  // In school order, whatever the order of the counts.
  ASSERT_EQ(side.synergy_tiers.entries.size(), 3u);
  EXPECT_EQ(side.synergy_tiers.entries[0].first, "ice");
  EXPECT_EQ(side.synergy_tiers.entries[2].first, "necro");
}

TEST_F(SideTest, RelicModifiersAtSetUp) {
  struct Case {
    std::string relic;
    StatKey key;
    double value;
  };
  // thorn_crown has two rows because it changes two keys. golden_idol expects 0, as it gives no
  // damage bonus at set-up.
  const Case cases[] = {
      {"dusk_feather", StatKey::dodge, 0.08},      {"blood_chalice", StatKey::lifesteal, 0.14},
      {"vampire_fang", StatKey::damage_amp, 0.08}, {"mirror_codex", StatKey::start_shield_pct, 0.2},
      {"chrono_orb", StatKey::cooldown_reduction, 0.15}, {"velkor_battery", StatKey::start_mana, 45.0},
      {"executioner_mask", StatKey::crit_dmg, 0.22}, {"thorn_crown", StatKey::armor, 20.0},
      {"thorn_crown", StatKey::thorns, 0.35},       {"mana_prism", StatKey::mana_regen, 0.4},
      {"titan_gauntlet", StatKey::hp_pct, 0.1},      {"serrated_edge", StatKey::skill_amp, 0.1},
      {"golden_idol", StatKey::damage_amp, 0.0},
  };
  for (const auto& c : cases) {
    BattleSide side;
    side.relics = {c.relic};
    engine._apply_relic_mods(side);
    EXPECT_NEAR(side.mods.get(c.key), c.value, 1e-12) << c.relic;
    // Chosen as the tactical relic it gives nothing at set-up.
    BattleSide tactical;
    // The relic stays in relics as well; naming it as tactical is what takes its modifiers away.
    tactical.relics = {c.relic};
    tactical.tactical_relic = c.relic;
    engine._apply_relic_mods(tactical);
    EXPECT_TRUE(tactical.mods.empty()) << c.relic;
  }
  BattleSide side;
  side.relics = {"blood_chalice", "poison_flask", "storm_seed", "twin_soul", "phoenix_heart"};
  engine._apply_relic_mods(side);
  EXPECT_DOUBLE_EQ(side.flags.crit_heal_pct, 0.03);
  EXPECT_TRUE(side.flags.relic_poison && side.flags.storm_seed && side.flags.twin_soul);
  EXPECT_TRUE(side.revive_available);
  EXPECT_DOUBLE_EQ(side.revive_pct, 0.3);
}

TEST_F(SideTest, KaleidoscopeNeedsFourSchools) {
  for (int schools : {3, 4}) {
    BattleSide side;
    side.relics = {"kaleidoscope"};
    const char* const names[] = {"fire", "ice", "light", "necro"};
    // The counts go in before the call, which reads them: three schools with one card each give
    // nothing, and the fourth brings the full 0.18.
    for (int i = 0; i < schools; ++i) side.counts.set(names[i], 1);
    engine._apply_relic_mods(side);
    EXPECT_DOUBLE_EQ(side.mods.get(StatKey::skill_amp), schools >= 4 ? 0.18 : 0.0) << schools;
  }
}

TEST_F(SideTest, LightTierSixAndPhoenixGiveOneRevival) {
  std::vector<BuildEntry> build;
  for (const auto& id : GameDatabase::skills_for_school("light")) build.push_back(owned(id, 2, 0));
  Participant participant = with(build);
  participant.relics = {"phoenix_heart"};
  const BattleSide& side = make_side(participant);
  EXPECT_EQ(side.tier("light"), 6);
  EXPECT_TRUE(side.revive_available);
  // Two sources grant a revival, yet the side holds one flag and one share, so they do not add up;
  // the share is the 0.3 that phoenix_heart gives on its own.
  EXPECT_DOUBLE_EQ(side.revive_pct, 0.3);
}

TEST_F(SideTest, TalentsAndTheHeroPassive) {
  struct Case {
    std::string hero;
    int64_t level;
    bool passive;
  };
  // ignis gets the passive from level 3 and aurea has it at level 1, while morwen and lyra have no
  // such trigger even at level 6.
  const Case cases[] = {{"ignis", 2, false}, {"ignis", 3, true}, {"aurea", 1, true}, {"morwen", 6, false},
                        {"lyra", 6, false}};
  for (const auto& c : cases) {
    // The on-hit card puts a trigger in the list for each hero, so back() is valid even without a
    // passive. The passive is added after the cards' triggers, hence last.
    const BattleSide& side = make_side(with({owned("fire_cinder_step", 2, 0)}, c.hero, c.level));
    ASSERT_FALSE(side.triggers.empty());
    EXPECT_EQ(side.triggers.back().id == "_hero_passive", c.passive) << c.hero << c.level;
    if (!c.passive) continue;
    const BattleCard& passive = side.triggers.back();
    const HeroRecord& hero = GameDatabase::hero(c.hero);
    EXPECT_EQ(passive.name, hero.passive.name);
    EXPECT_EQ(passive.type, "passive");
    EXPECT_EQ(passive.visual, "aura");
    EXPECT_EQ(passive.color, GameDatabase::school_light(hero.school));
    EXPECT_EQ(passive.trigger, hero.passive.trigger);
  }
  // ignis's level-1 talent is a fire bonus.
  EXPECT_DOUBLE_EQ(make_side(with({}, "ignis", 1)).mods.get(StatKey::school_amp), 0.15);
  // aurea's periodic passive rests its period before its first firing.
  EXPECT_DOUBLE_EQ(make_side(with({}, "aurea", 1)).triggers.back().cd_left, 5.0);
}

TEST_F(SideTest, VladHealsHisLevelBelowLevelThree) {
  const double catalog = *GameDatabase::hero("vlad").passive.actions[0].amount;
  // Below level 3 the heal equals the level, 1 or 2; from 3 on the catalog amount applies. The
  // build is empty, so the passive is the only trigger.
  const std::pair<int64_t, double> cases[] = {{1, 1.0}, {2, 2.0}, {3, catalog}, {6, catalog}};
  for (const auto& [level, amount] : cases) {
    const BattleSide& side = make_side(with({}, "vlad", level));
    ASSERT_EQ(side.triggers.size(), 1u);
    EXPECT_DOUBLE_EQ(*side.triggers[0].actions[0].amount, amount) << level;
  }
}

TEST_F(SideTest, PathStatsFromLevelThree) {
  Participant participant = with({}, "ignis", 2);
  participant.path = 1;
  // Path 1 is asked for at level 2 and becomes 0 without an error; the same participant keeps it
  // one level higher.
  EXPECT_EQ(make_side(participant).path, 0);
  participant.level = 3;
  const BattleSide& side = make_side(participant);
  EXPECT_EQ(side.path, 1);
  // ignis's first school is fire: its branch adds damage.
  EXPECT_DOUBLE_EQ(side.mods.get(StatKey::damage_amp), 0.08);
}

TEST_F(SideTest, UltimateByLevelAndEvolution) {
  struct Case {
    int64_t level;
    int64_t awakening;
    int expected_awakening;
  };
  // Level 4 is too low for awakening 1, so it becomes 0. An awakening of 3 at level 5 also becomes
  // 0 and is not cut down to 2.
  const Case cases[] = {{4, 1, 0}, {5, 1, 1}, {5, 3, 0}, {6, 2, 2}};
  for (const auto& c : cases) {
    Participant participant = with({}, "volt", c.level);
    participant.awakening = c.awakening;
    const BattleSide& side = make_side(participant);
    const HeroUltimate expected = UltimatePaths::at_level("volt", c.expected_awakening, static_cast<int>(c.level));
    EXPECT_EQ(side.awakening, c.expected_awakening) << c.level;
    EXPECT_EQ(side.ult_entry.name, expected.name);
    EXPECT_EQ(side.ult_name, expected.name);
    EXPECT_EQ(side.ult_entry.actions, expected.actions);
    EXPECT_EQ(side.ult_entry.id, "_ult");
    EXPECT_EQ(side.ult_entry.rarity, 4);
    EXPECT_EQ(side.ult_entry.awakening, c.expected_awakening);
  }
  // From level 6 the talent's bonus action comes last.
  EXPECT_EQ(make_side(with({}, "volt", 6)).ult_entry.actions.size(), GameDatabase::hero("volt").ult.actions.size() + 1);
}

// One draw per timed card, in build order; rituals keep 0.
TEST_F(SideTest, FirstTimersDrawOncePerTimedCard) {
  const BattleSide& side = make_side(with({owned("fire_ember", 2, 0), owned("fire_blast", 2, 0), owned("ice_shard", 2, 0),
                                       owned("shadow_veil", 2, 0)}),
                                 42);
  // A second generator with the same seed repeats the engine's draws in order. A draw added,
  // dropped or moved during set-up would shift the later values, so the build order is part of
  // what a seed means.
  SeededRng expected(42);
  for (std::size_t i = 0; i < side.actives.size(); ++i) {
    const BattleCard& card = side.actives[i];
    if (card.mana_trigger) {
      EXPECT_EQ(side.active_timers[i], 0.0);
      continue;
    }
    // A cooldown of 6 adds 0.6 s to a draw from 0.8 to 1.7, which puts the first cast between 1.4
    // and 2.3 s; a cooldown below 1 counts as 1 and adds 0.1.
    const double draw = expected.randf_range(0.8, 1.7);
    EXPECT_DOUBLE_EQ(side.active_timers[i], draw + 0.1 * std::max(1.0, card.cooldown)) << card.id;
  }
  // The hero then takes its two draws.
  expected.randf();
  expected.randf();
  // Equal states show that nothing else was drawn: the ritual and the aura take no draw.
  EXPECT_EQ(engine.rng.state(), expected.state());
}

TEST_F(SideTest, FirstRitualNeedsTwoRituals) {
  struct Case {
    std::vector<std::string> rituals;
    std::string chosen;
    std::string kept;
    int cursor;
  };
  // The cursor is the index of the chosen ritual, so the second of two gives 1. A single ritual
  // leaves nothing to choose, and a ritual outside the build is dropped; both end with an empty
  // choice and cursor 0.
  const Case cases[] = {{{"fire_blast"}, "fire_blast", "", 0},
                        {{"fire_blast", "ice_absolute_zero"}, "ice_absolute_zero", "ice_absolute_zero", 1},
                        {{"fire_blast", "ice_absolute_zero"}, "poison_acid_rain", "", 0}};
  for (const auto& c : cases) {
    std::vector<BuildEntry> build;
    for (const auto& id : c.rituals) build.push_back(owned(id, 2, 0));
    Participant participant = with(build);
    participant.first_ritual = c.chosen;
    const BattleSide& side = make_side(participant);
    EXPECT_EQ(side.first_ritual, c.kept) << c.chosen;
    EXPECT_EQ(side.ritual_cursor, c.cursor) << c.chosen;
  }
}

// Merely owned, the thorn crown gives its armour and thorns; chosen as the
// tactical relic, it acts by its tactical rule instead.
TEST_F(SideTest, TacticalRelicGivesNoSetUpEffect) {
  Participant participant = with({});
  participant.relics = {"thorn_crown"};
  // Copied out as a number, because the next make_side rebuilds the side and its hero unit.
  const double owned_armor = make_side(participant).hero_unit->base_armor;
  participant.tactical_relic = "thorn_crown";
  const BattleSide& side = make_side(participant);
  EXPECT_EQ(side.tactical_relic, "thorn_crown");
  // The two seats differ only in the tactical choice, so the gap is exactly the 20 armour that the
  // crown gives when merely owned.
  EXPECT_DOUBLE_EQ(owned_armor - side.hero_unit->base_armor, 20.0);
  EXPECT_DOUBLE_EQ(side.hero_unit->base_thorns, 0.0);
}

}  // namespace
}  // namespace velkor
