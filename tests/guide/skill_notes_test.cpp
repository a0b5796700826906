/*
 * Checks the Russian wording of skills, from single numbers up to the full texts of a card. The
 * early tests build records by hand and call the inner helpers, so every number in the expected
 * sentence can be traced to a field. The later ones run describe on catalog cards with a list of
 * owned ids or build entries, and read titles and names from the catalog. A growth multiplier
 * passes through _effect and _action, and much of the checking is about which fields it may touch.
 */
#include "guide/skill_notes.h"

#include <gtest/gtest.h>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

// Sets only the type. The other fields keep their defaults, so each test fills in just what its
// sentence should mention.
ActionRecord action(std::string type) {
  ActionRecord act;
  act.type = std::move(type);
  return act;
}

TEST(SkillNotesTest, NumberForms) {
  // The forms use a decimal comma, at most two decimals and no trailing zeros: 28.0 gives 28 and
  // 12.345 rounds to 12,35.
  const std::pair<double, const char*> numbers[] = {{28.0, "28"}, {3.8, "3,8"}, {0.65, "0,65"},
                                                   {44.8, "44,8"}, {1.0, "1"},   {12.345, "12,35"}};
  for (const auto& [value, text] : numbers) EXPECT_EQ(SkillNotes::_num(value), text) << value;
  // A fraction is multiplied by 100 and then follows the same number rules.
  EXPECT_EQ(SkillNotes::_pct(0.08), "8%");
  EXPECT_EQ(SkillNotes::_pct(0.125), "12,5%");
}

SkillRecord ember() {
  SkillRecord card;
  card.id = "test_ember";
  card.type = "active";
  card.cooldown = 3.8;
  ActionRecord hit = action("damage");
  hit.target = "enemy";
  hit.amount = 28;
  ActionRecord burn = action("status");
  burn.target = "enemy";
  burn.status = "burn";
  burn.dps = 6;
  burn.duration = 4;
  card.actions = {hit, burn};
  return card;
}

TEST(SkillNotesTest, WorkedEffectSentences) {
  EXPECT_EQ(SkillNotes::_effect(ember(), 1.0), "Раз в 3,8 с — 28 урона, ожог на 4 с по 6 урона/с.");
  // Only damage grows: 28 × 1.6 = 44.8 and 6 × 1.6 = 9.6. The cooldown of 3.8 s and the burn time
  // of 4 s stay as they are.
  EXPECT_EQ(SkillNotes::_effect(ember(), 1.6), "Раз в 3,8 с — 44,8 урона, ожог на 4 с по 9,6 урона/с.");

  SkillRecord passive;
  passive.type = "passive";
  passive.trigger = "on_hit";
  passive.chance = 0.3;
  passive.stats.set("attack_speed", 0.08);
  // Neither a status name nor a target is set here, and the sentence still has to read as a burn.
  ActionRecord burn = action("status");
  burn.dps = 8;
  burn.duration = 3;
  passive.actions = {burn};
  // Stats form a sentence of their own before the trigger, and the chance stands next to the
  // trigger it belongs to.
  EXPECT_EQ(SkillNotes::_effect(passive, 1.0),
            "+8% скорости атак. При попадании автоатакой (шанс 30%) — ожог на 3 с по 8 урона/с.");

  SkillRecord buffs;
  buffs.type = "active";
  buffs.cooldown = 8;
  ActionRecord dodge = action("buff");
  dodge.stat = "dodge";
  dodge.value = 0.3;
  dodge.duration = 4;
  ActionRecord speed = action("buff");
  speed.stat = "attack_speed";
  speed.value = 0.25;
  speed.duration = 4;
  buffs.actions = {dodge, speed};
  // Buffs of equal duration share one time phrase. Dodge would be 0.3 × 2.5 = 75% and is cut to
  // its cap of 65%, which also drops the plus sign; attack speed has 0.25 × 2.5 = 62.5% and is not
  // cut.
  EXPECT_EQ(SkillNotes::_effect(buffs, 2.5), "Раз в 8 с — на 4 с уклонение 65% и +62,5% скорости атак.");

  SkillRecord aura;
  aura.type = "passive";
  aura.trigger = "aura";
  aura.stats.set("dodge", 0.1);
  aura.stats.set("crit", 0.05);
  // An aura has neither cooldown nor chance, so the stats follow directly after the word for a
  // constant effect.
  EXPECT_EQ(SkillNotes::_effect(aura, 1.0), "Постоянно — +10% уклонения, +5% шанса крита.");

  SkillRecord ritual;
  ritual.type = "active";
  ritual.trigger = "mana";
  ActionRecord summon = action("summon");
  summon.count = 2;
  summon.hp = 100;
  summon.attack = 16;
  ritual.actions = {summon};
  // The mana trigger replaces the cooldown phrase with a mana price, and the limit on places
  // follows as a separate sentence.
  EXPECT_EQ(SkillNotes::_effect(ritual, 1.0),
            "За 100 маны навыков — до двух духов (100 HP, базовая атака 16). Всего 4 места со спутником.");
}

