// The bonus-title record of the hero numbers: which titles a key lists, in
// which order, how a hint names them once, and what a key mask leaves out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/hero_stats.h"

namespace velkor {
namespace {

using Titles = HeroStats::BonusTitles;

uint32_t mask_of(std::initializer_list<StatKey> keys) {
  uint32_t mask = 0;
  for (const StatKey key : keys) mask |= uint32_t{1} << static_cast<unsigned>(key);
  return mask;
}

// Credits in an order where a key's list differs from the order the titles
// first came in: "Жезл" reaches hp_pct only after "Щит" did.
Titles crossed_credits() {
  Titles titles;
  titles.credit(StatMods{{StatKey::attack_pct, 0.1}}, "Жезл");
  titles.credit(StatMods{{StatKey::hp_pct, 0.2}, {StatKey::armor, 3.0}}, "Щит");
  titles.credit(StatMods{{StatKey::hp_pct, 0.1}, {StatKey::attack_pct, 0.05}},
                "Жезл");  // again: each key once
  titles.credit(StatMods{{StatKey::attack_pct, 0.000001}, {StatKey::crit, 0.0}}, "Пыль");  // negligible only
  return titles;
}

TEST(HeroStatsBonusTitlesTest, AHintNamesEachTitleOnceByKeyThenCreditOrder) {
  const Titles titles = crossed_credits();
  struct Case {
    std::vector<StatKey> keys;
    std::string_view text;
  };
  const Case cases[] = {
      {{StatKey::attack_pct}, " Бонусы дают Жезл."},
      {{StatKey::hp_pct}, " Бонусы дают Щит, Жезл."},
      {{StatKey::attack_pct, StatKey::hp_pct}, " Бонусы дают Жезл, Щит."},
      {{StatKey::armor, StatKey::hp_pct, StatKey::attack_pct}, " Бонусы дают Щит, Жезл."},
      {{StatKey::crit}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::string by_key = "Начало.";
    titles.append_named(by_key, c.keys);
    EXPECT_EQ(by_key, std::string("Начало.").append(c.text));
    std::vector<std::string_view> names;
    for (const StatKey key : c.keys) names.push_back(StatMods::name_of(key));
    EXPECT_EQ(HeroStats::_from(titles, names), c.text);
  }
  EXPECT_EQ(titles.joined("hp_pct", " + "), "Щит + Жезл");
  EXPECT_EQ(titles.joined("crit", ", "), "");
}

TEST(HeroStatsBonusTitlesTest, ListedWholeItReadsAsKeysByNameWithTheirTitles) {
  Titles titles = crossed_credits();
  StatMods odd;
  odd.set("mystery", 0.5);  // a key outside the known ones
  odd.set(StatKey::dodge, 0.02);
  titles.credit(odd, "Загадка");
  std::vector<Titles::Entry> listed(titles.begin(), titles.end());
  const std::vector<Titles::Entry> expected{
      {"armor", {"Щит"}},          {"attack_pct", {"Жезл"}}, {"dodge", {"Загадка"}},
      {"hp_pct", {"Щит", "Жезл"}}, {"mystery", {"Загадка"}},
  };
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(HeroStats::_from(titles, {"mystery"}), " Бонусы дают Загадка.");
  EXPECT_TRUE(Titles{}.begin() == Titles{}.end());
}

TEST(HeroStatsBonusTitlesTest, AKeyMaskCreditsOnlyItsKeysAndNoOtherKeys) {
  StatMods mods{{StatKey::mana_regen, 0.1}, {StatKey::attack_pct, 0.2}};
  mods.set("mystery", 0.5);
  Titles titles;
  titles.credit(mods, "Кольцо", mask_of({StatKey::mana_regen, StatKey::start_mana}));
  titles.credit(StatMods{{StatKey::attack_pct, 0.3}}, "Меч", mask_of({StatKey::mana_regen}));
  const std::vector<Titles::Entry> listed(titles.begin(), titles.end());
  EXPECT_EQ(listed, (std::vector<Titles::Entry>{{"mana_regen", {"Кольцо"}}}));
  EXPECT_EQ(HeroStats::_from(titles, {"attack_pct", "mystery", "mana_regen"}), " Бонусы дают Кольцо.");
}

}  // namespace
}  // namespace velkor
