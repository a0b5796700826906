/*
 * Checks the 70 skill cards: their order in the table, totals per kind, rules that each card must
 * meet, lookups and a sample of exact values. Position carries meaning, as the first 60 cards run
 * school by school in blocks of six and the last ten add one per school. The rules tie fields
 * together, so type and trigger decide whether a card has a cooldown, a chance or actions. Adding
 * or changing a card usually moves several totals at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalog/game_database.h"
#include "catalog_test_support.h"

namespace velkor {
namespace {

using DB = GameDatabase;

using catalog_test::ACTION_TYPES;
using catalog_test::TARGETS;

// The visuals a card may name. The set is compared with those in use as well, so an entry that no
// card uses fails just like a card with an unlisted visual.
const std::set<std::string> VISUALS = {
    "projectile", "ember",     "fireball", "explosion", "meteor",     "shard",    "shield",    "nova",
    "shatter",    "blizzard",  "dart",     "cloud",     "rain",       "plague",   "slash",     "shadow",
    "backstab",   "execution", "beam",     "halo",      "heal",       "sunburst", "chain",     "orb",
    "storm",      "summon",    "skull",    "siphon",    "bloodslash", "rage",     "bloodmoon", "velkor",
    "rune",       "clock",     "mirror",   "grandrune", "bash",       "thorns",   "stun",      "fortress",
    "poison",     "lightning", "necro",    "blood"};

TEST(SkillsTest, OrderIsSixCardsPerSchoolThenOneMorePerSchool) {
  const auto& skills = DB::skills();
  // Fatal, because the loops below index up to 69.
  ASSERT_EQ(skills.size(), 70u);
  for (std::size_t s = 0; s < 10; ++s) {
    // Card i of school s stands at s * 6 + i, so school 2, card 3 is at 15. The seventh card of
    // the same school is at 60 + s, here 62.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(skills[s * 6 + i].school, DB::SCHOOL_ORDER[s]) << s * 6 + i;
    EXPECT_EQ(skills[60 + s].school, DB::SCHOOL_ORDER[s]) << 60 + s;
  }
  EXPECT_EQ(skills.front().id, "fire_ember");
  EXPECT_EQ(skills[59].id, "tactics_unbreakable");
  EXPECT_EQ(skills.back().id, "tactics_trap");
}

TEST(SkillsTest, CountsPerTypeTriggerRarityAndSchool) {
  // Types, passive triggers and "timed" share this one map, so its values overlap and do not add
  // up to 70.
  std::map<std::string, int> by_kind;
  std::map<int, int> by_rarity;
  std::map<std::string, int> legendary, rituals, per_school;
  int with_chance = 0;
  for (const SkillRecord& card : DB::skills()) {
    ++by_kind[card.type];
    if (card.type == "passive") ++by_kind[card.trigger];
    if (card.is_ritual()) ++rituals[card.school];
    // An active card without a trigger counts as timed. That makes 38 of 48; the other ten must
    // have the trigger "mana" by the rule in the next test.
    if (card.type == "active" && card.trigger.empty()) ++by_kind["timed"];
    if (card.rarity == 4) ++legendary[card.school];
    ++by_rarity[card.rarity];
    ++per_school[card.school];
    if (card.chance) ++with_chance;
  }
  EXPECT_EQ(by_kind["active"], 48);
  EXPECT_EQ(by_kind["timed"], 38);
  EXPECT_EQ(by_kind["passive"], 22);
  EXPECT_EQ(by_kind["aura"], 9);
  EXPECT_EQ(by_kind["on_hit"], 5);
  EXPECT_EQ(by_kind["on_damage_taken"], 4);
  EXPECT_EQ(by_kind["on_crit"], 3);
  EXPECT_EQ(by_kind["on_ally_death"], 1);
  // Equals the 22 passives less the 9 auras, since the next test asks for a chance on exactly the
  // passives that are not auras.
  EXPECT_EQ(with_chance, 13);
  // The four rarities add up to 70, so a card moved from one rarity to another changes two
  // numbers.
  EXPECT_EQ(by_rarity, (std::map<int, int>{{1, 23}, {2, 19}, {3, 18}, {4, 10}}));
  for (std::string_view school : DB::SCHOOL_ORDER) {
    const std::string key(school);
    // The [] operator adds a missing school with 0, so a school without cards shows up as a plain
    // mismatch.
    EXPECT_EQ(per_school[key], 7) << school;
    EXPECT_EQ(legendary[key], 1) << school;
    EXPECT_EQ(rituals[key], 1) << school;
  }
}

TEST(SkillsTest, EveryRecordIsWellFormed) {
  std::set<std::string> ids, names, visuals;
  for (const SkillRecord& card : DB::skills()) {
    // Adds the card id to each failure in this round of the loop, so the checks below need not
    // print it.
    SCOPED_TRACE(card.id);
    EXPECT_TRUE(ids.insert(card.id).second);
    EXPECT_TRUE(names.insert(card.name).second);
    visuals.insert(card.visual);
    EXPECT_TRUE(VISUALS.count(card.visual)) << card.visual;
    // Ids start with the school key, except that lightning cards use "storm_". Searching backwards
    // from position 0 can match only at the start, which makes rfind a prefix test.
    const std::string prefix = card.school == "lightning" ? "storm_" : card.school + "_";
    EXPECT_EQ(card.id.rfind(prefix, 0), 0u);
    EXPECT_GE(card.rarity, 1);
    EXPECT_LE(card.rarity, 4);
    EXPECT_FALSE(card.desc.empty());
    EXPECT_LE(card.actions.size(), 3u);
    if (card.type == "active") {
      // Fatal, because the ritual checks read through this optional. A failure ends the whole
      // test, so later cards go unchecked until it is mended.
      ASSERT_TRUE(card.cooldown.has_value());
      EXPECT_TRUE(card.trigger.empty() || card.trigger == "mana");
      if (card.is_ritual()) {
        EXPECT_GE(*card.cooldown, 8.0);
        EXPECT_LE(*card.cooldown, 13.5);
      }
      EXPECT_FALSE(card.actions.empty());
      EXPECT_FALSE(card.chance.has_value());
    } else {
      ASSERT_EQ(card.type, "passive");
      EXPECT_FALSE(card.cooldown.has_value());
      EXPECT_FALSE(card.trigger.empty());
      // Holds both ways: an aura must have no actions, and another passive must have some. The
      // next line ties the chance to the trigger in the same manner.
      EXPECT_EQ(card.trigger == "aura", card.actions.empty());
      EXPECT_EQ(card.trigger != "aura", card.chance.has_value());
    }
    for (const ActionRecord& action : card.actions) {
      EXPECT_TRUE(ACTION_TYPES.count(action.type)) << action.type;
      if (!action.target.empty()) {
        EXPECT_TRUE(TARGETS.count(action.target)) << action.target;
      }
      // Only the types that ignore targets leave the target out.
      if (action.target.empty()) {
        EXPECT_TRUE(action.type == "summon" || action.type == "mana" || action.type == "cooldown_reset")
            << action.type;
      }
    }
    for (const auto& [key, value] : card.stats.entries())
      EXPECT_TRUE(StatMods::key_of(key).has_value()) << key;
  }
  EXPECT_EQ(VISUALS.size(), 44u);
  // Equality works in both directions, so removing the last card with some visual means removing
  // that visual from the set too.
  EXPECT_EQ(visuals, VISUALS);
}

TEST(SkillsTest, LookupsAndSchoolLists) {
  // A school key, a hero id, other case and a trailing blank all miss: only the exact card id is
  // found.
  for (std::string_view id : {"", "fire", "ignis", "FIRE_EMBER", "fire_ember "}) {
    EXPECT_TRUE(DB::skill(id).empty()) << id;
    EXPECT_FALSE(DB::has_skill(id)) << id;
  }
  EXPECT_EQ(DB::skill("fire_ember").name, "Тлеющий уголёк");
  EXPECT_EQ(DB::skill("fire_ember").desc, "28 урона. Горение 6/с на 4 с.");
  EXPECT_EQ(DB::skill("shadow_veil").desc, "+10% уклонения и +5% крита.");
  // The list keeps table order, so "fire_anvil" comes last: it stands at position 60, after the
  // first block of six.
  EXPECT_EQ(DB::skills_for_school("fire"),
            (std::vector<std::string>{"fire_ember", "fire_cinder_step", "fire_inferno_orb", "fire_blast",
                                      "fire_incinerate", "fire_meteor", "fire_anvil"}));
  const auto storm = DB::skills_for_school("lightning");
  ASSERT_EQ(storm.size(), 7u);
  EXPECT_EQ(storm.front(), "storm_spark");
  for (const std::string& id : storm) EXPECT_EQ(id.rfind("storm_", 0), 0u);
  // Lists go by school key. "storm" is only the id prefix of lightning cards, so it finds nothing.
  EXPECT_TRUE(DB::skills_for_school("storm").empty());
  EXPECT_TRUE(DB::skills_for_school("").empty());
  // The answer is the table's own record.
  EXPECT_EQ(&DB::skill("ice_shard"), &DB::skills()[6]);
}

TEST(SkillsTest, CardValuesAsTabled) {
  const SkillRecord& meteor = DB::skill("fire_meteor");
  ASSERT_EQ(meteor.actions.size(), 3u);
  EXPECT_EQ(meteor.actions[2].type, "stun");
  EXPECT_EQ(meteor.actions[2].duration, 0.3);
  EXPECT_EQ(meteor.cooldown, 12.5);
  const SkillRecord& rewind = DB::skill("velkor_rewind");
  EXPECT_EQ(rewind.actions[0].type, "cooldown_reset");
  EXPECT_EQ(rewind.actions[0].seconds, 2.0);
  EXPECT_EQ(rewind.actions[0].once_per_cast, true);
  const SkillRecord& hunt = DB::skill("shadow_hunt");
  EXPECT_EQ(hunt.actions[0].threshold, 0.5);
  EXPECT_EQ(hunt.actions[0].bonus, 35.0);
  const SkillRecord& legion = DB::skill("necro_legion");
  EXPECT_EQ(legion.actions[0].count, 2);
  EXPECT_EQ(legion.actions[0].name, "Дух стаи");
  EXPECT_DOUBLE_EQ(DB::skill("poison_decay").stats.get(StatKey::poison_amp), 0.2);
  EXPECT_DOUBLE_EQ(DB::skill("poison_blood").chance_or_default(), 0.35);
  EXPECT_EQ(DB::skill("light_judgment").actions[2].refresh, true);
  EXPECT_EQ(DB::skill("blood_vow").actions[0].target, "hit");
  EXPECT_EQ(DB::skill("tactics_unbreakable").desc.find('\n') != std::string::npos, true);
  const auto lines = std::count(DB::skill("tactics_unbreakable").desc.begin(),
                                DB::skill("tactics_unbreakable").desc.end(), '\n');
  // Two line breaks mean that the text is shown on three lines.
  EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace velkor