TEST(SkillNotesTest, WhatTheMultiplierScales) {
  // Everything here runs at multiplier 2, so a doubled number shows that a field is scaled.
  // Damage, healing, shields, the execute bonus and damage per second double; slow strength,
  // ultimate mana, thresholds, crit chance, durations and cooldown resets do not.
  const auto words = [](ActionRecord act) { return SkillNotes::_action(act, 2.0); };
  ActionRecord slow = action("slow");
  slow.amount = 0.2;
  slow.duration = 2;
  EXPECT_EQ(words(slow), "+20% к интервалу атак врага на 2 с");
  ActionRecord mana = action("mana");
  mana.amount = 10;
  EXPECT_EQ(words(mana), "+10 маны ульты");
  ActionRecord shield = action("shield");
  shield.percent_max = 0.1;
  EXPECT_EQ(words(shield), "щит на 20% HP");
  ActionRecord heal = action("heal");
  heal.amount = 30;
  EXPECT_EQ(words(heal), "лечение на 60 HP");
  ActionRecord execute = action("execute");
  execute.amount = 10;
  execute.bonus = 5;
  execute.threshold = 0.3;
  // Both damage parts double, 10 to 20 and 5 to 10, while the 30% threshold stays.
  EXPECT_EQ(words(execute), "20 урона, ещё 10 при HP цели ≤ 30%");
  ActionRecord crit = action("damage");
  crit.amount = 10;
  crit.crit_bonus = 0.25;
  EXPECT_EQ(words(crit), "20 урона с бонусом 25% к шансу крита");
  ActionRecord reset = action("cooldown_reset");
  reset.seconds = 1.5;
  reset.once_per_cast = true;
  EXPECT_EQ(words(reset), "−1,5 с к перезарядке навыков (один раз даже с эхом)");
  ActionRecord chain = action("chain");
  chain.amount = 12;
  chain.jumps = 4;
  // The jump count includes the first target: 4 jumps mean one full hit of 12 × 2 = 24 and three
  // weaker ones.
  EXPECT_EQ(words(chain), "24 урона первой цели, 84% ещё трём");
  ActionRecord thorns = action("status");
  thorns.status = "poison";
  // The attacker as target turns the status into an answer to a hit, which adds the words for it.
  thorns.target = "attacker";
  thorns.dps = 3;
  thorns.duration = 0.65;
  EXPECT_EQ(words(thorns), "яд в ответ на 0,65 с по 6 урона/с");
  // An action without wording gives an empty string, which the sentence builder has to skip.
  EXPECT_EQ(words(action("rewind")), "");
}

TEST(SkillNotesTest, StatsAndBuffCaps) {
  EXPECT_EQ(SkillNotes::_stat("armor", 10), "+10 брони");
  // The reduction is stored as a positive fraction and printed with a minus, because it shortens
  // the cooldown.
  EXPECT_EQ(SkillNotes::_stat("cooldown_reduction", 0.08), "−8% перезарядки");
  EXPECT_EQ(SkillNotes::_stat("hp_flat", 25), "+25 HP");
  SkillRecord card;
  card.type = "active";
  card.cooldown = 6;
  ActionRecord thorns = action("buff");
  thorns.stat = "thorns";
  thorns.value = 0.9;
  thorns.duration = 3;
  ActionRecord dodge = action("buff");
  dodge.stat = "dodge";
  dodge.value = 0.65;
  dodge.duration = 3;
  card.actions = {thorns, dodge};
  // Thorns of 90% exceed their cap and read as a plain 85%. Dodge sits exactly on its cap of 65%,
  // so nothing is cut and it keeps the plus form.
  EXPECT_EQ(SkillNotes::_effect(card, 1.0), "Раз в 6 с — на 3 с отражение 85% и +65% уклонения.");
}

TEST(SkillNotesTest, SchoolTierWords) {
  // Long units are shortened: the word for seconds becomes one letter and units per second become
  // damage per second. The final full stop must survive the shortening, and is added where the
  // source text has none.
  EXPECT_EQ(SkillNotes::_school_effect("ice", 2, "Бьёт раз в 2 сек."), "Бьёт раз в 2 с.");
  EXPECT_EQ(SkillNotes::_school_effect("ice", 4, "Урон 6 ед./сек. по цели"), "Урон 6 урона/с по цели.");
  // These two tiers have their own wording, so the text passed in is not used, whether empty or
  // filled.
  EXPECT_EQ(SkillNotes::_school_effect("necro", 6, ""),
            "Два духа (160 HP, атака 22). Дух с наименьшим HP берёт до 25% прямого урона после щита.");
  EXPECT_EQ(SkillNotes::_school_effect("fire", 2, "ignored"),
            "+8% урона. Автоатака с шансом 30% поджигает на 3 с по 6 урона/с.");
}

// A school with a card of each school order, for the progress counts.
std::vector<std::string> cards_of(std::string_view school, int count) {
  // Takes the first cards of the school. The count must not exceed the school's size, since resize
  // would fill the rest with empty ids.
  std::vector<std::string> ids = GameDatabase::skills_for_school(school);
  ids.resize(static_cast<std::size_t>(count));
  return ids;
}

