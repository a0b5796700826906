// The ability sheet: heal and mana lines in their order, the passive and the
// ultimate told with the seat's own numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "screens/hero_seat.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

const std::vector<std::string>& SCHOOLS = test::HERO_SCHOOLS;
using test::seat;

// Sets branch 1 for a three-star card and 0 below that: card(id) gives star 1, branch 0, while
// card(id, 3) gives star 3, branch 1.
BuildEntry card(std::string id, int star = 1) {
  BuildEntry entry;
  entry.id = std::move(id);
  entry.star = star;
  entry.branch = star == 3 ? 1 : 0;
  return entry;
}

// Searching backwards from position 0 can match only at index 0, so the rest of the text is never
// scanned.
bool starts_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// An unknown hero id is valid input and yields a sheet that reports itself empty.
TEST(HeroAbilitiesTest, AnUnknownHeroGivesAnEmptySheet) {
  EXPECT_TRUE(HeroStats::abilities(seat("nobody"), SCHOOLS).empty());
}

TEST(HeroAbilitiesTest, AureasTimedHealIsHerOwnRegeneration) {
  const AbilitySheet sheet = HeroStats::abilities(seat("aurea", 2), SCHOOLS);
  // Sheet and snapshot come from equal seats, so the sheet's wording can be checked against the
  // raw rows without fixing their values here.
  const StatSnapshot snap = HeroStats::snapshot(seat("aurea", 2), SCHOOLS);
  const StatRow* heal = snap.row("heal");
  ASSERT_NE(heal, nullptr);
  // The source shows that the row comes from the hero's passive and not from a card or relic.
  EXPECT_EQ(heal->source, "_hero_passive");
  EXPECT_EQ(sheet.regen, "+" + heal->value + " раз в 5 с");
  // The timed heal is told in `regen`, so no line in the list may carry the "every N seconds"
  // wording, or it would appear twice.
  for (const std::string& line : sheet.heals) EXPECT_EQ(line.find("раз в"), std::string::npos) << line;
  EXPECT_EQ(sheet.hp, snap.row("hp")->value);
  // Numbers are told with a decimal comma, and the three mana figures are fixed values for this
  // seat.
  EXPECT_EQ(sheet.mana_attack, "8,5");
  EXPECT_EQ(sheet.mana_hit, "2,6");
  EXPECT_EQ(sheet.mana_tick, "0,65");
  EXPECT_EQ(sheet.level, 2);
  EXPECT_FALSE(sheet.team);
}

TEST(HeroAbilitiesTest, HealPowerWithoutAHealAsksForASource) {
  std::string amp_card;
  for (const SkillRecord& r : GameDatabase::skills()) {
    // Wants a card that only strengthens healing: with a heal action or lifesteal it would be a
    // source itself, and the hint expected below would not apply.
    if (r.stats.get("heal_amp") > 0.0 &&
        std::none_of(r.actions.begin(), r.actions.end(), [](const ActionRecord& a) { return a.type == "heal"; }) &&
        r.stats.get("lifesteal") == 0.0) {
      amp_card = r.id;
      break;
    }
  }
  ASSERT_FALSE(amp_card.empty());
  Participant p = seat("kage", 2);
  p.build = {card(amp_card)};
  const AbilitySheet sheet = HeroStats::abilities(p, SCHOOLS);
  ASSERT_FALSE(sheet.heals.empty());
  // The amplifier's line comes last in the list, and its hint about a missing source stands at the
  // very end of that line.
  const std::string& last = sheet.heals.back();
  EXPECT_TRUE(last.ends_with(" · нужен источник лечения")) << last;
  EXPECT_TRUE(starts_with(last, "+")) << last;
}

