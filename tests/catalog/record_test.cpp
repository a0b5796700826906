/*
 * Tries the value types beneath the catalog on small hand-made data, without going through
 * GameDatabase, so a failure points at a type and not at table content. StatMods holds stat values
 * by key, ActionRecord holds one action with optional keys, and ActionList either views a lasting
 * vector of such records or owns its own. The remaining tests cover the id index, the school
 * counter and the star sum. Much of what is checked is the difference between a key that is absent
 * and one that is held with a default or zero value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/action_builder.h"
#include "catalog/action_list.h"
#include "catalog/action_record.h"
#include "catalog/build_rules.h"
#include "catalog/key_index.h"
#include "catalog/school_counts.h"
#include "catalog/stat_mods.h"

namespace velkor {
namespace {

TEST(StatModsTest, KeepsHeldKeysInWritingOrderAndUnknownKeysAfter) {
  StatMods mods{{StatKey::heal_amp, 0.2}, {StatKey::hp_pct, 0.04}};
  // "mystery" is no StatKey name, so it can be reached only by text. The set still keeps it and
  // lists it after the known keys.
  mods.set("mystery", 3.0);
  // Adding to a held key keeps its place: hp_pct becomes 0.04 + 0.01 = 0.05 and stays second in
  // entries().
  mods.add("hp_pct", 0.01);
  EXPECT_DOUBLE_EQ(mods.get(StatKey::hp_pct), 0.05);
  EXPECT_DOUBLE_EQ(mods.get("mystery"), 3.0);
  EXPECT_TRUE(mods.has("heal_amp"));
  EXPECT_FALSE(mods.has(StatKey::armor));
  EXPECT_DOUBLE_EQ(mods.get("armor"), 0.0);
  const auto entries = mods.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "heal_amp");
  EXPECT_EQ(entries[1].first, "hp_pct");
  EXPECT_EQ(entries[2].first, "mystery");
}

TEST(StatModsTest, EqualityIgnoresWritingOrderButNotHeldKeys) {
  StatMods a{{StatKey::crit, 0.1}, {StatKey::armor, 5}};
  StatMods b{{StatKey::armor, 5}, {StatKey::crit, 0.1}};
  EXPECT_EQ(a, b);
  // A key held as zero still counts. get() would answer 0 for dodge on both sides, yet the sets
  // differ because only b holds it.
  b.set(StatKey::dodge, 0.0);
  EXPECT_NE(a, b);
  a.set("custom", 1.0);
  StatMods c = a;
  EXPECT_EQ(a, c);
  c.set("custom", 2.0);
  EXPECT_NE(a, c);
}

TEST(StatModsTest, HoldsAKeyWrittenAsZeroAndSumsSets) {
  StatMods mods;
  EXPECT_TRUE(mods.empty());
  mods.set(StatKey::start_shield_pct, 0.0);
  EXPECT_TRUE(mods.has("start_shield_pct"));
  StatMods other{{StatKey::start_shield_pct, 0.09}, {StatKey::crit, 0.1}};
  mods.add(other);
  EXPECT_DOUBLE_EQ(mods.get(StatKey::start_shield_pct), 0.09);
  EXPECT_DOUBLE_EQ(mods.get(StatKey::crit), 0.1);
  for (std::size_t i = 0; i < STAT_KEY_COUNT; ++i) {
    // The cast relies on StatKey values running from 0 to STAT_KEY_COUNT - 1. Each name must lead
    // back to its own key, so two keys sharing a name would fail.
    const auto key = static_cast<StatKey>(i);
    EXPECT_EQ(StatMods::key_of(StatMods::name_of(key)), key);
  }
  EXPECT_FALSE(StatMods::key_of("storm").has_value());
}

TEST(StatModsTest, AddsAScaledSetInItsOrder) {
  StatMods card{{StatKey::crit, 0.05}, {StatKey::armor, 4.0}};
  card.set("custom", 2.0);
  StatMods side{{StatKey::armor, 1.0}};
  // Each value is multiplied before it is added: armor gives 1 + 4 * 2.5 = 11, crit 0.05 * 2.5 =
  // 0.125 and custom 2 * 2.5 = 5. The factor does not touch what side already held.
  side.add_scaled(card, 2.5);
  EXPECT_DOUBLE_EQ(side.get(StatKey::armor), 11.0);
  EXPECT_DOUBLE_EQ(side.get(StatKey::crit), 0.125);
  EXPECT_DOUBLE_EQ(side.get("custom"), 5.0);
  const std::vector<std::pair<std::string, double>> order = {
      {"armor", 11.0}, {"crit", 0.125}, {"custom", 5.0}};
  // armor comes first because side held it before the call, although card lists crit first. Keys
  // new to side follow in the order of card.
  EXPECT_EQ(side.entries(), order);
}

// The least a record needs to be indexed here: an id member.
struct Keyed {
  std::string id;
};

TEST(KeyIndexTest, FindsEveryIdAndNothingElse) {
  std::vector<Keyed> table;
  for (int i = 0; i < 70; ++i) table.push_back({"card_" + std::to_string(i)});
  table.push_back({"card_3"});  // a repeated id: its first record is found
  const KeyIndex index(table);
  // Runs over the first 70 records only. For i = 3 the answer must be 3, not 70, where the same id
  // stands again.
  for (std::size_t i = 0; i < 70; ++i) EXPECT_EQ(index.find(table[i].id), i) << table[i].id;
  // Near misses, such as a bare prefix, the number after the last, a trailing blank, other case
  // and a leading zero, show that the whole id is compared.
  for (const char* missing : {"", "card_", "card_70", "card_3 ", "CARD_3", "card_03"}) {
    EXPECT_FALSE(index.find(missing).has_value()) << missing;
  }
  const KeyIndex empty(std::vector<Keyed>{});
  EXPECT_FALSE(empty.find("card_1").has_value());
}

TEST(ActionListTest, ViewsALastingListUntilChanged) {
  // Static, so that the vector outlives the lists that view it; lasting() takes no copy, as the
  // equal data() pointers below show.
  static const std::vector<ActionRecord> catalog = {act("damage").amount(28).to("enemy"),
                                                    act("heal").amount(9)};
  ActionList card = ActionList::lasting(catalog);
  const ActionList copy = card;
  EXPECT_EQ(card.data(), catalog.data());
  EXPECT_EQ(copy.data(), catalog.data());
  EXPECT_EQ(card, catalog);

  // edit() gives the list records of its own before the write. The catalog and the other list
  // viewing it therefore keep 28 while this one reads 40.
  card.edit()[0].amount = 40.0;
  EXPECT_EQ(*card[0].amount, 40.0);
  EXPECT_EQ(*catalog[0].amount, 28.0);  // the viewed list is never written
  EXPECT_EQ(copy, catalog);
  EXPECT_EQ(card.size(), 2u);
  EXPECT_NE(card, copy);

  const ActionList own = {act("stun").duration(1)};
  EXPECT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].type, "stun");
  EXPECT_TRUE(ActionList().empty());
}

// The codes a list keeps are those of its words, through copies, changes and
// lists longer than the codes kept.
TEST(ActionListTest, KeptCodesFollowTheWords) {
  static const std::vector<ActionRecord> catalog = {act("damage").to("all_enemies"), act("heal"),
                                                    act("odd").to("hit")};
  // Reads the codes afresh from each record's words and compares them with the kept ones. It stops
  // at KEPT_CODES, because a longer list keeps no codes beyond that.
  const auto matches = [](const ActionList& list) {
    const ActionCodes* codes = list.kept_codes();
    for (std::size_t i = 0; i < list.size() && i < ActionList::KEPT_CODES; ++i) {
      const ActionCodes read = ActionCodes::of(list[i]);
      if (codes[i].type != read.type || codes[i].target != read.target) return false;
    }
    return true;
  };
  ActionList card = ActionList::lasting(catalog);
  EXPECT_TRUE(matches(card));
  EXPECT_EQ(card.kept_codes()[0].type, ActionType::damage);
  EXPECT_EQ(card.kept_codes()[0].target, ActionTarget::all_enemies);
  // "heal" was built without a target, and its code is that of self, in line with
  // target_or_default. An unknown word such as "odd" gets the code other.
  EXPECT_EQ(card.kept_codes()[1].target, ActionTarget::self);
  EXPECT_EQ(card.kept_codes()[2].type, ActionType::other);

  const ActionList copy = card;
  card.edit()[0].type = "stun";
  // The word is assigned after edit() has returned, so the kept codes cannot be settled inside
  // edit(); they must still match when read later.
  card.edit()[1].target = "enemy";
  EXPECT_TRUE(matches(card));
  EXPECT_EQ(card.kept_codes()[0].type, ActionType::stun);
  EXPECT_EQ(card.kept_codes()[1].target, ActionTarget::enemy);
  EXPECT_TRUE(matches(copy));
  EXPECT_EQ(copy.kept_codes()[0].type, ActionType::damage);

  // Longer than the kept codes by three, with the one differing action last, where no code is kept
  // for it.
  std::vector<ActionRecord> long_list(ActionList::KEPT_CODES + 3, act("mana"));
  long_list.back() = act("chain");
  ActionList many(long_list);
  EXPECT_TRUE(matches(many));
  // Assigning a list must replace its codes too, or the first would still be that of "mana".
  many = ActionList::lasting(catalog);
  EXPECT_TRUE(matches(many));
  EXPECT_EQ(many.kept_codes()[0].type, ActionType::damage);
}

TEST(ActionRecordTest, ReadsAbsentKeysAsTheirTypeDefaults) {
  struct Case {
    const char* type;
    double duration;
    double amount;
    double value;
  };
  // Defaults depend on the type: an absent duration reads as 2.0 for "slow" but 0.7 for "stun",
  // and as 0 for "damage".
  const Case cases[] = {{"status", 3.0, 0.0, 0.0}, {"slow", 2.0, 0.2, 0.0},     {"freeze", 1.0, 0.0, 0.0},
                        {"stun", 0.7, 0.0, 0.0},   {"brittle", 3.0, 0.0, 0.18}, {"buff", 3.0, 0.0, 0.0},
                        {"shield", 0.0, 0.0, 0.0}, {"damage", 0.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    ActionRecord action;
    action.type = c.type;
    EXPECT_DOUBLE_EQ(action.duration_or_default(), c.duration) << c.type;
    EXPECT_DOUBLE_EQ(action.amount_or_default(), c.amount) << c.type;
    EXPECT_DOUBLE_EQ(action.value_or_default(), c.value) << c.type;
  }
  ActionRecord plain;
  EXPECT_EQ(plain.target_or_default(), "self");
  EXPECT_EQ(plain.status_or_default(), "burn");
  EXPECT_EQ(plain.stat_or_default(), "attack_pct");
  EXPECT_EQ(plain.name_or_default(), "Дух");
  EXPECT_DOUBLE_EQ(plain.dps_or_default(), 5.0);
  EXPECT_DOUBLE_EQ(plain.threshold_or_default(), 0.35);
  EXPECT_DOUBLE_EQ(plain.hp_or_default(), 80.0);
  EXPECT_DOUBLE_EQ(plain.attack_or_default(), 12.0);
  EXPECT_DOUBLE_EQ(plain.seconds_or_default(), 1.0);
  EXPECT_EQ(plain.count_or_default(), 1);
}

TEST(ActionRecordTest, ClampsChainJumps) {
  // An absent count reads as 2, while a held one is clamped to 1 to 5. A held 0 therefore becomes
  // 1, not the default 2, and 9 becomes 5.
  const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, 2}, {0, 1}, {3, 3}, {9, 5}, {-4, 1}};
  for (const auto& [jumps, read] : cases) {
    ActionRecord chain;
    chain.type = "chain";
    chain.jumps = jumps;
    EXPECT_EQ(chain.jumps_or_default(), read);
  }
}

TEST(ActionRecordTest, AccessesKeysByNameAndMergesPatches) {
  ActionRecord action;
  action.type = "damage";
  action.target = "enemy";
  action.amount = 95;
  // jumps is a whole number, so 3.6 is rounded to 4, not cut to 3. The false answers below are for
  // a text key and an unknown one.
  EXPECT_TRUE(action.set_number("jumps", 3.6));
  EXPECT_EQ(action.jumps, 4);
  EXPECT_EQ(action.number("amount"), 95.0);
  EXPECT_FALSE(action.number("burn_bonus").has_value());
  EXPECT_FALSE(action.set_number("type", 1.0));
  EXPECT_FALSE(action.set_number("storm", 1.0));
  EXPECT_EQ(action.text("target"), "enemy");
  EXPECT_FALSE(action.text("status").has_value());

  ActionRecord patch;
  patch.type = "execute";
  patch.amount = 103;
  patch.threshold = 0.5;
  patch.bonus = 35;
  // Only keys held by the patch overwrite. The patch has no target or jumps, so "enemy" and 4
  // survive, while type and amount are replaced.
  action.merge(patch);
  EXPECT_EQ(action.type, "execute");
  EXPECT_EQ(action.target, "enemy");
  EXPECT_EQ(action.amount, 103.0);
  EXPECT_EQ(action.threshold, 0.5);
  EXPECT_EQ(action.jumps, 4);
}

TEST(SchoolCountsTest, KeepsOrderOfFirstAddition) {
  SchoolCounts counts;
  counts.add("ice", 1);
  counts.add("fire", 2);
  // The second "ice" raises the first entry to 2 and adds no new one, so the order stays ice,
  // fire.
  counts.add("ice", 1);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts.entries[0], (std::pair<std::string, int>{"ice", 2}));
  EXPECT_EQ(counts.of("fire"), 2);
  EXPECT_EQ(counts.of("poison"), 0);
  EXPECT_FALSE(counts.find("poison").has_value());
}

TEST(BuildRulesTest, SumsStarsClampedToOneToThree) {
  EXPECT_EQ(BuildRules::build_stars({}), 0);
  std::vector<BuildEntry> build;
  const std::pair<const char*, int> cards[] = {
      {"fire_ember", 1}, {"ice_shard", 3}, {"poison_dart", 0}, {"shadow_dagger", 7}, {"light_bolt", 2}};
  for (const auto& [id, star] : cards) {
    BuildEntry entry;
    entry.id = id;
    entry.star = star;
    build.push_back(entry);
  }
  // Each star is clamped before the sum: 0 counts as 1 and 7 as 3, which gives 10 in place of the
  // raw 13.
  EXPECT_EQ(BuildRules::build_stars(build), 1 + 3 + 1 + 3 + 2);
}

}  // namespace
}  // namespace velkor
