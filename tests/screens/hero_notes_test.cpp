// The look-ups of the hero notes, stories and lines: the build tip that never
// advises a card of a closed school, unknown ids, variants, fresh records.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "screens/hero_notes.h"
#include "screens/hero_quips.h"
#include "screens/hero_stories.h"

namespace velkor {
namespace {

TEST(HeroNotesTest, TheTipNamesTheCardUnlessItsSchoolIsClosed) {
  const HeroNote open = HeroNotes::describe("ignis");
  EXPECT_EQ(open.strength, "Метеором поджигает всех врагов сразу. С 3-го уровня каждый её удар оставляет горение.");
  EXPECT_EQ(open.upgrade, "«Пепельный шаг» ускоряет атаки Эмбер, и враги загораются ещё чаще.");
  EXPECT_EQ(open.quip, "Кто-то просил погорячее? Уже несу!");
  // Only the school of the advised card matters. Ice is closed too and comes first in the list,
  // which shows that the whole list is searched; strength and quip do not depend on it.
  const HeroNote closed = HeroNotes::describe("ignis", {"ice", "fire"});
  EXPECT_EQ(closed.upgrade, "Без этой карты копите ману на «Метеор»: огненные навыки продлят горение.");
  EXPECT_EQ(closed.strength, open.strength);
  EXPECT_EQ(closed.quip, open.quip);

  // The tenth school decides the tip of eid.
  EXPECT_EQ(HeroNotes::describe("eid", {"velkor", "tactics"}).upgrade, HeroNotes::row("eid")->fallback);
  EXPECT_NE(HeroNotes::describe("eid", {"fire", "tactics"}).upgrade.find("«Магический снаряд»"), std::string::npos);
}

TEST(HeroNotesTest, ClosingASchoolChangesTheTipsOfEveryHeroAdvisedItsCard) {
  for (const auto& [school, heroes] : std::vector<std::pair<std::string, std::set<std::string>>>{
           {"lightning", {"volt", "thrag", "bombur", "lyra", "vesna"}},
           {"light", {"aurea", "elowen", "ragnar"}},
           {"shadow", {"kage", "saira", "nyxar"}},
           {"fire", {"ignis", "solan", "iskra"}},
       }) {
    std::set<std::string> changed;
    // Goes through the whole roster and compares complete sets, so the test fails both when a
    // listed hero keeps the old tip and when an unlisted one changes. Moving a hero's advice to a
    // card of another school means editing these lists.
    for (std::string_view id : GameDatabase::HERO_ORDER) {
      if (HeroNotes::describe(id).upgrade != HeroNotes::describe(id, {school}).upgrade) changed.emplace(id);
    }
    EXPECT_EQ(changed, heroes) << school;
  }
}

TEST(HeroNotesTest, UnknownIdsGiveEmptyTexts) {
  // \"IGNIS\" is here because ids are matched with their case.
  for (const char* id : {"", "nobody", "IGNIS"}) {
    EXPECT_EQ(HeroNotes::describe(id), HeroNote{}) << id;
    EXPECT_EQ(HeroNotes::describe(id, {"fire"}), HeroNote{}) << id;
    EXPECT_EQ(HeroStories::describe(id), HeroStory{}) << id;
    EXPECT_EQ(HeroQuips::line(id, "pick"), "") << id;
  }
  EXPECT_EQ(HeroNotes::row("nobody"), nullptr);
}

TEST(HeroNotesTest, AnswersAreFreshRecords) {
  HeroNote note = HeroNotes::describe("kage");
  // Editing the returned record must not reach the table behind it, so a second describe() still
  // gives the stored text.
  note.strength = "changed";
  note.upgrade.clear();
  EXPECT_EQ(HeroNotes::describe("kage").strength, HeroNotes::row("kage")->strength);
  EXPECT_NE(HeroNotes::describe("kage").upgrade, "");
  HeroStory story = HeroStories::describe("kage");
  const HeroStory original = story;
  story.story += "!";
  EXPECT_EQ(HeroStories::describe("kage"), original);
  // Index 3 ties the test to the order of the table, where kage is the fourth entry.
  EXPECT_EQ(original.story, HeroStories::ENTRIES[3].story);
}

TEST(HeroQuipsTest, AnyVariantPicksOneOfTheTwoLines) {
  const HeroQuips::Pair& pick = HeroQuips::LINES[0].lines[0];
  for (const auto& [variant, index] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {5, 1}, {-1, 1}, {-4, 0},
                                                                        {1, 1}, {2147483647, 1}}) {
    EXPECT_EQ(HeroQuips::line("ignis", "pick", variant), pick[static_cast<size_t>(index)]) << variant;
  }
  EXPECT_EQ(HeroQuips::line("ignis", "pick"), "Пламя проснулось. Начинаем!");
  EXPECT_EQ(HeroQuips::line("ignis", "combo"), "Сочетание готово — зажигаем!");
  EXPECT_EQ(HeroQuips::line("ignis", "ult"), "Метеор уже летит, берегитесь!");
  // A known hero with an unknown event gives an empty line, and lines() reports the same case as a
  // null pointer.
  EXPECT_EQ(HeroQuips::line("ignis", "revive"), "");
  EXPECT_EQ(HeroQuips::line("ignis", ""), "");
  EXPECT_EQ(HeroQuips::lines("ignis", "sweep"), nullptr);
}

}  // namespace
}  // namespace velkor
