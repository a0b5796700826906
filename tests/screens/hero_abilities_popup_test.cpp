// The hero profile popup over a bare screen: the header's resources, the stats
// page's groups and extra pages, explanations, and the closing rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"
#include "screens/hero_seat.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

const std::vector<std::string>& SCHOOLS = test::HERO_SCHOOLS;
using test::seat;

// Fixture for the popup with setup's default arguments. `popup` is a plain pointer into the tree:
// once a test has closed the popup and stepped, only lookups from the root are valid.
class HeroAbilitiesPopupTest : public engine::GuiFixture {
 protected:
  HeroAbilitiesPopupTest() { engine::Theme::set_project_default(UiKit::build_theme()); }

  // The returned pointer is not proof that the popup lives. For an unknown hero the popup is
  // already gone after the step, so such a test has to search the root instead.
  HeroAbilities* open(const Participant& p) {
    popup = app.root().add_child(std::make_unique<HeroAbilities>());
    popup->setup(p, SCHOOLS);
    driver.step();
    layout();
    return popup;
  }
  std::string text_of(std::string_view name) const {
    return static_cast<engine::Label*>(popup->find_child(name))->text();
  }
  std::vector<engine::Button*> stat_buttons() const {
    std::vector<engine::Button*> out;
    popup->visit([&out](engine::Node& n) {
      // Stat buttons all share this node name, so a lookup by name could not tell them apart;
      // tests identify a row by the button's "stat" meta value.
      if (n.name() == "StatDetail") out.push_back(static_cast<engine::Button*>(&n));
      return true;
    });
    return out;
  }

  HeroAbilities* popup = nullptr;
};

TEST_F(HeroAbilitiesPopupTest, OpensForEveryHeroAtEveryLevelWithItsResources) {
  for (const HeroRecord& hero : GameDatabase::heroes()) {
    for (int level = 1; level <= 6; ++level) {
      SCOPED_TRACE(hero.id + " " + std::to_string(level));
      // The seat is built again for the sheet below, so popup and sheet start from equal but
      // separate participants.
      open(seat(hero.id, level));
      const AbilitySheet sheet = HeroStats::abilities(seat(hero.id, level), SCHOOLS);
      EXPECT_EQ(popup->name(), "HeroAttributes");
      EXPECT_EQ(popup->active, 0);
      EXPECT_NE(popup->find_child("AllAttributes"), nullptr);
      // Page 0 holds the main groups and extra rows follow, 12 to a page, rounded up: 0 extras
      // give 1 + 11/12 = 1 page, 12 give 1 + 23/12 = 2, and 13 give 1 + 24/12 = 3.
      EXPECT_EQ(popup->stat_pages(), 1 + (static_cast<int>(popup->extra().size()) + 11) / 12);
      EXPECT_FALSE(stat_buttons().empty());
      // Before anything is pressed or hovered, the panel explains the hero's passive.
      EXPECT_EQ(text_of("TipTitle"), hero.passive.name + "   ·   Пассивно");
      EXPECT_NE(sheet.hp, "");
      // Closed on each turn, because the lookups by name expect a single popup under the root.
      popup->_close();
      driver.step();
    }
  }
}

// setup cannot show a hero the catalog lacks, so the popup removes itself. The check goes through
// the root because `popup` is stale by now.
TEST_F(HeroAbilitiesPopupTest, AnUnknownHeroFreesThePopup) {
  open(seat("nobody"));
  EXPECT_EQ(app.root().find_child("HeroAttributes"), nullptr);
}

TEST_F(HeroAbilitiesPopupTest, StatButtonsCarryTheirRowAndExplainIt) {
  open(seat(GameDatabase::heroes().front().id, 2));
  bool saw_armor = false;
  for (engine::Button* button : stat_buttons()) {
    // The empty default turns a missing meta value into a failure on the next line.
    const std::string id = as_string(button->get_meta("stat"), "");
    EXPECT_FALSE(id.empty());
    if (id != "armor") continue;
    saw_armor = true;
    button->pressed.emit();
    // Only the start of the title is compared, since the rest depends on the row's value.
    EXPECT_EQ(text_of("TipTitle").rfind("Броня", 0), 0u) << text_of("TipTitle");
  }
  // Without this flag the test would pass even if no armor row existed.
  EXPECT_TRUE(saw_armor);
}

