/*
 * Checks the hero side of the catalog through the static lookups of GameDatabase, with no fixture
 * and no state kept between tests. Some tests walk the whole table and hold each row to a rule,
 * while others compare a few named heroes with literal numbers and texts. The hero id joins
 * everything: it leads from a hero record to the presentation row with its talents, to the
 * familiar and to the two paths. A change to hero data therefore often needs a matching change to
 * the literals and totals here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalog/game_database.h"
#include "catalog_test_support.h"

namespace velkor {
namespace {

using DB = GameDatabase;

TEST(HeroesTest, TableHoldsTheHeroOrderWithValidReferences) {
  const auto& heroes = DB::heroes();
  // Fatal on a mismatch, because the loop uses one index for both this table and HERO_ORDER.
  ASSERT_EQ(heroes.size(), 24u);
  std::set<std::string> ids, names;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const HeroRecord& hero = heroes[i];
    EXPECT_EQ(hero.id, DB::HERO_ORDER[i]);
    EXPECT_TRUE(DB::has_school(hero.school)) << hero.id;
    EXPECT_GT(hero.hp, 0) << hero.id;
    EXPECT_GT(hero.attack, 0) << hero.id;
    EXPECT_GT(hero.interval, 0) << hero.id;
    EXPECT_FALSE(hero.title.empty());
    EXPECT_FALSE(hero.bio.empty());
    EXPECT_FALSE(hero.passive.name.empty());
    EXPECT_FALSE(hero.passive.desc.empty());
    EXPECT_FALSE(hero.ult.name.empty());
    EXPECT_FALSE(hero.ult.desc.empty());
    EXPECT_FALSE(hero.ult.visual.empty());
    EXPECT_FALSE(hero.ult.actions.empty());
    const HeroPresentation& row = DB::hero_presentation(hero.id);
    // Fatal as well: the next lines read schools[0] and schools[1], which a shorter list would not
    // hold.
    ASSERT_EQ(row.schools.size(), 2u) << hero.id;
    // The hero's own school is stored twice, in the hero record and as the first entry of its
    // presentation row, so both must change together.
    EXPECT_EQ(row.schools[0], hero.school) << hero.id;
    EXPECT_TRUE(DB::has_school(row.schools[1])) << hero.id;
    ids.insert(hero.id);
    names.insert(hero.name);
  }
  // A set drops repeats, so 24 entries after 24 inserts prove that no id and no name occurs twice.
  EXPECT_EQ(ids.size(), 24u);
  EXPECT_EQ(names.size(), 24u);
}

TEST(HeroesTest, EveryHeroActionUsesKnownTypesAndTargets) {
  // Gathers actions from all three places a hero can carry them, the passive, the ultimate and the
  // talents' ultimate bonuses, so that one loop can apply the same rules. The id travels along
  // only to name the hero in a failure message.
  std::vector<std::pair<std::string, ActionRecord>> actions;
  for (const HeroRecord& hero : DB::heroes()) {
    for (const ActionRecord& action : hero.passive.actions) actions.emplace_back(hero.id, action);
    for (const ActionRecord& action : hero.ult.actions) actions.emplace_back(hero.id, action);
    for (const HeroTalent& talent : DB::hero_presentation(hero.id).talents) {
      if (talent.ult_bonus) actions.emplace_back(hero.id, *talent.ult_bonus);
    }
  }
  for (const auto& [id, action] : actions) {
    EXPECT_TRUE(catalog_test::ACTION_TYPES.count(action.type)) << id << " " << action.type;
    if (!action.target.empty()) {
      EXPECT_TRUE(catalog_test::TARGETS.count(action.target)) << id << " " << action.target;
    } else {
      // A target may be left out only for these three types. An action of another type with an
      // empty target fails here, even though target_or_default would read it as "self".
      EXPECT_TRUE(action.type == "summon" || action.type == "mana" || action.type == "rewind") << id;
    }
    if (action.type == "buff") {
      // A buff names its stat as text. key_of has no value for a word that is not a StatKey name,
      // so a misspelt stat is caught here.
      EXPECT_TRUE(StatMods::key_of(action.stat).has_value()) << id << action.stat;
    }
  }
}

TEST(HeroesTest, BaseNumbersMatchTheirRows) {
  struct Case {
    std::string_view id;
    std::string_view name;
    double hp, attack, interval, armor, crit, dodge;
  };
  // Values follow the member order of Case: the "kage" row reads as hp 830, attack 54, interval
  // 1.09, armor 6, crit 0.16 and dodge 0.15.
  const Case cases[] = {
      {"ignis", "Эмбер", 900, 56, 1.1, 8, 0.1, 0.03},     {"kage", "Талрон", 830, 54, 1.09, 6, 0.16, 0.15},
      {"rune", "Монолит", 1180, 45, 1.3, 18, 0.04, 0.01}, {"eid", "Эйд", 925, 60, 1, 9, 0.1, 0.03},
      {"nima", "Нима", 1060, 47, 0.94, 12, 0.08, 0.04},   {"iskra", "Искра", 930, 51, 1.09, 11, 0.07, 0.02},
  };
  for (const Case& c : cases) {
    const HeroRecord& hero = DB::hero(c.id);
    EXPECT_EQ(hero.name, c.name);
    // These comparisons of doubles are exact. They hold while the table stores the same decimal
    // literals and does no arithmetic on them.
    EXPECT_EQ(hero.hp, c.hp);
    EXPECT_EQ(hero.attack, c.attack);
    EXPECT_EQ(hero.interval, c.interval);
    EXPECT_EQ(hero.armor, c.armor);
    EXPECT_EQ(hero.crit, c.crit);
    EXPECT_EQ(hero.dodge, c.dodge);
  }
}

TEST(HeroesTest, UnknownIdsGetEmptyRecordsAndDefaults) {
  // Lookup goes by the exact id, so a display name such as "Эмбер" and the upper-case "IGNIS"
  // miss, although both belong to the hero "ignis".
  for (std::string_view id : {"", "Эмбер", "IGNIS", "frost"}) {
    EXPECT_TRUE(DB::hero(id).empty()) << id;
    EXPECT_EQ(DB::hero_combat(id), "ranged") << id;
    // An unknown id still gets a filled familiar, so the familiar alone cannot tell a caller that
    // the id was wrong; hero(id).empty() can.
    EXPECT_EQ(DB::familiar(id).name, "Феникс") << id;
    EXPECT_EQ(DB::familiar(id).motion, "fly") << id;
    const HeroPresentation& row = DB::hero_presentation(id);
    EXPECT_EQ(row.role, "");
    EXPECT_EQ(row.schools, std::vector<std::string>{"velkor"});
    EXPECT_EQ(row.combat, "ranged");
    EXPECT_TRUE(row.talents.empty());
  }
  EXPECT_EQ(DB::hero("ignis").name, "Эмбер");
  // "melee" differs from the default, so this line proves that the row was found. The "ranged"
  // answer for "lyra" would look the same for an unknown id.
  EXPECT_EQ(DB::hero_combat("rune"), "melee");
  EXPECT_EQ(DB::hero_combat("lyra"), "ranged");
}

TEST(HeroesTest, PassiveTriggersAndTheirTalentLevels) {
  // hero, trigger, chance, cooldown, level of the talent with the passive mark (0: none)
  struct Case {
    std::string_view id;
    std::string_view trigger;
    double chance, cooldown;
    int passive_level;
  };
  const Case cases[] = {
      {"ignis", "on_hit", 1, 0, 3},   {"slyva", "on_hit", 1, 0, 3},     {"morwen", "aura", 1, 0, 3},
      {"kage", "on_crit", 1, 0, 3},   {"aurea", "periodic", 1, 5, 1},   {"volt", "on_crit", 1, 0, 3},
      {"thrag", "periodic", 1, 4, 3}, {"bombur", "on_hit", 0.32, 0, 3}, {"elowen", "periodic", 1, 5, 3},
      {"vlad", "on_hit", 1, 0, 1},    {"rune", "aura", 1, 0, 0},        {"pest", "periodic", 1, 4.5, 3},
      {"lyra", "aura", 1, 0, 0},      {"iskra", "aura", 1, 0, 0},
  };
  // Sorts heroes by the trigger as stored, before any default is applied. The totals 10, 2 and 12
  // add up to the 24 heroes, so moving one hero to another group changes two of them.
  int triggered = 0, auras_without_actions = 0, text_only = 0;
  for (const HeroRecord& hero : DB::heroes()) {
    const HeroPassive& passive = hero.passive;
    if (passive.trigger.empty()) {
      ++text_only;
      EXPECT_TRUE(passive.actions.empty()) << hero.id;
    } else if (passive.trigger == "aura") {
      ++auras_without_actions;
      EXPECT_TRUE(passive.actions.empty()) << hero.id;
    } else {
      ++triggered;
      EXPECT_FALSE(passive.actions.empty()) << hero.id;
    }
  }
  EXPECT_EQ(triggered, 10);
  EXPECT_EQ(auras_without_actions, 2);
  EXPECT_EQ(text_only, 12);
  for (const Case& c : cases) {
    const HeroPassive& passive = DB::hero(c.id).passive;
    // Four cases expect "aura", yet only two heroes store that word. The rest have an empty
    // trigger, which trigger_or_aura reads as "aura".
    EXPECT_EQ(passive.trigger_or_aura(), c.trigger) << c.id;
    EXPECT_DOUBLE_EQ(passive.chance_or_default(), c.chance) << c.id;
    EXPECT_DOUBLE_EQ(passive.cooldown_or_default(), c.cooldown) << c.id;
    const auto& talents = DB::hero_presentation(c.id).talents;
    // Finds the first talent with the passive mark. Reaching end() gives level 0 in the comparison
    // below, as expected for "rune", "lyra" and "iskra", and keeps end() from being dereferenced.
    auto marked = std::find_if(talents.begin(), talents.end(), [](const HeroTalent& t) { return t.passive; });
    EXPECT_EQ(marked == talents.end() ? 0 : marked->level, c.passive_level) << c.id;
  }
}

TEST(HeroesTest, UltimatesCarryTheirActions) {
  const HeroUltimate& volt = DB::hero("volt").ult;
  ASSERT_EQ(volt.actions.size(), 3u);
  EXPECT_EQ(volt.actions[2].type, "chain");
  // The amount is optional, and an empty optional never equals a plain number. The line thus
  // checks that the key is present as well as its value.
  EXPECT_EQ(volt.actions[2].amount, 45.0);
  EXPECT_EQ(volt.actions[2].jumps, 3);
  const HeroUltimate& elowen = DB::hero("elowen").ult;
  ASSERT_EQ(elowen.actions.size(), 3u);
  EXPECT_EQ(elowen.actions[1].type, "shield");
  EXPECT_EQ(elowen.actions[1].percent_max, 0.2);
  EXPECT_EQ(elowen.actions[1].once, true);
  EXPECT_EQ(DB::hero("solan").ult.desc, "100 урона всем врагам и 95 щита себе.");
  const HeroUltimate& eid = DB::hero("eid").ult;
  // Only this phrase is pinned; the words around it can change without failing the test.
  EXPECT_NE(eid.desc.find("самой долгой перезарядке обычного активного навыка"), std::string::npos);
  ASSERT_EQ(eid.actions.size(), 2u);
  EXPECT_EQ(eid.actions[1].type, "rewind");
  EXPECT_EQ(eid.actions[1].count, 1);
  EXPECT_TRUE(eid.actions[1].target.empty());
  const HeroUltimate& vesna = DB::hero("vesna").ult;
  ASSERT_EQ(vesna.actions.size(), 2u);
  EXPECT_EQ(vesna.actions[1].amount, 95.0);
  EXPECT_EQ(DB::hero("bran").ult.actions[0].summon_bonus, 40.0);
  EXPECT_EQ(DB::hero("nima").ult.actions[0].poison_bonus, 30.0);
}

TEST(HeroesTest, TalentsComeAtLevelsOneThreeAndSixWithOneUltimateBonus) {
  for (std::string_view id : DB::HERO_ORDER) {
    const auto& talents = DB::hero_presentation(id).talents;
    ASSERT_EQ(talents.size(), 3u) << id;
    EXPECT_EQ(talents[0].level, 1);
    EXPECT_EQ(talents[1].level, 3);
    EXPECT_EQ(talents[2].level, 6);
    EXPECT_FALSE(talents[0].ult_bonus.has_value()) << id;
    EXPECT_FALSE(talents[1].ult_bonus.has_value()) << id;
    // Fatal, since the next line reads through the optional. Only the third talent, at level 6,
    // may hold an ultimate bonus.
    ASSERT_TRUE(talents[2].ult_bonus.has_value()) << id;
    EXPECT_FALSE(talents[2].ult_bonus->type.empty()) << id;
    for (const HeroTalent& talent : talents) EXPECT_FALSE(talent.text.empty()) << id;
  }
}

TEST(HeroesTest, TalentStatsAddUpByLevel) {
  // Adds the start shield of each talent reached at the given level. For "aurea", level 2 counts
  // only the level 1 talent and gives 0.08; level 3 adds 0.02 from the second talent and gives
  // 0.1. A talent without the key adds 0.
  auto shield_at = [](std::string_view id, int level) {
    double sum = 0;
    for (const HeroTalent& talent : DB::hero_presentation(id).talents) {
      if (talent.level <= level) sum += talent.stats.get(StatKey::start_shield_pct);
    }
    return sum;
  };
  EXPECT_DOUBLE_EQ(shield_at("aurea", 2), 0.08);
  EXPECT_DOUBLE_EQ(shield_at("aurea", 3), 0.1);
  EXPECT_TRUE(DB::hero_presentation("vlad").talents[1].stats.empty());
  EXPECT_DOUBLE_EQ(DB::hero_presentation("pest").talents[1].stats.get(StatKey::hp_flat), 85);
  EXPECT_DOUBLE_EQ(DB::hero_presentation("kage").talents[1].stats.get(StatKey::dodge), 0.06);
  const ActionRecord& nima = *DB::hero_presentation("nima").talents[2].ult_bonus;
  EXPECT_EQ(nima.requires_poison, true);
  EXPECT_EQ(DB::hero_presentation("bran").talents[2].ult_bonus->target, "enemy_summons");
}

TEST(HeroesTest, FamiliarsAndPresentationRows) {
  int with_class = 0;
  for (std::string_view id : DB::HERO_ORDER) {
    const FamiliarRecord& companion = DB::familiar(id);
    EXPECT_FALSE(companion.name.empty());
    EXPECT_EQ(companion.role, "ranged");
    EXPECT_TRUE(companion.motion == "fly" || companion.motion == "run" || companion.motion == "float") << id;
    const HeroPresentation& row = DB::hero_presentation(id);
    EXPECT_TRUE(row.combat == "melee" || row.combat == "ranged") << id;
    // A role either contains the separator " • " or must repeat the hero's title word for word.
    // With 18 of the first kind among 24 heroes, six titles are tied to their roles.
    if (row.role.find(" • ") != std::string::npos) {
      ++with_class;
    } else {
      EXPECT_EQ(row.role, DB::hero(id).title) << id;
    }
  }
  EXPECT_EQ(with_class, 18);
  EXPECT_EQ(DB::familiar("nyxar").motion, "float");
  // "float" counts as airborne too, so code that needs this answer should call airborne() and not
  // compare the motion with "fly".
  EXPECT_TRUE(DB::familiar("nyxar").airborne());
  EXPECT_FALSE(DB::familiar("slyva").airborne());
  EXPECT_EQ(DB::familiar("aurea").name, "Грифон");
  EXPECT_EQ(DB::hero_presentation("eid").schools, (std::vector<std::string>{"velkor", "ice"}));
}

TEST(HeroesTest, PathInfoAnswersBranchesAsFreshCopies) {
  const HeroPath first = DB::path_info("ignis", 1);
  EXPECT_EQ(first.name, "Пламя");
  EXPECT_EQ(first.school, "fire");
  EXPECT_EQ(first.bond, "+40% атаки спутника");
  EXPECT_DOUBLE_EQ(first.stats.get(StatKey::damage_amp), 0.08);
  const HeroPath second = DB::path_info("ignis", 2);
  EXPECT_EQ(second.name, "Разряд");
  EXPECT_EQ(second.school, "lightning");
  EXPECT_EQ(second.bond, "+60% здоровья спутника");
  // Branches are numbered 1 and 2. Values on either side, such as 0, 3 and -1, give an empty path
  // and empty stats, just as an unknown id does.
  for (const auto& [id, branch] : std::vector<std::pair<std::string, int>>{
           {"ignis", 0}, {"ignis", 3}, {"ignis", -1}, {"frost", 1}, {"", 2}}) {
    EXPECT_TRUE(DB::path_info(id, branch).empty()) << id << branch;
    EXPECT_TRUE(DB::path_stats(id, branch).empty()) << id << branch;
  }
  for (std::string_view id : DB::HERO_ORDER) {
    for (int branch = 1; branch <= 2; ++branch) {
      // path_stats must stay a shortcut for the stats of path_info, for both branches of each
      // hero.
      EXPECT_EQ(DB::path_stats(id, branch), DB::path_info(id, branch).stats) << id << branch;
    }
  }
  HeroPath changed = DB::path_info("slyva", 1);
  // Writes to the answer must not reach the catalog: the lookup that follows still gives 0.09 and
  // not the 0.5 set here.
  changed.stats.set(StatKey::start_shield_pct, 0.5);
  EXPECT_DOUBLE_EQ(DB::path_info("slyva", 1).stats.get(StatKey::start_shield_pct), 0.09);
  EXPECT_TRUE(DB::path_info("slyva", 1).stats.has("start_shield_pct"));
  // has() is needed to see that a key is missing, since get() would answer 0 for it.
  EXPECT_FALSE(DB::path_info("ignis", 1).stats.has("start_shield_pct"));
  const HeroPath necro = DB::path_info("selene", 1);
  EXPECT_DOUBLE_EQ(necro.stats.get(StatKey::summon_hp), 0.25);
  EXPECT_DOUBLE_EQ(necro.stats.get(StatKey::summon_attack), 0.25);
  for (std::string_view school : DB::SCHOOL_ORDER) EXPECT_FALSE(DB::school_path(school).empty()) << school;
}

}  // namespace
}  // namespace velkor
