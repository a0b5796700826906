/*
 * Checks the hero card and the hero sheet that HeroScrollCard builds, with most expected texts
 * taken from the catalog at run time. The static helpers for recipes and role texts are called
 * directly. Cards go through configure(), set_size() and a driver step before their labels,
 * tooltip or drawing are read, while sheets come complete from make_sheet() and are searched by
 * node name. An optional HeroFigureLink passed to make_sheet() supplies the hero's figure, and a
 * fake one records what was asked for.
 */
#include "screens/hero_scroll_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/school_sigil.h"
#include "screens/hero_figure_link.h"

namespace velkor {
namespace {

using engine::Label;
using engine::Vec2;

constexpr double HeroSelectCardHeight = 248;  // the hero choice's grid card

TEST(HeroRecipeExample, PicksTheBestOpenRecipeOwnSchoolFirst) {
  struct Case {
    const char* hero;
    std::vector<std::string> blocked;
    const char* recipe;  // "" for none
    const char* first;
    const char* second;
  };
  // Order matters in each pair: slyva's ice must lead even though the catalog lists velkor first.
  // The third row closes ice and light, which are not in crimson's pair of shadow and blood, so
  // vesna's answer stays the same as in the second.
  const std::vector<Case> cases = {
      {"ignis", {}, "stormfire", "fire", "lightning"},
      {"vesna", {}, "crimson", "shadow", "blood"},
      {"vesna", {"ice", "light"}, "crimson", "shadow", "blood"},
      {"slyva", {}, "echo", "ice", "velkor"},  // the catalog pairs velkor first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    const RecipeRecord example = HeroScrollCard::recipe_example(c.hero, c.blocked);
    EXPECT_EQ(example.id, c.recipe);
    EXPECT_EQ(example.schools[0], c.first);
    EXPECT_EQ(example.schools[1], c.second);
  }
}

TEST(HeroRecipeExample, FallsBackAndEmptiesWhenSchoolsClose) {
  // With ignis's own pair closed another open recipe still serves.
  const RecipeRecord other = HeroScrollCard::recipe_example("ignis", {"lightning"});
  EXPECT_FALSE(other.empty());
  // The stormfire pair is fire and lightning, so closing lightning rules it out and the search has
  // to move on to another recipe.
  EXPECT_NE(other.id, "stormfire");
  // Every school closed: no recipe at all.
  std::vector<std::string> all;
  // The ids come from the catalog, so a school added later is closed here as well and the empty
  // result still holds.
  for (const SchoolRecord& school : GameDatabase::schools()) all.push_back(school.id);
  EXPECT_TRUE(HeroScrollCard::recipe_example("ignis", all).empty());
  // An unknown hero yields the same empty record as a hero with no open recipe, so callers need a
  // single empty() check.
  EXPECT_TRUE(HeroScrollCard::recipe_example("nobody", {}).empty());
}

TEST(HeroRecipeExample, EveryCatalogHeroHasOneWithNothingClosed) {
  for (std::string_view id : GameDatabase::HERO_ORDER) {
    const RecipeRecord example = HeroScrollCard::recipe_example(id, {});
    // ASSERT ends the test at the first hero without a recipe, because the check below reads the
    // pair of schools.
    ASSERT_FALSE(example.empty()) << id;
    const auto& schools = GameDatabase::hero_presentation(id).schools;
    // The hero's own school comes first whenever the pair holds it.
    if (example.schools[1] == schools[0]) ADD_FAILURE() << id << " has its own school second";
  }
}

TEST(HeroScrollCardRoles, ShortRoleCutsBeforeTheBulletAndLongHeads) {
  // The role of 17 characters is cut to its first word, while the next one, 13 characters long, is
  // kept whole. The cut therefore depends on length and not on there being a space.
  EXPECT_EQ(HeroScrollCard::short_role("Хранитель прилива"), "Хранитель");
  EXPECT_EQ(HeroScrollCard::short_role("Ткачиха ветра"), "Ткачиха ветра");
  EXPECT_EQ(HeroScrollCard::short_role("Маг • Контроль"), "Маг");
  // role_head() cuts at the bullet alone and keeps a long head whole, unlike short_role() for the
  // same words.
  EXPECT_EQ(HeroScrollCard::role_head("Хранитель прилива • Щиты"), "Хранитель прилива");
}

class HeroScrollCardTest : public engine::GuiFixture {
 protected:
  // Lists the labels below root in depth-first order, parents before their children. The root
  // itself is not included.
  static std::vector<const Label*> labels(const engine::Node& root) {
    std::vector<const Label*> out;
    collect(root, out);
    return out;
  }
  static void collect(const engine::Node& node, std::vector<const Label*>& out) {
    for (int i = 0; i < node.child_count(); ++i) {
      const engine::Node* child = node.child(i);
      // The cast picks labels by type, and the walk goes on below each child whether or not it is
      // a label, so nested texts are found too.
      if (const auto* label = dynamic_cast<const Label*>(child)) out.push_back(label);
      collect(*child, out);
    }
  }
  // Compares the whole text and returns the first match in depth-first order, or null when no
  // label has it.
  static const Label* label_with(const engine::Node& root, std::string_view text) {
    for (const Label* label : labels(root)) {
      if (label->text() == text) return label;
    }
    return nullptr;
  }
  // Gives null both when the name is missing and when the node found is not a Label.
  static const Label* named(const engine::Node& root, std::string_view name) {
    return dynamic_cast<const Label*>(root.find_child(name, true));
  }
};

TEST_F(HeroScrollCardTest, CardShowsNameShortRoleAndSchoolTooltip) {
  auto* card = add<HeroScrollCard>();
  card->configure("ignis", false, {"lightning"});
  card->set_size(Vec2(180, 260));
  driver.step();
  const HeroRecord& hero = GameDatabase::hero("ignis");
  const HeroPresentation& look = GameDatabase::hero_presentation("ignis");
  EXPECT_NE(label_with(*card, hero.name), nullptr);
  EXPECT_NE(label_with(*card, HeroScrollCard::short_role(look.role)), nullptr);
  const std::string tooltip = card->tooltip_text();
  EXPECT_NE(tooltip.find(hero.name + " · " + hero.title), std::string::npos);
  // The closed mark follows the school's name directly, so the search covers both together. The
  // next check proves that fire, which is open, does not carry it.
  EXPECT_NE(tooltip.find(GameDatabase::school_name("lightning") + " (закрыта)"), std::string::npos);
  EXPECT_EQ(tooltip.find(GameDatabase::school_name("fire") + " (закрыта)"), std::string::npos);
  EXPECT_NE(card->find_child("ClosedBar", true), nullptr);
  EXPECT_EQ(card->hero_id(), "ignis");
}

TEST_F(HeroScrollCardTest, NameAndRoleStayBetweenTheScrollsRods) {
  auto* card = add<HeroScrollCard>();
  card->configure("ignis", false, {});
  card->set_size(Vec2(300, HeroSelectCardHeight));
  layout();
  driver.step();
  // ROD is a fraction of the card's height, so the limits for both labels scale with the card.
  const double rod = HeroScrollCard::ROD * card->size().y;
  const Label* name = label_with(*card, GameDatabase::hero("ignis").name);
  const Label* role = label_with(*card, HeroScrollCard::short_role(GameDatabase::hero_presentation("ignis").role));
  ASSERT_NE(name, nullptr);
  ASSERT_NE(role, nullptr);
  EXPECT_GE(name->position().y, rod) << "the name under the top rod";
  EXPECT_LE(role->position().y + role->size().y, card->size().y - rod) << "the role above the bottom rod";
  // A label could sit between the rods and still be squeezed flat, so its height must also hold at
  // least the font size.
  EXPECT_GE(name->size().y, name->effective_font_size()) << "room for a line";
  EXPECT_GE(role->size().y, role->effective_font_size());
}

TEST_F(HeroScrollCardTest, SelectionRedrawsOnlyOnChange) {
  // Recording has to be on before the card is drawn, since the drawn() counts below are read from
  // it.
  engine::Canvas& canvas = record_drawing();
  (void)canvas;
  auto* card = add<HeroScrollCard>();
  card->configure("kage", false, {});
  card->set_size(Vec2(180, 260));
  driver.step();
  // The number of drawing commands of the unselected card is the baseline that the selected one
  // must exceed.
  const size_t plain = drawn(*card).size();
  card->set_selected(true);
  driver.step();
  EXPECT_TRUE(card->selected());
  EXPECT_GT(drawn(*card).size(), plain);  // the frame and the seal
}

TEST_F(HeroScrollCardTest, UnknownIdGivesAnEmptyCardAndSheet) {
  auto* card = add<HeroScrollCard>();
  card->configure("nobody", true, {});
  EXPECT_EQ(card->child_count(), 0);
  auto sheet = HeroScrollCard::make_sheet("nobody", 1, {}, true);
  // The sheet for an unknown hero is an empty node rather than null, so a caller can add it
  // without a check.
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->child_count(), 0);
}

TEST_F(HeroScrollCardTest, PickingSheetHoldsPreviewButtonsAndFigure) {
  auto sheet = HeroScrollCard::make_sheet("ignis", 1, {}, true);
  // The false argument keeps the search to direct children, so both buttons must sit on the sheet
  // itself.
  EXPECT_NE(dynamic_cast<engine::Button*>(sheet->find_child("BranchPreview", false)), nullptr);
  EXPECT_NE(dynamic_cast<engine::Button*>(sheet->find_child("ProfilePreview", false)), nullptr);
  EXPECT_NE(sheet->find_child("HeroFigure", true), nullptr);
  const Label* recipe = named(*sheet, "RecipeName");
  ASSERT_NE(recipe, nullptr);
  EXPECT_EQ(recipe->text(), GameDatabase::recipe_info("stormfire").name);
  // The last argument, true, asks for the picking variant, which has no level band. The sheets
  // made with false below do have one.
  EXPECT_EQ(sheet->find_child("LevelBand", true), nullptr);
}

TEST_F(HeroScrollCardTest, SheetStatsTexts) {
  auto sheet = HeroScrollCard::make_sheet("ignis", 1, {}, false);
  const HeroRecord& hero = GameDatabase::hero("ignis");
  const auto* stats = dynamic_cast<engine::Control*>(sheet->find_child("Stats", true));
  ASSERT_NE(stats, nullptr);
  // Level 1 brings no health bonus, and the tooltip still spells it out as a zero.
  EXPECT_NE(stats->tooltip_text().find("(+0)"), std::string::npos);
  EXPECT_EQ(named(*sheet, "StatЗдоровье")->text(), std::to_string(std::lround(hero.hp)));

  // A hero with a 1.17 s interval and 7% crit, whichever it is.
  for (std::string_view id : GameDatabase::HERO_ORDER) {
    const HeroRecord& h = GameDatabase::hero(id);
    auto s = HeroScrollCard::make_sheet(id, 3, {}, false);
    // 1.17 and 0.07 have no exact binary form, so the values are matched within a tiny tolerance.
    // A hero with other numbers simply skips that check.
    if (std::abs(h.interval - 1.17) < 1e-9) {
      EXPECT_EQ(named(*s, "StatИнтервал")->text(), "1,17 с") << id;
    }
    if (std::abs(h.crit - 0.07) < 1e-9) {
      EXPECT_EQ(named(*s, "StatКрит")->text(), "7%") << id;
    }
    // The base health is rounded first and the whole bonus for level 3 is added after; rounding
    // the sum in another way could differ by one.
    EXPECT_EQ(named(*s, "StatЗдоровье")->text(),
              std::to_string(std::lround(h.hp) + GameDatabase::level_health_bonus(3)));
  }
  // The format itself, beside the catalog.
  auto first = HeroScrollCard::make_sheet("ignis", 1, {}, false);
  const std::string interval = named(*first, "StatИнтервал")->text();
  EXPECT_NE(interval.find(','), std::string::npos);
  // The ending is a space and a Cyrillic letter that takes two bytes in UTF-8, hence three bytes
  // for two characters.
  EXPECT_EQ(interval.substr(interval.size() - 3), " с");
}

TEST_F(HeroScrollCardTest, RoleLineIsCombatAloneWhenTheRoleIsTheTitle) {
  auto sheet = HeroScrollCard::make_sheet("lyra", 1, {}, false);
  EXPECT_EQ(named(*sheet, "RoleLine")->text(), "Дальний бой");
  auto other = HeroScrollCard::make_sheet("ignis", 1, {}, false);
  const std::string role = named(*other, "RoleLine")->text();
  // The wide bullet is what separates role and combat type, so finding it proves that ignis shows
  // both parts.
  EXPECT_NE(role.find("   ·   "), std::string::npos);
}

TEST_F(HeroScrollCardTest, LevelBandAndTalentColour) {
  struct Case {
    int level;
    const char* band;
    bool green;
  };
  // The band names the next talent level above the current one: 1 leads to 3, 3 leads to 6, and at
  // 6 none is left.
  for (const Case& c : {Case{1, "Уровень 1   ·   Следующий талант на ур. 3", false},
                        Case{3, "Уровень 3   ·   Следующий талант на ур. 6", false},
                        Case{6, "Уровень 6   ·   Все таланты открыты", true}}) {
    auto sheet = HeroScrollCard::make_sheet("thrag", c.level, {}, false);
    EXPECT_EQ(named(*sheet, "LevelBand")->text(), c.band);
    const Label* talent = named(*sheet, "TalentLine");
    ASSERT_NE(talent, nullptr);
    // rfind() with position 0 can match at the very start alone, which makes this a prefix test.
    // The level 6 talent is shown at all three levels.
    EXPECT_EQ(talent->text().rfind("Ур. 6   ·   ", 0), 0u);
    // The colour tells whether the talent is reached: brown at levels 1 and 3, green at 6.
    EXPECT_EQ(talent->theme_color("font_color"), c.green ? UiKit::SCROLL_GREEN : HeroScrollCard::BROWN);
  }
}

TEST_F(HeroScrollCardTest, BlockedSchoolIsRedWithTheShopTooltip) {
  auto sheet = HeroScrollCard::make_sheet("ignis", 1, {"lightning"}, false);
  const auto* entry = dynamic_cast<engine::Control*>(sheet->find_child("School_lightning", true));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->tooltip_text(), "Карт этой школы нет в магазине. Ветка героя доступна.");
  EXPECT_NE(entry->find_child("ClosedBar", true), nullptr);
  EXPECT_EQ(label_with(*entry, GameDatabase::school_name("lightning"))->theme_color("font_color"),
            UiKit::SCROLL_RED);
  const auto* open = dynamic_cast<engine::Control*>(sheet->find_child("School_fire", true));
  EXPECT_EQ(open->tooltip_text(), GameDatabase::school("fire").desc);
}

// Stands in for the real figure source: it keeps the last request and returns a bare control,
// whose ownership passes to the caller.
class FakeFigures : public HeroFigureLink {
 public:
  std::unique_ptr<engine::Control> make_figure(std::string_view hero_id, double height) override {
    asked = std::string(hero_id);
    asked_height = height;
    return std::make_unique<engine::Control>();
  }
  std::string asked;
  double asked_height = 0;
};

TEST_F(HeroScrollCardTest, FigureComesFromTheInstalledLink) {
  FakeFigures figures;
  // The link is declared before the sheet and so outlives it, whether or not the sheet keeps the
  // pointer.
  auto sheet = HeroScrollCard::make_sheet("vesna", 1, {}, true, &figures);
  EXPECT_EQ(figures.asked, "vesna");
  EXPECT_GT(figures.asked_height, 0);
  EXPECT_NE(sheet->find_child("HeroFigure", true), nullptr);
}

}  // namespace
}  // namespace velkor
