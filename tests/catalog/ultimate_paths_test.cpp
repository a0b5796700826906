/*
 * Checks how a hero's ultimate changes with the chosen evolution and the hero's level. An
 * evolution patches actions of the base ultimate by index, appends extra ones, or does both;
 * UltimatePaths::ultimate builds that result, and at_level adds the level rules on top, with the
 * evolution from level 5 and a talent bonus at level 6. The table tests come first and cover
 * names, patch indexes and texts, then the later tests compare computed ultimates with literal
 * numbers. The base ultimates in GameDatabase serve as the reference throughout and must stay
 * unchanged by any of these calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"

namespace velkor {
namespace {

using DB = GameDatabase;

// Gives the unevolved ultimate straight from the catalog by reference, so comparisons against it
// also notice if a computed ultimate has leaked back into the table.
const HeroUltimate& base_of(std::string_view hero) {
  return DB::hero(hero).ult;
}

TEST(UltimatePathsTableTest, HoldsTwoNamedEvolutionsPerHeroInHeroOrder) {
  // One expected row per hero; name1 and icon1 belong to choice 1, name2 and icon2 to choice 2.
  struct Row {
    const char* hero;
    const char* name1;
    const char* icon1;
    const char* name2;
    const char* icon2;
  };
  const Row rows[] = {
      {"ignis", "Адское пламя", "fire", "Метеоритный дождь", "meteor"},
      {"slyva", "Полярная ночь", "ice", "Колючий наст", "blade"},
      {"morwen", "Моровое поветрие", "poison", "Хор усопших", "spirit"},
      {"kage", "Приговор тени", "blade", "Мгла за спиной", "shadow"},
      {"aurea", "Кара рассвета", "fire", "Вечный нимб", "shield"},
      {"volt", "Четвёртый разряд", "storm", "Громовой затвор", "velkor"},
      {"thrag", "Барабаны предков", "storm", "Громовой наконечник", "blade"},
      {"bombur", "Картечь", "blade", "Пороховая бочка", "fire"},
      {"elowen", "Хищный плющ", "poison", "Вешние воды", "heal"},
      {"vlad", "Голод графа", "blood", "Чаша бессмертия", "heal"},
      {"rune", "Горный разлом", "blade", "Каменная память", "shield"},
      {"pest", "Едкая смесь", "poison", "Липкая настойка", "ice"},
      {"lyra", "Тугая нить", "storm", "Двойная петля", "velkor"},
      {"orin", "Девятый вал", "ice", "Жемчужный купол", "shield"},
      {"saira", "Украденный миг", "shadow", "Танец масок", "velkor"},
      {"bran", "Поминальный звон", "spirit", "Медный заслон", "shield"},
      {"nima", "Ядовитая роса", "poison", "Спелые споры", "blood"},
      {"eid", "Час расплаты", "velkor", "Обратный отсчёт", "shield"},
      {"solan", "Солнечное копьё", "fire", "Кольцо зари", "shield"},
      {"vesna", "Дальний выстрел", "blade", "Охотничья метка", "blood"},
      {"nyxar", "Временная петля", "velkor", "Звёздный обвал", "meteor"},
      {"selene", "Зов хранителя", "spirit", "Огни маяка", "storm"},
      {"ragnar", "Багряный серп", "blood", "Последний пир", "heal"},
      {"iskra", "Белый жар", "fire", "Стальной град", "meteor"},
  };
  const auto& paths = UltimatePaths::paths();
  // The sizes must match before the loop, since one index walks the paths, HERO_ORDER and the rows
  // above together. A new hero needs an entry in the same place in all three.
  ASSERT_EQ(paths.size(), DB::HERO_ORDER.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i].hero);
    EXPECT_EQ(paths[i].hero, DB::HERO_ORDER[i]);
    EXPECT_EQ(paths[i].hero, rows[i].hero);
    EXPECT_EQ(paths[i].evolutions[0].name, rows[i].name1);
    EXPECT_EQ(paths[i].evolutions[0].icon, rows[i].icon1);
    EXPECT_EQ(paths[i].evolutions[1].name, rows[i].name2);
    EXPECT_EQ(paths[i].evolutions[1].icon, rows[i].icon2);
  }
  // Names may repeat across tables; nothing looks an evolution up by its name.
  EXPECT_EQ(UltimatePaths::info("iskra", 1).name, ForkPaths::option("fire_anvil", 1).name);
  EXPECT_EQ(UltimatePaths::info("slyva", 1).name, ForkPaths::option("ice_absolute_zero", 2).name);
}

TEST(UltimatePathsTableTest, EvolutionsPatchBaseActionsAndAppendValidOnes) {
  // The action types an appended action may have. An extra of a new type fails below until the
  // type is listed here.
  const std::set<std::string> types = {"damage", "execute", "delay_attack",   "chain",  "heal", "shield",
                                       "buff",   "status",  "slow",           "freeze", "stun", "brittle",
                                       "summon", "mana",    "cooldown_reset", "rewind"};
  int patch_only = 0;
  int extra_only = 0;
  int both = 0;
  for (const auto& row : UltimatePaths::paths()) {
    const HeroUltimate& base = base_of(row.hero);
    for (const UltimateEvolution& evolution : row.evolutions) {
      SCOPED_TRACE(row.hero + " " + evolution.name);
      // Each condition adds 0 or 1, and an evolution falls into at most one of the three groups.
      // One with neither patches nor extras would be counted nowhere.
      patch_only += !evolution.patch.empty() && evolution.extra.empty();
      extra_only += evolution.patch.empty() && !evolution.extra.empty();
      both += !evolution.patch.empty() && !evolution.extra.empty();
      for (const ActionPatch& patch : evolution.patch) {
        // The sign is checked before the cast, because a negative index would turn into a huge
        // unsigned number. The index refers to the base actions only, so a patch cannot point at
        // an action the same evolution appends.
        ASSERT_GE(patch.action, 0);
        EXPECT_LT(static_cast<std::size_t>(patch.action), base.actions.size());
      }
      for (const ActionRecord& extra : evolution.extra) {
        EXPECT_TRUE(types.count(extra.type)) << extra.type;
      }
    }
  }
  // 36 + 7 + 5 is 48, two evolutions for each of 24 heroes, so the totals also show that no
  // evolution is without effect.
  EXPECT_EQ(patch_only, 36);
  EXPECT_EQ(extra_only, 7);
  EXPECT_EQ(both, 5);
}

TEST(UltimatePathsTableTest, TextsAreWrittenOutWithDecimalCommas) {
  for (const auto& row : UltimatePaths::paths()) {
    for (const UltimateEvolution& evolution : row.evolutions) {
      // desc tells what the evolution changes, full describes the whole evolved ultimate; both
      // have to meet the same typing rules.
      for (const std::string& text : {evolution.desc, evolution.full}) {
        SCOPED_TRACE(row.hero + ": " + text);
        // This has to be an ASSERT, since back() below is undefined for an empty string.
        ASSERT_FALSE(text.empty());
        // A brace left in the finished text means that a placeholder was not replaced by its
        // value.
        EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << "a value the text names is missing";
        EXPECT_EQ(text.back(), '.');
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
          EXPECT_FALSE(text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                       std::isdigit(static_cast<unsigned char>(text[i + 1])))
              << "decimal point";
        }
      }
      // Exactly one full stop keeps desc to a single sentence. The count works because decimals
      // are written with commas; full is exempt and may run over several sentences.
      EXPECT_EQ(std::count(evolution.desc.begin(), evolution.desc.end(), '.'), 1) << evolution.desc;
    }
  }
}

TEST(UltimatePathsTableTest, TextsStateTheEvolvedNumbers) {
  struct Case {
    const char* hero;
    int choice;
    const char* desc;
    const char* full;
  };
  // Bonuses that apply to the same enemies are stated as one sum. For bran the 85 is summon_bonus
  // 40 plus creature_bonus 45, and for nima the 58 is poison_bonus 30 plus poison_extra 28, so
  // changing either part changes the text.
  const Case cases[] = {
      {"slyva", 1, "Заморозка всех врагов длится на 0,25 с дольше.",
       "Всем врагам 90 урона и заморозка на 1,75 с."},
      {"elowen", 2, "Лечение растёт с 7% до 8,5% HP.",
       "Себе лечение 8,5% HP и щит 20% HP, щит — только в первый раз за бой. Всем врагам яд 10/с на 5 с."},
      {"bran", 1, "Урон растёт до 114, а по призванным существам — до +85.",
       "Всем врагам 114 урона, призванным существам — ещё 85."},
      {"nima", 2, "Урон растёт до 75, а по отравленным врагам — до +58.",
       "Всем врагам 75 урона, отравленным — ещё 58."},
      {"nima", 1, "Цветок ещё и отравляет всех врагов: яд 7/с на 4 с.",
       "Всем врагам 65 урона, отравленным — ещё 30. Затем яд 7/с на 4 с."},
      {"eid", 1, "Урон растёт с 110 до 137.",
       "137 урона. −2 с самой долгой перезарядке обычного активного навыка."},
      {"volt", 1, "Цепная молния бьёт на 61 и поражает до 4 целей.",
       "Всем врагам 95 урона и оглушение на 0,8 с, затем цепная молния на 61 урона до 4 целей."},
  };
  for (const Case& c : cases) {
    // info carries the short sentence about the change, while the desc of the evolved ultimate
    // carries the full text.
    const UltimateInfo info = UltimatePaths::info(c.hero, c.choice);
    EXPECT_EQ(info.desc, c.desc) << c.hero;
    EXPECT_EQ(UltimatePaths::ultimate(c.hero, c.choice).desc, c.full) << c.hero;
  }
}

TEST(UltimatePathsTest, EvolvesTheBaseActions) {
  // One expected field of one action. When text is set it is compared and number is ignored, so
  // rows for text fields put a 0 in the number's place just to reach the last member.
  struct Check {
    std::size_t action;
    const char* key;
    double number = 0.0;
    const char* text = nullptr;
  };
  // actions is the expected length of the whole action list, including appended actions, not the
  // number of checks.
  struct Case {
    const char* hero;
    int choice;
    std::size_t actions;
    std::vector<Check> checks;
  };
  // Action indexes start at 0 and appended actions follow the base ones. For ignis, index 2 is the
  // added burn in choice 1 and the added 22 damage in choice 2. Some rows also pin a value the
  // evolution leaves alone, such as the 90 damage of slyva in choice 1, to show that a patch
  // touches only its own fields.
  const std::vector<Case> cases = {
      {"ignis",
       1,
       3,
       {{2, "type", 0, "status"},
        {2, "status", 0, "burn"},
        {2, "dps", 9},
        {2, "duration", 5},
        {2, "target", 0, "enemy"}}},
      {"ignis", 2, 3, {{2, "type", 0, "damage"}, {2, "amount", 22}, {2, "target", 0, "all_enemies"}}},
      {"slyva", 1, 2, {{1, "duration", 1.75}, {0, "amount", 90}}},
      {"slyva", 2, 2, {{0, "amount", 102}, {0, "slow_bonus", 22}}},
      {"morwen", 1, 2, {{1, "dps", 24}}},
      {"morwen", 2, 2, {{0, "amount", 80}, {0, "companion_bonus", 20}}},
      {"kage", 1, 1, {{0, "threshold", 0.5}, {0, "bonus", 85}, {0, "amount", 140}}},
      {"kage",
       2,
       2,
       {{0, "amount", 152},
        {1, "type", 0, "buff"},
        {1, "stat", 0, "dodge"},
        {1, "value", 0.1},
        {1, "duration", 3},
        {1, "target", 0, "self"}}},
      {"aurea", 1, 3, {{0, "amount", 93}}},
      {"aurea", 2, 3, {{2, "percent_max", 0.07}}},
      {"volt", 1, 3, {{2, "amount", 61}, {2, "jumps", 4}}},
      {"volt", 2, 3, {{0, "amount", 101}, {1, "duration", 1}}},
      {"thrag",
       1,
       4,
       {{0, "amount", 98},
        {3, "type", 0, "buff"},
        {3, "stat", 0, "attack_speed"},
        {3, "value", 0.18},
        {3, "duration", 3}}},
      {"thrag", 2, 4, {{3, "type", 0, "damage"}, {3, "amount", 36}, {3, "target", 0, "enemy"}}},
      {"bombur", 1, 2, {{0, "amount", 136}, {0, "creature_bonus", 30}}},
      {"bombur", 2, 2, {{0, "amount", 128}, {0, "burn_bonus", 30}}},
      {"elowen", 1, 3, {{2, "dps", 16}}},
      {"elowen", 2, 3, {{0, "percent_max", 0.085}}},
      {"vlad", 1, 2, {{0, "amount", 135}, {0, "bonus", 65}}},
      {"vlad", 2, 2, {{1, "percent_max", 0.11}}},
      {"rune", 1, 3, {{1, "amount", 65}, {2, "duration", 0.85}}},
      {"rune", 2, 3, {{0, "percent_max", 0.115}}},
      {"pest", 1, 2, {{0, "amount", 83}, {0, "poison_extra", 25}}},
      {"pest",
       2,
       3,
       {{1, "dps", 25},
        {2, "type", 0, "slow"},
        {2, "amount", 0.2},
        {2, "duration", 2},
        {2, "target", 0, "all_enemies"}}},
      {"lyra", 1, 2, {{0, "amount", 155}}},
      {"lyra", 2, 2, {{0, "amount", 140}, {1, "amount", 83}}},
      {"orin",
       1,
       3,
       {{1, "amount", 86},
        {2, "type", 0, "delay_attack"},
        {2, "amount", 0.15},
        {2, "target", 0, "all_enemies"}}},
      {"orin", 2, 2, {{0, "percent_max", 0.16}, {0, "duration", 5}}},
      {"saira", 1, 2, {{0, "amount", 143}, {1, "amount", 0.8}}},
      {"saira", 2, 3, {{0, "amount", 149}, {2, "type", 0, "mana"}, {2, "amount", 8}}},
      // Added bonus keys stack with the ones the base action has.
      {"bran", 1, 1, {{0, "amount", 114}, {0, "summon_bonus", 40}, {0, "creature_bonus", 45}}},
      {"bran",
       2,
       2,
       {{1, "type", 0, "shield"}, {1, "amount", 66}, {1, "duration", 4}, {1, "target", 0, "self"}}},
      {"nima",
       1,
       2,
       {{1, "type", 0, "status"},
        {1, "status", 0, "poison"},
        {1, "dps", 7},
        {1, "duration", 4},
        {1, "target", 0, "all_enemies"}}},
      {"nima", 2, 1, {{0, "amount", 75}, {0, "poison_bonus", 30}, {0, "poison_extra", 28}}},
      {"eid", 1, 2, {{0, "amount", 137}}},
      {"eid",
       2,
       4,
       {{2, "type", 0, "shield"},
        {2, "amount", 20},
        {2, "duration", 3},
        {3, "type", 0, "mana"},
        {3, "amount", 7}}},
      {"solan", 1, 3, {{2, "type", 0, "damage"}, {2, "amount", 50}, {2, "target", 0, "enemy"}}},
      {"solan", 2, 2, {{1, "amount", 154}}},
      {"vesna", 1, 2, {{0, "amount", 118}}},
      {"vesna",
       2,
       2,
       {{1, "type", 0, "execute"},
        {1, "amount", 103},
        {1, "threshold", 0.5},
        {1, "bonus", 35},
        {0, "type", 0, "damage"}}},
      {"nyxar", 1, 2, {{1, "amount", 1.1}}},
      {"nyxar", 2, 2, {{0, "amount", 172}}},
      {"selene", 1, 2, {{0, "amount", 128}, {1, "hp", 140}, {1, "attack", 23}}},
      {"selene", 2, 2, {{0, "amount", 132}, {0, "companion_bonus", 17}}},
      {"ragnar", 1, 2, {{0, "threshold", 0.55}, {0, "bonus", 80}}},
      {"ragnar", 2, 2, {{1, "amount", 97}}},
      {"iskra", 1, 2, {{1, "dps", 23}}},
      {"iskra", 2, 2, {{0, "amount", 125}, {0, "creature_bonus", 35}}},
  };
  // 24 heroes with two choices each; the ASSERT catches a row lost or added by mistake.
  ASSERT_EQ(cases.size(), 48u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(c.choice));
    const HeroUltimate ultimate = UltimatePaths::ultimate(c.hero, c.choice);
    // The name comes from the evolution, while the visual stays that of the base ultimate.
    EXPECT_EQ(ultimate.name, UltimatePaths::info(c.hero, c.choice).name);
    EXPECT_EQ(ultimate.visual, base_of(c.hero).visual);
    // Stops before the indexing below if an action is missing, as operator[] does not check its
    // range.
    ASSERT_EQ(ultimate.actions.size(), c.actions);
    for (const Check& check : c.checks) {
      const ActionRecord& action = ultimate.actions[check.action];
      if (check.text != nullptr) {
        // A missing field reads as an empty string, which none of the expected texts is, so
        // absence fails instead of passing unnoticed.
        EXPECT_EQ(action.text(check.key).value_or(""), check.text) << check.action << "." << check.key;
      } else {
        // The fallback of -1 plays the same part for numbers: none of the expected values is
        // negative, so a missing key cannot match.
        EXPECT_DOUBLE_EQ(action.number(check.key).value_or(-1.0), check.number)
            << check.action << "." << check.key;
      }
    }
  }
}

TEST(UltimatePathsTest, ChoicesOtherThanOneAndTwoAnswerTheBaseUltimate) {
  for (std::string_view hero : DB::HERO_ORDER) {
    // 0 stands for no evolution chosen, and 3 and -1 lie outside the two choices; all three give
    // the base ultimate rather than an empty record.
    for (int choice : {0, 3, -1}) {
      EXPECT_EQ(UltimatePaths::ultimate(hero, choice), base_of(hero)) << hero << " " << choice;
      const UltimateInfo info = UltimatePaths::info(hero, choice);
      EXPECT_EQ(info.name, base_of(hero).name);
      EXPECT_EQ(info.desc, base_of(hero).desc);
      // The base ultimate has no evolution icon, so an empty icon tells the two kinds of answer
      // apart.
      EXPECT_EQ(info.icon, "");
    }
    for (int choice : {1, 2}) {
      // Choices count from 1 but the array from 0. evolutions returns a pointer that is null for
      // an unknown hero, so the dereference relies on the ids coming from HERO_ORDER.
      const UltimateEvolution& evolution = UltimatePaths::evolutions(hero)->evolutions[choice - 1];
      const UltimateInfo info = UltimatePaths::info(hero, choice);
      EXPECT_EQ(info.name, evolution.name);
      EXPECT_EQ(info.desc, evolution.desc);
      EXPECT_EQ(info.icon, evolution.icon);
      EXPECT_EQ(UltimatePaths::ultimate(hero, choice).desc, evolution.full);
    }
  }
}

TEST(UltimatePathsTest, LevelsDecideEvolutionAndTalentBonus) {
  for (std::string_view hero : DB::HERO_ORDER) {
    for (int choice : {0, 1, 2}) {
      SCOPED_TRACE(std::string(hero) + " " + std::to_string(choice));
      // 1 and 4 are the two ends of the range where a choice has no effect yet: even choice 1 or 2
      // answers the base ultimate.
      for (int level : {1, 4}) {
        EXPECT_EQ(UltimatePaths::at_level(hero, choice, level), base_of(hero));
      }
      const HeroUltimate five = UltimatePaths::at_level(hero, choice, 5);
      // From level 5 the choice counts. With choice 0 this is still the base ultimate, as the test
      // before shows.
      EXPECT_EQ(five, UltimatePaths::ultimate(hero, choice));
      const HeroUltimate six = UltimatePaths::at_level(hero, choice, 6);
      // Level 6 keeps what level 5 gives and appends a single action. The ASSERT also guarantees
      // that the list is not empty before back() is read below.
      ASSERT_EQ(six.actions.size(), five.actions.size() + 1);
      EXPECT_EQ(six.name, five.name);
      const auto& talents = DB::hero_presentation(hero).talents;
      ASSERT_EQ(talents.size(), 3u);
      // The third talent is the one that carries the bonus action; it is optional, so it must be
      // present before it is dereferenced.
      ASSERT_TRUE(talents[2].ult_bonus.has_value());
      EXPECT_EQ(six.actions.back(), *talents[2].ult_bonus);
      // The other heroes keep their level 5 text and get a note after a space, hence the + 1 in
      // the compared length. The text of eid is rewritten instead, so its beginning does not stay
      // the same.
      if (hero != "eid") {
        EXPECT_EQ(six.desc.substr(0, five.desc.size() + 1), five.desc + " ");
      }
    }
  }
}

TEST(UltimatePathsTest, LevelSixNotesDescribeTheTalentBonus) {
  // The sentence that level 6 adds for each hero except eid, whose text is replaced in part and
  // tested on its own below.
  const std::pair<const char*, const char*> notes[] = {
      {"ignis", "Всем врагам оглушение на 0,8 с."},
      {"slyva", "Всем врагам хрупкость 15% на 4 с."},
      {"morwen", "Если есть место, дух с 130 HP и атакой 12."},
      {"kage", "Ульта ускоряет атаки на 20% на 4 с."},
      {"aurea", "Себе +12 брони на 4 с."},
      {"volt", "Себе 16 маны."},
      {"thrag", "Ульта даёт +15% урона на 4 с."},
      {"bombur", "Всем врагам замедление на 35% на 3 с."},
      {"elowen", "Ульта снижает урон по своим на 12% на 4 с."},
      {"vlad", "Вампиризм +15% на 4 с. Повтор обновляет время."},
      {"rune", "Шипы +15% на 4 с. Повтор обновляет время."},
      {"pest", "Ульта добавляет яд 8/с на 5 с."},
      {"lyra", "Основной цели замедление на 25% на 3 с."},
      {"orin", "Всем врагам замедление на 20% на 3 с."},
      {"saira", "Уклонение +12% на 3 с."},
      {"bran", "Существам врага оглушение на 0,6 с."},
      {"nima", "Если враг уже отравлен, щит 8% HP на 3 с."},
      {"solan", "Всем врагам оглушение на 0,65 с."},
      {"vesna", "Ещё один залп на 70 урона."},
      {"nyxar", "Себе щит на 85."},
      {"selene", "Себе лечение на 85 HP."},
      {"ragnar", "После ульты +30% скорости атак на 5 с."},
      {"iskra", "Себе щит на 90."},
  };
  for (const auto& [hero, note] : notes) {
    // The note depends on the hero and not on the choice: the same sentence follows the base text
    // and the text of the second evolution.
    EXPECT_EQ(UltimatePaths::at_level(hero, 0, 6).desc, base_of(hero).desc + " " + note) << hero;
    EXPECT_EQ(UltimatePaths::at_level(hero, 2, 6).desc, UltimatePaths::ultimate(hero, 2).desc + " " + note)
        << hero;
  }
}

TEST(UltimatePathsTest, EidRewritesItsTextForTheSecondRewind) {
  const HeroUltimate plain = UltimatePaths::at_level("eid", 0, 6);
  // The bonus lets the cooldown sentence name two skills instead of one, so the singular phrase is
  // exchanged for the plural one and no note is appended.
  EXPECT_EQ(plain.desc, "110 урона. −2 с двум самым долгим перезарядкам обычных активных навыков.");
  EXPECT_DOUBLE_EQ(plain.actions.at(0).amount.value_or(0.0), 110.0);  // the number the fixed text states
  // Two base actions plus the bonus, which is therefore found at index 2.
  ASSERT_EQ(plain.actions.size(), 3u);
  EXPECT_EQ(plain.actions[2].type, "rewind");
  EXPECT_EQ(plain.actions[2].count, 2);
  // The evolved damage of 137 stays in place, so only the cooldown phrase is exchanged and the
  // rest of the text survives.
  EXPECT_EQ(UltimatePaths::at_level("eid", 1, 6).desc,
            "137 урона. −2 с двум самым долгим перезарядкам обычных активных навыков.");
  const std::string second = UltimatePaths::at_level("eid", 2, 6).desc;
  // Finding the new phrase is not enough; the old one must be gone too, or the text would state
  // both.
  EXPECT_NE(second.find(UltimatePaths::EID_TWO_COOLDOWNS), std::string::npos);
  EXPECT_EQ(second.find(UltimatePaths::EID_ONE_COOLDOWN), std::string::npos);
}

TEST(UltimatePathsTest, FirstEvolutionOfVoltAtLevelSix) {
  const HeroUltimate ultimate = UltimatePaths::at_level("volt", 1, 6);
  // Three evolved actions plus the talent bonus. The order matters: damage, stun and chain keep
  // their base positions and the mana comes last.
  ASSERT_EQ(ultimate.actions.size(), 4u);
  EXPECT_EQ(ultimate.name, "Четвёртый разряд");
  EXPECT_EQ(ultimate.actions[0].type, "damage");
  // The 95 damage and the 0.8 s stun are the same as without a level bonus; the evolution shows in
  // the chain, with 61 damage and 4 jumps, and the 16 mana comes from level 6.
  EXPECT_DOUBLE_EQ(ultimate.actions[0].amount.value_or(0.0), 95.0);
  EXPECT_EQ(ultimate.actions[0].target, "all_enemies");
  EXPECT_EQ(ultimate.actions[1].type, "stun");
  EXPECT_DOUBLE_EQ(ultimate.actions[1].duration.value_or(0.0), 0.8);
  EXPECT_EQ(ultimate.actions[2].type, "chain");
  EXPECT_DOUBLE_EQ(ultimate.actions[2].amount.value_or(0.0), 61.0);
  EXPECT_EQ(ultimate.actions[2].jumps, 4);
  EXPECT_EQ(ultimate.actions[3].type, "mana");
  EXPECT_DOUBLE_EQ(ultimate.actions[3].amount.value_or(0.0), 16.0);
}

TEST(UltimatePathsTest, UnknownHeroesAnswerEmptyRecords) {
  // Ids are matched exactly and with regard to case, so "IGNIS" is as unknown as the empty id.
  // Callers get empty records here, not an exception.
  for (const char* hero : {"", "frost", "Эмбер", "IGNIS"}) {
    EXPECT_TRUE(UltimatePaths::ultimate(hero, 1).empty()) << hero;
    EXPECT_TRUE(UltimatePaths::ultimate(hero, 0).empty()) << hero;
    EXPECT_TRUE(UltimatePaths::at_level(hero, 2, 6).empty()) << hero;
    EXPECT_TRUE(UltimatePaths::info(hero, 1).empty()) << hero;
    EXPECT_TRUE(UltimatePaths::info(hero, 0).empty()) << hero;
    EXPECT_EQ(UltimatePaths::evolutions(hero), nullptr);
  }
}

TEST(UltimatePathsTest, AnswersAreIndependentOfTheTables) {
  // The result is changed and emptied, then computed again. If at_level handed out shared storage,
  // the second answer would show the damage done to the first.
  HeroUltimate first = UltimatePaths::at_level("bran", 1, 6);
  first.actions.at(0).amount = 1.0;
  first.actions.clear();
  first.desc.clear();
  const HeroUltimate second = UltimatePaths::at_level("bran", 1, 6);
  // bran has one action in choice 1, and level 6 adds one more.
  ASSERT_EQ(second.actions.size(), 2u);
  EXPECT_DOUBLE_EQ(second.actions[0].amount.value_or(0.0), 114.0);
  EXPECT_FALSE(second.desc.empty());
  // The evolution raises 80 to 114 and adds a creature bonus, but only in the computed copy; the
  // catalog still holds 80 and no such bonus.
  EXPECT_DOUBLE_EQ(base_of("bran").actions.at(0).amount.value_or(0.0), 80.0);
  EXPECT_FALSE(base_of("bran").actions.at(0).creature_bonus.has_value());
}

// The table of heroes at their levels holds the catalog hero with the
// ultimate computed afresh, the level counting as 1..6.
TEST(UltimatePathsTest, HeroAtLevelHoldsTheUltimateOfThatLevel) {
  for (std::string_view id : DB::HERO_ORDER) {
    // Choices and levels both run one step past their valid range on either side, so the answers
    // for out-of-range arguments are compared too.
    for (int choice = -1; choice <= 3; ++choice) {
      for (int level = 0; level <= 7; ++level) {
        SCOPED_TRACE(std::string(id) + " " + std::to_string(choice) + " " + std::to_string(level));
        // A copy of the catalog hero; only its ultimate is exchanged, so the comparison also shows
        // that the other fields come through unchanged.
        HeroRecord expected = DB::hero(id);
        // The level is clamped for at_level here, while hero_at_level gets it raw and has to clamp
        // it itself: level 0 must equal level 1, and level 7 must equal level 6.
        expected.ult = UltimatePaths::at_level(id, choice, std::clamp(level, 1, DB::MAX_LEVEL));
        EXPECT_EQ(UltimatePaths::hero_at_level(id, choice, level), expected);
      }
    }
  }
  // An unknown id gives an empty hero even with a valid choice and level.
  EXPECT_TRUE(UltimatePaths::hero_at_level("unknown", 1, 6).empty());
  EXPECT_TRUE(UltimatePaths::hero_at_level("", 0, 1).empty());
}

}  // namespace
}  // namespace velkor