TEST(SkillNotesTest, SchoolAndPurchaseLinesFollowTheCount) {
  const std::vector<std::string> fire = GameDatabase::skills_for_school("fire");
  // The last card is the one being considered. The owned lists are cut from the front and hold at
  // most six cards, so it must not fall among them.
  const std::string& card = fire.back();
  const SchoolRecord& school = GameDatabase::school("fire");

  // With false as the last argument an unowned card gets no forecast, only the hint to buy it
  // first.
  const SkillWords none = SkillNotes::describe(card, std::span<const std::string>{}, false);
  EXPECT_EQ(none.purchase, "Сначала купите навык.");

  const auto one = cards_of("fire", 1);
  const SkillWords first = SkillNotes::describe(card, one);
  EXPECT_EQ(first.purchase, "1 → 2 из 2. Откроется бонус «" + school.tier(2).title + "».");
  EXPECT_EQ(first.school.rfind("1/2 очков → ", 0), 0u);

  const auto two = cards_of("fire", 2);
  // The next tier after 2 is 4, so a third card opens nothing and the line counts what is left: 4
  // − 3 = 1.
  EXPECT_EQ(SkillNotes::describe(card, two).purchase, "2 → 3 из 4. До бонуса останется один новый навык.");
  const auto three = cards_of("fire", 3);
  EXPECT_EQ(SkillNotes::describe(card, three).purchase, "3 → 4 из 4. Откроется бонус «" + school.tier(4).title + "».");
  EXPECT_EQ(SkillNotes::describe(card, three).school.rfind("3/4 очков → ", 0), 0u);

  const auto six = cards_of("fire", 6);
  // After tier 6 there is no next threshold, so the line speaks only of the card's own effect.
  EXPECT_EQ(SkillNotes::describe(card, six).purchase, "Бонус школы уже максимальный. Карта добавит свой эффект.");
  EXPECT_EQ(SkillNotes::describe(card, six).school,
            "6/6 · Бонус действует. Раз в 5 с всем врагам 45 урона и ожог на 3 с по 10 урона/с.");
  EXPECT_EQ(SkillNotes::describe("no_such_card").effect, "");
}

TEST(SkillNotesTest, OwnedCardsAreReadAtTheirGrowthStep) {
  const std::string id = "fire_ember";
  ASSERT_TRUE(GameDatabase::has_skill(id));
  const SkillRecord& card = GameDatabase::skill(id);
  // A bare id is owned at one star without a path: scaled by 1, priced for ★★.
  const std::vector<std::string> bare = {id};
  const SkillWords owned = SkillNotes::describe(id, bare);
  EXPECT_EQ(owned.effect, SkillNotes::_effect(card, 1.0));
  EXPECT_EQ(owned.purchase.rfind("Улучшить до ★★   ·   ", 0), 0u);
  EXPECT_NE(owned.purchase.find(" монет"), std::string::npos);

  // Without a path an entry at two stars is scaled; a bought one reads its fork values.
  std::vector<BuildEntry> unpathed = {SkillNotes::bare_entry(id, 2)};
  EXPECT_EQ(SkillNotes::describe(id, unpathed).effect, SkillNotes::_effect(card, 1.6));
  BuildEntry two_stars = SkillNotes::bare_entry(id, 2);
  // Branch 0 marks a bought card whose path is still open. It is the only difference from the
  // entry above, and it switches the text from scaling by 1.6 to the fork's own values.
  two_stars.branch = 0;
  std::vector<BuildEntry> bought = {two_stars};
  EXPECT_EQ(SkillNotes::describe(id, bought).effect, SkillNotes::_effect(ForkPaths::skill(id, 2, 0, 0), 1.0));
  // At two stars the next step is the choice of a path, so the purchase line offers that instead
  // of a plain upgrade.
  EXPECT_EQ(SkillNotes::describe(id, bought).purchase.rfind("Выбрать путь ★★★", 0), 0u);

  BuildEntry three_stars = SkillNotes::bare_entry(id, 3);
  three_stars.branch = 1;
  std::vector<BuildEntry> pathed = {three_stars};
  EXPECT_EQ(SkillNotes::describe(id, pathed).purchase, "★★★   ·   " + ForkPaths::option(id, 1).name);
  // Path 7 does not exist, so the line falls back to the general word instead of an option's name.
  EXPECT_EQ(SkillNotes::_purchase(id, 3, 7, 0, 2, "", true, {}, {}), "★★★   ·   Путь");
}

// Sweeps the catalog for gaps in the wording: a missing full stop, an empty clause between two
// commas, or a stat without words.
TEST(SkillNotesTest, EveryCatalogCardHasWords) {
  for (const SkillRecord& card : GameDatabase::skills()) {
    const std::string effect = SkillNotes::_effect(card, 1.0);
    EXPECT_EQ(effect.back(), '.') << card.id;
    EXPECT_EQ(effect.find(", ,"), std::string::npos) << card.id;
    for (const auto& [key, value] : card.stats.entries()) EXPECT_FALSE(SkillNotes::_stat(key, value).empty()) << key;
  }
}

}  // namespace
}  // namespace velkor