TEST_F(HeroAbilitiesPopupTest, StatPagesWrapRoundBothWays) {
  // A build of cards gives extra rows beyond the four groups.
  Participant p = seat(GameDatabase::heroes().front().id, 3);
  for (std::string_view school : {"fire", "ice", "poison", "shadow"}) {
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      BuildEntry entry;
      entry.id = id;
      // Walks the four schools in turn and stops adding at nine cards, enough to bring in rows
      // that need a second page.
      if (p.build.size() < 9) p.build.push_back(entry);
    }
  }
  open(p);
  const int pages = popup->stat_pages();
  // Needed for the wrap checks, and it also keeps `pages - 2` below from going negative before the
  // cast to an unsigned type.
  ASSERT_GT(pages, 1);
  auto* next = static_cast<engine::Button*>(popup->find_child("NextStats"));
  auto* previous = static_cast<engine::Button*>(popup->find_child("PreviousStats"));
  EXPECT_TRUE(next->is_visible());
  EXPECT_EQ(text_of("Page"), "В начале боя     ·     1 / " + std::to_string(pages));
  // One step back from page 0 must land on the last page.
  previous->pressed.emit();
  EXPECT_EQ(popup->stat_page(), pages - 1);
  EXPECT_EQ(text_of("Page"), "Дополнительные эффекты     ·     " + std::to_string(pages) + " / " +
                                 std::to_string(pages));
  // On the last page the forward button names its target, the main page, because it wraps there.
  EXPECT_EQ(next->text(), "К основным   ›");
  // Turning the page also explains its first row. Page 0 has no extra rows, so page n starts at
  // extra (n - 1) * 12; the last page is pages - 1, hence (pages - 2) * 12. With 3 pages that is
  // row 12.
  const StatRow& first = popup->extra()[static_cast<std::size_t>(pages - 2) * 12];
  EXPECT_EQ(text_of("TipTitle"), first.label + "   ·   " + first.value);
  next->pressed.emit();
  EXPECT_EQ(popup->stat_page(), 0);
}

TEST_F(HeroAbilitiesPopupTest, NoStartManaReadsZeroWithTheDefaultText) {
  for (const HeroRecord& hero : GameDatabase::heroes()) {
    // A hero with a start_mana row would show a real value, so the loop looks for the first one
    // without it, checks that hero and returns.
    if (HeroStats::snapshot(seat(hero.id), SCHOOLS).row("start_mana") != nullptr) continue;
    open(seat(hero.id));
    // This button is looked up by its visible label, which serves as its node name.
    auto* mana = static_cast<engine::Button*>(popup->find_child("Мана на старте"));
    ASSERT_NE(mana, nullptr);
    mana->pressed.emit();
    EXPECT_EQ(text_of("TipTitle"), "Мана на старте   ·   0");
    EXPECT_EQ(text_of("TipText"), "На старте нет маны. Она поступает за атаки и полученный урон.");
    return;
  }
  // Reached only when each hero in the catalog starts with mana, so the test cannot pass without
  // checking anything.
  FAIL() << "the catalog should hold a hero that starts without mana";
}

TEST_F(HeroAbilitiesPopupTest, EscClosesAndGivesTheFocusBack) {
  auto* before = add<engine::Button>();
  // Focus has to be held before the popup opens, otherwise there would be nothing to give back.
  before->grab_focus();
  open(seat(GameDatabase::heroes().front().id));
  EXPECT_FALSE(before->has_focus());
  // A true result means the key was consumed. The step after it lets the popup leave the tree
  // before the root is searched and the focus checked.
  EXPECT_TRUE(driver.key(engine::Key::escape));
  driver.step();
  EXPECT_EQ(app.root().find_child("HeroAttributes"), nullptr);
  EXPECT_TRUE(before->has_focus());
}

TEST_F(HeroAbilitiesPopupTest, TheCloseButtonCloses) {
  open(seat(GameDatabase::heroes().front().id));
  static_cast<engine::Button*>(popup->find_child("Close"))->pressed.emit();
  driver.step();
  EXPECT_EQ(app.root().find_child("HeroAttributes"), nullptr);
}

// The point (1000, 400) lies on the frame and (20, 20) on the margin. The frame click comes first
// because the margin click ends the popup.
TEST_F(HeroAbilitiesPopupTest, AMarginClickClosesAndAFrameClickDoesNot) {
  open(seat(GameDatabase::heroes().front().id));
  driver.click({1000, 400});
  driver.step();
  EXPECT_NE(app.root().find_child("HeroAttributes"), nullptr);
  driver.click({20, 20});
  driver.step();
  EXPECT_EQ(app.root().find_child("HeroAttributes"), nullptr);
}

