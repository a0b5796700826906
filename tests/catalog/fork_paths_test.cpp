/*
 * Checks how a card's values grow with stars, a fork and temper ranks. The ForkTablesTest group
 * compares the static tables, CARDS and TEMPER, with the one-star records in GameDatabase, and the
 * ForkPathsTest group checks what skill, grown, option and temper_preview answer from those
 * tables. Both read card values through field_of, which understands the field names the tables
 * use. Many expectations are exact numbers, counts and texts, so retuning a card usually means
 * changing the matching rows here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

using DB = GameDatabase;

// Stats keys a change set may name. A key outside this set fails the table test, which catches a
// misspelt name; a key listed here but used by no card goes unnoticed.
const std::set<std::string> STAT_KEYS_USED = {
    "armor",      "crit",     "lifesteal",  "summon_attack", "hp_pct",        "attack_speed",
    "poison_amp", "heal_amp", "mana_regen", "summon_hp",     "double_cast",   "skill_amp",
    "dodge",      "crit_dmg", "thorns",     "attack_pct",    "low_hp_damage", "cooldown_reduction"};
// The same kind of list for the part after the point in an action field, such as "dps" in "1.dps".
const std::set<std::string> ACTION_KEYS_USED = {
    "amount", "dps",         "value",      "duration",   "bonus",           "seconds",        "hp",
    "attack", "percent_max", "burn_bonus", "slow_bonus", "companion_bonus", "creature_bonus", "crit_bonus"};

// A field of a card as a change set names it: "1.dps", "cooldown", "chance" or a stats key.
std::optional<double> field_of(const SkillRecord& card, const std::string& field) {
  // A point marks an action field: "1.dps" gives index 1 and key "dps". The text before the point
  // must be a number, or std::stoul throws.
  const std::size_t point = field.find('.');
  if (point != std::string::npos) {
    const std::size_t index = std::stoul(field.substr(0, point));
    // An action the card lacks reads as no value, so callers can report the field by name instead
    // of failing on the index.
    if (index >= card.actions.size()) return std::nullopt;
    return card.actions[index].number(field.substr(point + 1));
  }
  if (field == "cooldown") return card.cooldown;
  if (field == "chance") return card.chance;
  // A missing stat is kept apart from a stat of zero, which matters where a test requires that the
  // one-star card really holds the field.
  if (!card.stats.has(field)) return std::nullopt;
  return card.stats.get(field);
}

// Makes an entry with each growth value set by hand. The branch is optional so that a card with no
// fork chosen can be expressed, which differs from branch 0.
BuildEntry owned(std::string id, int star, std::optional<int> branch, int64_t temper) {
  BuildEntry entry;
  entry.id = std::move(id);
  entry.star = star;
  entry.branch = branch;
  entry.temper = temper;
  return entry;
}

// CARDS and TEMPER must both follow the school order and, within each school, the order of
// skills_for_school. One index i is used for all three, so a card moved in one table alone fails
// here.
TEST(ForkTablesTest, HoldEveryCardOnceSchoolBySchool) {
  std::vector<std::string> expected;
  for (std::string_view school : DB::SCHOOL_ORDER) {
    for (const std::string& id : DB::skills_for_school(school)) expected.push_back(id);
  }
  ASSERT_EQ(expected.size(), 70u);
  ASSERT_EQ(DB::skills().size(), 70u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ForkPaths::CARDS[i].id, expected[i]) << i;
    EXPECT_EQ(ForkPaths::TEMPER[i].id, expected[i]) << i;
  }
}

// Checks each changed field against the one-star record: its name is known, it occurs once per
// card, its two-star value lies within the allowed range, and at least one fork changes it
// further.
TEST(ForkTablesTest, ChangeSetsReplaceOneStarValuesWithinTheirRanges) {
  std::map<std::size_t, int> sets_by_size;
  int one_fork_raises = 0;
  int both_forks_differ = 0;
  for (const ForkPaths::CardForks& row : ForkPaths::CARDS) {
    const SkillRecord& card = DB::skill(row.id);
    ASSERT_FALSE(card.empty()) << row.id;
    // Counts how many cards have change sets of each size, for the totals at the end.
    ++sets_by_size[row.changes().size()];
    std::set<std::string_view> seen;
    for (const ForkPaths::FieldChange& change : row.changes()) {
      const std::string field(change.field);
      SCOPED_TRACE(std::string(row.id) + " " + field);
      // insert reports false in second when the field is already in the set, so a repeated name
      // fails on its second appearance.
      EXPECT_TRUE(seen.insert(change.field).second) << "named twice";
      const std::size_t point = field.find('.');
      if (point != std::string::npos) {
        EXPECT_TRUE(ACTION_KEYS_USED.count(field.substr(point + 1)));
      } else if (field != "cooldown" && field != "chance") {
        EXPECT_TRUE(STAT_KEYS_USED.count(field));
      }
      const auto base = field_of(card, field);
      // Must stop here on a missing field, because the range checks below dereference base.
      ASSERT_TRUE(base.has_value()) << "not in the one-star record";
      // The columns are the two-star value, then the three-star values of fork 1 and fork 2.
      const auto& [two, fork1, fork2] = change.columns;
      // Two stars give 1.0 to 1.4 times the one-star value, with a tiny margin for rounding. The
      // damage of fire_anvil goes from 36 to 47, under its limit of 50.4.
      EXPECT_GE(two, *base * 1.0 - 1e-9);
      EXPECT_LE(two, *base * 1.4 + 1e-9);
      // A fork never weakens its card: a cooldown only shortens, anything else only grows.
      const double sign = field == "cooldown" ? -1.0 : 1.0;
      // The sign lets one check serve both directions. Fork 2 of shadow_backstab cuts the cooldown
      // from 5.8 to 4.25, and -1 × (4.25 - 5.8) is 1.55, which passes.
      EXPECT_GE(sign * (fork1 - two), 0.0);
      EXPECT_GE(sign * (fork2 - two), 0.0);
      // Exact comparison is intended: a fork that keeps a value repeats the two-star number in the
      // table.
      const bool keeps1 = fork1 == two;
      const bool keeps2 = fork2 == two;
      EXPECT_FALSE(keeps1 && keeps2) << "no fork changes it";
      if (keeps1 != keeps2) ++one_fork_raises;
      if (!keeps1 && !keeps2) ++both_forks_differ;
    }
  }
  // The sizes add up to 70 cards and 2 × 46 + 3 × 21 + 4 × 3 = 167 changes. The two counts below
  // split the same 167 into 123 and 44, so adding or removing a change means updating several of
  // these numbers together.
  EXPECT_EQ(sets_by_size, (std::map<std::size_t, int>{{2, 46}, {3, 21}, {4, 3}}));
  EXPECT_EQ(one_fork_raises, 123);
  EXPECT_EQ(both_forks_differ, 44);
}

TEST(ForkTablesTest, ForkNamesAndTextsArePresentAndNamedSentences) {
  for (const ForkPaths::CardForks& row : ForkPaths::CARDS) {
    SCOPED_TRACE(std::string(row.id));
    for (std::string_view name : {row.fork1_name, row.fork2_name}) {
      EXPECT_FALSE(name.empty());
      EXPECT_NE(name.back(), '.');
    }
    EXPECT_NE(row.fork1_name, row.fork2_name);
    for (std::string_view desc : {row.fork1_desc, row.fork2_desc}) {
      ASSERT_FALSE(desc.empty());
      EXPECT_EQ(desc.back(), '.');
      // With the check above this means the only full stop is the last character. A decimal point
      // or an abbreviation inside the text would fail as well.
      EXPECT_EQ(std::count(desc.begin(), desc.end(), '.'), 1) << "one sentence";
    }
  }
  EXPECT_EQ(ForkPaths::option("fire_anvil", 1).desc, "Сильнее бьёт, особенно по горящей цели.");
  EXPECT_EQ(ForkPaths::option("light_grace", 1).desc, "Лечит сразу и ещё раз через 2 с.");
}

// Spells out whole rows for a selection of cards. Each triple holds the two-star, fork 1 and fork
// 2 values, and the fields must come in the same order as in the table.
TEST(ForkTablesTest, GivenRowsHoldTheirNamesAndValues) {
  struct Row {
    const char* id;
    const char* fork1;
    const char* fork2;
    std::vector<std::pair<const char*, std::array<double, 3>>> changes;
  };
  const std::vector<Row> rows = {
      {"fire_anvil",
       "Белый жар",
       "Закалка",
       {{"0.amount", {47, 84, 47}}, {"0.burn_bonus", {31, 49, 31}}, {"1.amount", {42, 42, 90}}}},
      {"fire_ember", "Вспышка", "Тление", {{"0.amount", {36, 64, 36}}, {"1.dps", {8, 8, 15}}}},
      {"fire_incinerate",
       "Искра расплаты",
       "Огненный шрам",
       {{"crit", {0.065, 0.09, 0.09}}, {"0.amount", {62, 110, 62}}, {"1.dps", {15, 15, 31}}}},
      {"ice_rime",
       "Кольчуга",
       "Иней",
       {{"armor", {7, 12, 7}}, {"0.amount", {0.38, 0.38, 0.56}}, {"chance", {0.38, 0.38, 0.45}}}},
      {"ice_absolute_zero",
       "Обвал",
       "Полярная ночь",
       {{"0.amount", {110, 192, 125}}, {"1.duration", {1.95, 1.95, 2.45}}, {"2.amount", {0.44, 0.44, 0.55}}}},
      {"shadow_dagger",
       "Острая сталь",
       "Верная рука",
       {{"0.amount", {44, 63, 54}}, {"0.crit_bonus", {0.22, 0.22, 0.54}}}},
      {"shadow_veil", "Сумрак", "Засада", {{"dodge", {0.13, 0.23, 0.13}}, {"crit", {0.065, 0.065, 0.12}}}},
      {"shadow_backstab",
       "Глубокая рана",
       "Быстрый выпад",
       {{"0.amount", {78, 112, 82}}, {"cooldown", {5.8, 5.8, 4.25}}}},
      {"light_grace",
       "Чистый источник",
       "Покров",
       {{"0.amount", {117, 185, 117}}, {"1.amount", {45, 45, 115}}}},
      {"light_judgment",
       "Зенит",
       "Рассвет",
       {{"heal_amp", {0.13, 0.16, 0.18}},
        {"0.amount", {78, 145, 82}},
        {"1.percent_max", {0.32, 0.32, 0.48}},
        {"2.percent_max", {0.26, 0.38, 0.32}}}},
      {"storm_rod",
       "Обратный ток",
       "Накопитель",
       {{"0.amount", {42, 76, 45}}, {"1.amount", {8, 8, 11}}, {"chance", {0.28, 0.28, 0.39}}}},
      {"necro_chorus",
       "Соло",
       "Многоголосье",
       {{"0.amount", {64, 110, 66}},
        {"0.companion_bonus", {46, 71, 48}},
        {"summon_attack", {0.2, 0.2, 0.38}}}},
      {"necro_lich",
       "Бессмертная стража",
       "Марш мёртвых",
       {{"summon_attack", {0.19, 0.25, 0.45}}, {"0.hp", {208, 365, 208}}, {"0.attack", {29, 33, 35}}}},
      {"velkor_rewind",
       "Пески времени",
       "Сохранение",
       {{"0.seconds", {2.4, 3.5, 2.4}}, {"1.amount", {59, 63, 105}}, {"2.amount", {19, 28, 22}}}},
      {"tactics_unbreakable",
       "Цитадель",
       "Дикобраз",
       {{"armor", {8, 11, 11}},
        {"0.amount", {234, 395, 260}},
        {"1.value", {0.5, 0.5, 0.76}},
        {"2.value", {0.25, 0.36, 0.28}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const ForkPaths::CardForks* forks = ForkPaths::card_forks(row.id);
    ASSERT_NE(forks, nullptr);
    EXPECT_EQ(forks->fork1_name, row.fork1);
    EXPECT_EQ(forks->fork2_name, row.fork2);
    // Sizes must match before the loop, which indexes both lists.
    ASSERT_EQ(forks->changes().size(), row.changes.size());
    for (std::size_t i = 0; i < row.changes.size(); ++i) {
      EXPECT_EQ(forks->changes()[i].field, row.changes[i].first);
      EXPECT_EQ(forks->changes()[i].columns, row.changes[i].second) << row.changes[i].first;
    }
  }
  // Fork names differ within a card but may recur across cards: this one is also fork 1 of
  // ice_absolute_zero.
  EXPECT_EQ(ForkPaths::option("ice_comet", 1).name, "Обвал");
}

TEST(ForkTablesTest, TemperRowsNameValuesTheCardHolds) {
  // Cards whose temper raises hero health on both forks, not a value of one of their actions.
  const std::set<std::string> health_rows = {
      "ice_rime",      "ice_brittle", "shadow_veil",   "shadow_dance",  "light_blessing",
      "storm_conduit", "necro_bones", "blood_thirst",  "blood_berserk", "blood_butchery",
      "velkor_flow",   "velkor_echo", "tactics_stance"};
  int health = 0;
  for (const ForkPaths::TemperRow& row : ForkPaths::TEMPER) {
    SCOPED_TRACE(std::string(row.id));
    const SkillRecord& card = DB::skill(row.id);
    // Since no base card has this stat, any hp_flat found on a grown card comes from its temper.
    EXPECT_FALSE(card.stats.has(ForkPaths::HP_FLAT)) << "no one-star card holds hp_flat";
    // Stays true only if both forks name hp_flat; a single action field in either fork clears it.
    bool raises_health = true;
    for (const ForkPaths::TemperStep& fork : row.forks) {
      EXPECT_GT(fork.step, 0.0);
      if (fork.field == ForkPaths::HP_FLAT) {
        EXPECT_EQ(fork.step, 8.0);
        continue;
      }
      raises_health = false;
      // Apart from hp_flat, temper raises action fields only: a plain stats key, cooldown or
      // chance has no point and would fail.
      EXPECT_NE(fork.field.find('.'), std::string_view::npos);
      EXPECT_TRUE(field_of(card, std::string(fork.field)).has_value()) << fork.field;
    }
    if (raises_health) ++health;
    EXPECT_EQ(raises_health, health_rows.count(std::string(row.id)) == 1);
  }
  // The check in the loop goes through table rows only. This total also catches an id in the set
  // above that no row carries.
  EXPECT_EQ(health, 13);
}

TEST(ForkPathsTest, ResolvesStarsForksAndTemperRanks) {
  struct Case {
    const char* id;
    int star;
    int branch;
    int64_t temper;
    const char* field;
    double expected;
  };
  // Each row names a card, star, branch, temper rank and field, then the value expected. Only
  // three stars with branch 1 or 2 take temper; the other rows show which column is read when one
  // of those conditions fails.
  const Case cases[] = {
      {"fire_anvil", 2, 0, 0, "0.amount", 47},        // two stars: column 0
      {"fire_anvil", 2, 2, 5, "1.amount", 42},        // the branch and temper do not count at two stars
      {"fire_anvil", 3, 1, 0, "0.burn_bonus", 49},    // fork 1
      {"fire_anvil", 3, 2, 0, "1.amount", 90},        // fork 2
      {"fire_anvil", 3, 2, 2, "1.amount", 96},        // 90 + 2 × 3
      {"fire_anvil", 3, 1, 2, "0.amount", 92},        // 84 + 2 × 4
      {"fire_anvil", 3, 1, 2, "1.amount", 42},        // fork 1 tempers only its own field
      {"fire_anvil", 3, 0, 4, "0.amount", 84},        // branch 0 reads fork 1, without temper
      {"fire_anvil", 3, 7, 4, "1.amount", 42},        // so does any branch but 2
      {"fire_anvil", 4, 2, 3, "1.amount", 90},        // above three stars: fork values, no temper
      {"fire_anvil", 3, 1, -3, "0.amount", 84},       // a negative rank adds nothing
      {"fire_ember", 3, 1, 0, "1.duration", 4},       // a field outside the change set keeps its value
      {"light_grace", 3, 1, 3, "0.amount", 200},      // 185 + 3 × 5
      {"light_grace", 3, 1, 3, "0.second_heal", 91},  // 85 + 2 × 3
      {"light_grace", 3, 1, 0, "0.second_heal", 85},
      {"light_grace", 3, 2, 4, "1.amount", 127},  // 115 + 4 × 3
      {"shadow_backstab", 3, 2, 0, "cooldown", 4.25},
      {"shadow_backstab", 3, 1, 0, "cooldown", 5.8},
      {"ice_rime", 3, 2, 0, "chance", 0.45},
      {"ice_rime", 3, 1, 2, "armor", 12},
      {"ice_rime", 3, 1, 2, "hp_flat", 16},      // 8 per rank of hero health
      {"necro_lich", 3, 2, 1, "0.attack", 37},   // 35 + 2
      {"shadow_hunt", 3, 2, 2, "0.bonus", 112},  // 100 + 2 × 6
  };
  for (const Case& c : cases) {
    const ForkedSkill card = ForkPaths::skill(c.id, c.star, c.branch, c.temper);
    const auto value = field_of(card, c.field);
    // Tells a field that is absent from one with a wrong value, and guards the dereference below.
    ASSERT_TRUE(value.has_value()) << c.id << " " << c.field;
    EXPECT_DOUBLE_EQ(*value, c.expected)
        << c.id << " ★" << c.star << " b" << c.branch << " t" << c.temper << " " << c.field;
  }
}

TEST(ForkPathsTest, SecondHealOnlyOnTheFirstForkOfGraceAtThreeStars) {
  struct Case {
    int star;
    int branch;
    int64_t temper;
  };
  // One condition is broken at a time: star 2, 4 or 1 on fork 1, then branch 0 or 2 at three
  // stars. A temper rank of 3 is passed throughout, so rank alone must not bring the second heal
  // in.
  for (const Case c : {Case{2, 1, 3}, Case{3, 0, 3}, Case{3, 2, 3}, Case{4, 1, 3}, Case{1, 1, 3}}) {
    EXPECT_FALSE(
        ForkPaths::skill("light_grace", c.star, c.branch, c.temper).actions.at(0).second_heal.has_value())
        << c.star << " " << c.branch;
  }
  // Another card of the same school with the right star, fork and rank gets no second heal either.
  EXPECT_FALSE(ForkPaths::skill("light_barrier", 3, 1, 3).actions.at(0).second_heal.has_value());
}

TEST(ForkPathsTest, BelowTwoStarsEveryCardIsItsOneStarRecord) {
  for (const SkillRecord& base : DB::skills()) {
    // Zero and negative stars count as one star, and neither a branch nor a temper rank changes
    // anything there.
    for (int star : {-1, 0, 1}) {
      for (int branch : {0, 1, 2}) {
        for (int64_t temper : {0, 3}) {
          const ForkedSkill card = ForkPaths::skill(base.id, star, branch, temper);
          // The cast compares just the SkillRecord part, which is what the catalog entry can be
          // held against.
          EXPECT_EQ(static_cast<const SkillRecord&>(card), base) << base.id << " ★" << star;
        }
      }
    }
  }
}

TEST(ForkPathsTest, OnlyThreeStarsOnAForkTakeTemper) {
  for (const SkillRecord& base : DB::skills()) {
    SCOPED_TRACE(base.id);
    // Assigning to SkillRecord keeps only the base part of the ForkedSkill, so it can be compared
    // with the later answers.
    const SkillRecord two = ForkPaths::skill(base.id, 2);
    EXPECT_EQ(static_cast<const SkillRecord&>(ForkPaths::skill(base.id, 2, 1, 5)), two);
    EXPECT_EQ(static_cast<const SkillRecord&>(ForkPaths::skill(base.id, 2, 2, 5)), two);
    // Branch 0 reads fork 1's values, but neither its temper nor its second heal.
    SkillRecord fork1 = ForkPaths::skill(base.id, 3, 1, 0);
    // Branch 0 has no second heal, so it is removed from the fork 1 copy before comparing. On a
    // card without one the reset does nothing.
    for (ActionRecord& action : fork1.actions) action.second_heal.reset();
    EXPECT_EQ(static_cast<const SkillRecord&>(ForkPaths::skill(base.id, 3, 0, 5)), fork1);
    // Above three stars the fork's values are kept but the rank is ignored. Branch 2 is used
    // because at four stars fork 1 of light_grace lacks its second heal and wouldn't match.
    EXPECT_EQ(static_cast<const SkillRecord&>(ForkPaths::skill(base.id, 4, 2, 5)),
              static_cast<const SkillRecord&>(ForkPaths::skill(base.id, 3, 2, 0)));
    // Growing changes numbers only; the name and description stay those of the base card.
    EXPECT_EQ(two.name, base.name);
    EXPECT_EQ(two.desc, base.desc);
  }
}

TEST(ForkPathsTest, EveryTemperRankAddsOneStepToItsForkField) {
  for (const ForkPaths::TemperRow& row : ForkPaths::TEMPER) {
    for (int branch : {1, 2}) {
      // Branches are numbered from 1 while forks is indexed from 0.
      const ForkPaths::TemperStep& fork = row.forks[branch - 1];
      const std::string field(fork.field);
      SCOPED_TRACE(std::string(row.id) + " fork " + std::to_string(branch) + " " + field);
      const ForkedSkill untempered = ForkPaths::skill(row.id, 3, branch, 0);
      // A field missing at rank 0 counts as zero. That is the case for hp_flat, which first
      // appears with temper.
      const double start = field_of(untempered, field).value_or(0.0);
      // At rank 0 the stat is absent altogether, not stored as zero.
      EXPECT_FALSE(untempered.stats.has(ForkPaths::HP_FLAT));
      for (int64_t rank : {1, 4}) {
        const ForkedSkill tempered = ForkPaths::skill(row.id, 3, branch, rank);
        // A missing field reads as -1 here, so it can't pass for the expected sum.
        EXPECT_DOUBLE_EQ(field_of(tempered, field).value_or(-1.0),
                         start + fork.step * static_cast<double>(rank));
        const TemperPreview preview = ForkPaths::temper_preview(owned(std::string(row.id), 3, branch, rank));
        // The preview's before value already includes the ranks held, and after adds one more
        // step. For ice_rime on fork 1 at rank 2 that is 2 × 8 = 16, then 24.
        EXPECT_DOUBLE_EQ(preview.before, start + fork.step * static_cast<double>(rank));
        EXPECT_DOUBLE_EQ(preview.after, preview.before + fork.step);
        EXPECT_DOUBLE_EQ(preview.step, fork.step);
      }
    }
  }
}

TEST(ForkPathsTest, TemperPreviewsNameTheRaisedValue) {
  struct Case {
    const char* id;
    int branch;
    int64_t rank;
    const char* label;
    double before;
    double after;
  };
  // The label follows what the field does on that card, not just its key: an amount can appear as
  // damage, a shield or healing. A negative rank counts as zero, so fire_ember at rank -2 shows 64
  // and 67. For light_grace the preview reports the main heal, 200 to 205, not the second one.
  const Case cases[] = {
      {"ice_rime", 1, 2, "Здоровье героя", 16, 24},
      {"ice_rime", 2, 0, "Здоровье героя", 0, 8},
      {"necro_skeleton", 1, 1, "Здоровье духа", 190, 195},
      {"necro_skeleton", 2, 0, "Атака духа", 28, 29},
      {"poison_dart", 2, 0, "Яд в секунду", 19, 20},
      {"fire_ember", 2, 2, "Ожог в секунду", 17, 18},
      {"shadow_hunt", 2, 0, "Бонус добивания", 100, 106},
      {"poison_leech", 2, 1, "Лечение", 55, 58},
      {"fire_anvil", 2, 2, "Щит", 96, 99},
      {"storm_spark", 1, 0, "Первый удар цепи", 64, 67},
      {"fire_inferno_orb", 1, 0, "Урон всем", 96, 101},
      {"fire_ember", 1, -2, "Урон", 64, 67},
      {"light_grace", 1, 3, "Лечение", 200, 205},
  };
  for (const Case& c : cases) {
    const TemperPreview preview = ForkPaths::temper_preview(owned(c.id, 3, c.branch, c.rank));
    EXPECT_EQ(preview.label, c.label) << c.id;
    EXPECT_DOUBLE_EQ(preview.before, c.before) << c.id;
    EXPECT_DOUBLE_EQ(preview.after, c.after) << c.id;
  }
}

TEST(ForkPathsTest, TemperPreviewIsEmptyOffAThreeStarFork) {
  // Two or four stars, a branch other than 1 or 2, no branch, or an unknown id leave nothing to
  // preview. Branch 0 is stricter here than in skill, which falls back to the values of fork 1.
  const BuildEntry entries[] = {owned("fire_anvil", 2, 1, 2),
                                owned("fire_anvil", 4, 1, 2),
                                owned("fire_anvil", 3, 0, 2),
                                owned("fire_anvil", 3, 3, 2),
                                owned("fire_anvil", 3, std::nullopt, 2),
                                owned("frost_anvil", 3, 1, 2),
                                owned("", 3, 1, 0)};
  for (const BuildEntry& entry : entries) {
    EXPECT_TRUE(ForkPaths::temper_preview(entry).empty()) << entry.id << " ★" << entry.star;
  }
}

TEST(ForkPathsTest, OptionsNameEachFork) {
  EXPECT_EQ(ForkPaths::option("fire_anvil", 1).name, "Белый жар");
  EXPECT_EQ(ForkPaths::option("fire_anvil", 2).name, "Закалка");
  EXPECT_EQ(ForkPaths::option("ice_absolute_zero", 1).name, ForkPaths::option("ice_comet", 1).name);
  // A branch outside 1 and 2 gives an empty option even for a known card. "fire" is a school key,
  // not a card id, so it is treated as unknown.
  for (const auto& [id, branch] : std::vector<std::pair<std::string, int>>{
           {"fire_anvil", 0}, {"fire_anvil", 3}, {"fire_anvil", -1}, {"fire", 1}, {"", 2}}) {
    const ForkOption option = ForkPaths::option(id, branch);
    EXPECT_TRUE(option.empty()) << id << " " << branch;
    EXPECT_TRUE(option.desc.empty());
  }
}

TEST(ForkPathsTest, UnknownIdsAnswerEmptyRecords) {
  // Ids must match in full and in letter case, as "Fire_ember" shows. skill answers with an empty
  // record, but card_forks and temper_row return null, so their callers have to check before use.
  for (const char* id : {"", "fire", "Fire_ember", "ignis"}) {
    EXPECT_TRUE(ForkPaths::skill(id, 3, 1, 2).empty()) << id;
    EXPECT_EQ(ForkPaths::card_forks(id), nullptr);
    EXPECT_EQ(ForkPaths::temper_row(id), nullptr);
  }
}

// The tables behind `grown` answer what `skill` computes afresh, at every
// star, branch and temper rank, inside and past the tabled ranks.
TEST(ForkPathsTest, GrownCardsMatchFreshRecords) {
  std::vector<std::string> ids;
  for (const SkillRecord& card : DB::skills()) ids.push_back(card.id);
  // An unknown id runs through the same comparison, so grown must answer it as skill does and
  // still supply a record.
  ids.push_back("unknown");
  for (const std::string& id : ids) {
    // The loops step one past the meaningful stars and branches on each side, and temper runs two
    // ranks beyond TABLED_TEMPER, where the answer can't come from the tabled ranks.
    for (int star = 0; star <= 4; ++star) {
      for (int branch = -1; branch <= 3; ++branch) {
        for (int64_t temper = -1; temper <= ForkPaths::TABLED_TEMPER + 2; ++temper) {
          SCOPED_TRACE(id + " " + std::to_string(star) + " " + std::to_string(branch) + " " +
                       std::to_string(temper));
          const ForkedSkill fresh = ForkPaths::skill(id, star, branch, temper);
          const ForkPaths::GrownCard grown = ForkPaths::grown(id, star, branch, temper);
          // The record is dereferenced below, so a null has to stop the test at this point.
          ASSERT_NE(grown.record, nullptr);
          EXPECT_EQ(grown.actions, fresh.actions);
          EXPECT_EQ(grown.stats, fresh.stats);
          EXPECT_EQ(grown.stats.entries(), fresh.stats.entries());  // the order sums follow
          // Grown actions and stats were compared above and may differ from those in the record.
          // Copying the record's own two fields into the fresh card leaves the remaining fields,
          // such as name and cooldown, to be compared.
          SkillRecord texts = fresh;
          texts.actions = grown.record->actions;
          texts.stats = grown.record->stats;
          EXPECT_EQ(*grown.record, texts);
        }
      }
    }
  }
}

TEST(ForkPathsTest, AnswersAreIndependentCopies) {
  // Changes an answer in several ways, then asks again. If skill handed out shared data, the edits
  // would show in the second answer or in the database record.
  ForkedSkill first = ForkPaths::skill("fire_anvil", 3, 2, 2);
  first.actions.at(1).amount = 1.0;
  first.stats.set("armor", 99.0);
  first.actions.clear();
  const ForkedSkill second = ForkPaths::skill("fire_anvil", 3, 2, 2);
  // 96 is 90 for fork 2 plus two ranks of 3, untouched by the 1.0 written above.
  EXPECT_DOUBLE_EQ(second.actions.at(1).amount.value_or(0.0), 96.0);
  EXPECT_FALSE(second.stats.has("armor"));
  // The one-star shield in the catalog must still be 32.
  EXPECT_DOUBLE_EQ(DB::skill("fire_anvil").actions.at(1).amount.value_or(0.0), 32.0);
  // One star gets its own check because nothing is grown there, and an answer tied to the catalog
  // record would let this write change it from 36 to 5.
  ForkedSkill one_star = ForkPaths::skill("fire_anvil", 1);
  one_star.actions.at(0).amount = 5.0;
  EXPECT_DOUBLE_EQ(DB::skill("fire_anvil").actions.at(0).amount.value_or(0.0), 36.0);
}

}  // namespace
}  // namespace velkor