TEST(HeroAbilitiesTest, PhoenixAndLightBothReviveAsOneEffect) {
  Participant p = seat("ignis", 6);
  for (const std::string& id : GameDatabase::skills_for_school("light")) {
    // Stops at six cards, the count that the expected "Свет ×6" names.
    if (p.build.size() < 6) p.build.push_back(card(id));
  }
  p.relics = {"phoenix_heart"};
  const AbilitySheet sheet = HeroStats::abilities(p, SCHOOLS);
  // The relic and the school bonus both grant a revival, but it happens once per battle, so a
  // single line must name both. The share of health after these words is left open.
  const std::string head = GameDatabase::relic("phoenix_heart").name + " + Свет ×6 · общий эффект · раз за бой возрождение с ";
  ASSERT_FALSE(sheet.heals.empty());
  EXPECT_TRUE(starts_with(sheet.heals.back(), head)) << sheet.heals.back();
}

TEST(HeroAbilitiesTest, VesnasUltimateTellsEachVolley) {
  const StatSnapshot snap = HeroStats::snapshot(seat("vesna"), SCHOOLS);
  std::vector<std::string> values;
  for (const StatRow& row : snap.rows) {
    if (starts_with(row.label, "Залп ")) values.push_back(row.value);
  }
  // Stops here unless there are exactly two volleys, since both values are indexed next.
  ASSERT_EQ(values.size(), 2u);
  // Joins the rows into sentences in snapshot order, each volley with its own damage.
  EXPECT_EQ(HeroStats::abilities(seat("vesna"), SCHOOLS).ult,
            "Залп 1 по герою  ·  " + values[0] + " урона. Залп 2 по герою  ·  " + values[1] + " урона.");
}

TEST(HeroAbilitiesTest, BelowLevelThreeIgnisShowsOnlyItsFirstTalent) {
  const std::string talent = GameDatabase::hero_presentation("ignis").talents.front().text;
  // At level 2 the passive is the first talent and a full stop, compared in full; at level 3 the
  // same text must go on with the burning effect.
  EXPECT_EQ(HeroStats::abilities(seat("ignis", 2), SCHOOLS).passive, talent + ".");
  EXPECT_TRUE(starts_with(HeroStats::abilities(seat("ignis", 3), SCHOOLS).passive, talent + ". Попадание поджигает"));
}

TEST(HeroAbilitiesTest, TheEvolvedUltimateActsOnlyFromLevelFive) {
  for (std::string_view hero : GameDatabase::HERO_ORDER) {
    Participant evolved = seat(std::string(hero), 5);
    evolved.awakening = 1;
    // A copy that differs only in level, so any change in the ultimate is due to level 4 against
    // level 5.
    Participant early = evolved;
    early.level = 4;
    const AbilitySheet at_five = HeroStats::abilities(evolved, SCHOOLS);
    const AbilitySheet at_four = HeroStats::abilities(early, SCHOOLS);
    // Below level 5 a chosen awakening must read exactly like none at all.
    EXPECT_EQ(at_four.ult, HeroStats::abilities(seat(std::string(hero), 4), SCHOOLS).ult) << hero;
    // A changed name marks a hero with an evolved ultimate. The first such hero settles the test;
    // those before it are checked at level 4 only.
    if (at_five.hero.ult.name != GameDatabase::hero(hero).ult.name) {
      EXPECT_NE(at_five.ult, at_four.ult) << hero;
      return;
    }
  }
  FAIL() << "no hero has an evolved ultimate";
}

TEST(HeroAbilitiesTest, EveryHeroHasBothTextsFilledAtLevelsOneThreeAndSix) {
  for (std::string_view hero : GameDatabase::HERO_ORDER) {
    for (int level : {1, 3, 6}) {
      const AbilitySheet sheet = HeroStats::abilities(seat(std::string(hero), level), SCHOOLS);
      EXPECT_FALSE(sheet.passive.empty()) << hero << " " << level;
      EXPECT_FALSE(sheet.ult.empty()) << hero << " " << level;
      for (const std::string* text : {&sheet.passive, &sheet.ult}) {
        // A placeholder left in the text would mean that a number or word was never filled in.
        EXPECT_EQ(text->find("%s"), std::string::npos) << *text;
        EXPECT_EQ(text->find("%d"), std::string::npos) << *text;
        EXPECT_TRUE(text->ends_with(".")) << *text;
      }
    }
  }
}

}  // namespace
}  // namespace velkor