TEST_F(HeroAbilitiesPopupTest, HoverExplainsAfterTheDelayAndLeavingCancels) {
  open(seat(GameDatabase::heroes().front().id, 2));
  engine::Button* armor = nullptr;
  for (engine::Button* button : stat_buttons()) {
    if (as_string(button->get_meta("stat"), "") == "armor") armor = button;
  }
  ASSERT_NE(armor, nullptr);
  // The title shown on opening, kept to prove that a short or abandoned hover changes nothing.
  const std::string passive = text_of("TipTitle");
  const engine::Rect2 rect(armor->global_position(), armor->size());
  driver.move(rect.position + rect.size * 0.5);
  // Shorter than the hover delay, so the explanation may not appear yet.
  driver.run_for(0.1);
  EXPECT_EQ(text_of("TipTitle"), passive);
  driver.move({20, 20});
  // By now 0.4 s have passed since the pointer first reached the button, so a timer that kept
  // running after the pointer left would have fired.
  driver.run_for(0.3);
  EXPECT_EQ(text_of("TipTitle"), passive);
  driver.move(rect.position + rect.size * 0.5);
  // A fresh hover has to explain within 0.3 s, which puts the delay above 0.1 s and at most at 0.3
  // s.
  driver.run_for(0.3);
  EXPECT_EQ(text_of("TipTitle").rfind("Броня", 0), 0u) << text_of("TipTitle");
}

TEST_F(HeroAbilitiesPopupTest, PageKeysTurnThePagesWithWrapAround) {
  open(seat(GameDatabase::heroes().front().id));
  EXPECT_TRUE(driver.key(engine::Key::page_down));
  EXPECT_EQ(popup->active, 1);
  // "HeroAbilities" here is the name of the second page's control; the popup itself is named
  // "HeroAttributes". Pages stay in the tree and are switched by visibility, so a mere lookup
  // would not show which one is open.
  EXPECT_TRUE(popup->find_child_as<engine::Control>("HeroAbilities")->is_visible());
  EXPECT_FALSE(popup->find_child_as<engine::Control>("AllAttributes")->is_visible());
  EXPECT_EQ(text_of("TipTitle"), "Как накопить 100 маны");
  EXPECT_TRUE(driver.key(engine::Key::page_down));
  EXPECT_EQ(popup->active, 2);
  // Three pages: forward from 2 wraps to 0, and back from 0 wraps to 2.
  EXPECT_TRUE(driver.key(engine::Key::page_down));
  EXPECT_EQ(popup->active, 0);
  EXPECT_TRUE(driver.key(engine::Key::page_up));
  EXPECT_EQ(popup->active, 2);
}

TEST_F(HeroAbilitiesPopupTest, TheHealingListStartsWithTheHerosOwnRegeneration) {
  open(seat("aurea", 2));
  // Computed apart from the popup for an equal seat, so the expected figure comes from HeroStats
  // and not from the screen under test.
  const AbilitySheet sheet = HeroStats::abilities(seat("aurea", 2), SCHOOLS);
  popup->show_page(1);
  static_cast<engine::Button*>(popup->find_child("HealingSources"))->pressed.emit();
  EXPECT_EQ(text_of("TipTitle"), "Лечение");
  // Only the first entry is pinned; further healing sources may follow it.
  EXPECT_EQ(text_of("TipText").rfind("От героя " + sheet.regen, 0), 0u) << text_of("TipText");
}

TEST_F(HeroAbilitiesPopupTest, ListsWithoutSourcesExplainWhy) {
  open(seat(GameDatabase::heroes().front().id));
  const AbilitySheet sheet = HeroStats::abilities(seat(GameDatabase::heroes().front().id), SCHOOLS);
  static_cast<engine::Button*>(popup->find_child("RitualCharge"))->pressed.emit();
  // The fixed sentence is expected only for a sheet without a ritual.
  EXPECT_EQ(text_of("TipText"), sheet.ritual ? text_of("TipText") : "У вас пока нет ритуалов.");
  // Depends on the catalog's first hero, so it applies only while that hero has no extra mana
  // sources.
  if (sheet.mana_sources.empty()) {
    static_cast<engine::Button*>(popup->find_child("ManaSources"))->pressed.emit();
    EXPECT_EQ(text_of("TipText"), "Дополнительных источников нет. Мана поступает за атаки и полученный урон");
  }
  static_cast<engine::Button*>(popup->find_child("UltimateDetails"))->pressed.emit();
  EXPECT_EQ(text_of("TipText"),
            "Урон до брони и критов. Лечение не превышает потерянного здоровья. При 100 маны ульта срабатывает "
            "сама. Оглушение и заморозка задерживают её.");
}

}  // namespace
}  // namespace velkor
