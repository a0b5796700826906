// The hero profile's owned-card page, the art column's foot (level buttons
// or the owned strip), the clock and the explanation panel's paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"
#include "facts/seal_facts.h"
#include "kit/asset_loader.h"
#include "base/user_args.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"
#include "screens/hero_seat.h"
#include "screens/hero_stats.h"
#include "screens/review_sheet.h"

namespace velkor {
namespace {

// A reference to the shared test list, so nothing is copied; open() passes it to each popup's
// setup.
const std::vector<std::string>& SCHOOLS = test::HERO_SCHOOLS;
using test::seat;

// The first `count` catalog cards.
std::vector<BuildEntry> cards(int count) {
  // Entries follow catalog order and set nothing but the id, so each other field keeps its
  // default. A catalog shorter than `count` yields fewer entries, which is why callers that index
  // the deck check its size first.
  std::vector<BuildEntry> out;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    if (static_cast<int>(out.size()) == count) break;
    BuildEntry entry;
    entry.id = skill.id;
    out.push_back(entry);
  }
  return out;
}

// Fixture that puts one popup under the root and reads it back by node name. The tree owns the
// popup and `popup` only points at it, so after _close() and a driver step the pointer must not be
// used until open() sets it again.
class HeroAbilitiesDeckTest : public engine::GuiFixture {
 protected:
  HeroAbilitiesDeckTest() { engine::Theme::set_project_default(UiKit::build_theme()); }

  // `first` is the page shown at the start, where 2 is the owned-card page. The step and the
  // layout pass after setup let tests read positions and texts at once.
  HeroAbilities* open(const Participant& p, int first = 0, bool levels = false, HeroAbilities::Clock clock = {}) {
    popup = app.root().add_child(std::make_unique<HeroAbilities>());
    // Connected before setup runs, because the popup builds its level buttons only when this
    // signal has a listener.
    if (levels) popup->preview_level.connect([this](int level) { asked.push_back(level); });
    popup->setup(p, SCHOOLS, first, std::move(clock));
    driver.step();
    layout();
    return popup;
  }
  // The name must belong to an existing label, since the lookup is neither null-checked nor
  // type-checked.
  std::string text_of(std::string_view name) const {
    return static_cast<engine::Label*>(popup->find_child(name))->text();
  }
  engine::Button* button(std::string_view name) const { return popup->find_child_as<engine::Button>(name); }
  // Compares whole texts, so a label that merely contains the words does not count. Visibility
  // plays no part: a hidden label reached by the walk matches too.
  bool label_reads(std::string_view text) const {
    bool found = false;
    popup->visit([&](engine::Node& n) {
      if (auto* l = dynamic_cast<engine::Label*>(&n); l && l->text() == text) found = true;
      return true;
    });
    return found;
  }

  // Non-owning; it still holds the old address after the popup has been closed.
  HeroAbilities* popup = nullptr;
  // Levels received from preview_level, in the order they were emitted.
  std::vector<int> asked;
};

// Opens the same seat twice, with and without a listener. The first popup must offer level buttons
// and the second must show the texts of the empty owned strip instead.
TEST_F(HeroAbilitiesDeckTest, LevelButtonsExistOnlyWithAListener) {
  open(seat("ignis", 3), 0, true);
  ASSERT_NE(button("Level1"), nullptr);
  // The seat is already at level 3, so that button has nothing to preview and is disabled.
  EXPECT_TRUE(button("Level3")->is_disabled());
  EXPECT_EQ(button("Level5")->accessible_name(),
            "Уровень 5. К здоровью +" + std::to_string(GameDatabase::level_health_bonus(5)) + ".");
  // Emitting the signal directly skips pointer input, so this checks the wiring from button to
  // preview_level. Exactly one entry, 5, must arrive.
  button("Level5")->pressed.emit();
  EXPECT_EQ(asked, std::vector<int>{5});
  // The closed popup goes away during the following step, so the next open() starts over a bare
  // root.
  popup->_close();
  driver.step();

  open(seat("ignis", 3));
  EXPECT_EQ(button("Level1"), nullptr);
  EXPECT_TRUE(label_reads("Пока нет навыков"));
  EXPECT_TRUE(label_reads("Карты появятся после покупки"));
}

TEST_F(HeroAbilitiesDeckTest, AnEmptyBuildExplainsRelicsAndSeal) {
  open(seat("ignis"), 2);
  EXPECT_EQ(popup->active, 2);
  EXPECT_TRUE(label_reads("Здесь появятся купленные навыки"));
  EXPECT_EQ(text_of("TipTitle"), "Реликвии и печать");
  EXPECT_EQ(text_of("TipText"), "У героя пока нет реликвий и печати.");
}

TEST_F(HeroAbilitiesDeckTest, CardsFillTwoColumnsUpToSixElseThree) {
  // `columns` doubles as an index: with 6 cards in 2 columns, card 1 ends the first row and card 2
  // starts the second; with 7 cards in 3 columns these are cards 2 and 3.
  struct Case { int count; int columns; };
  for (const Case c : {Case{6, 2}, Case{7, 3}}) {
    SCOPED_TRACE(c.count);
    Participant p = seat("ignis", 6);
    p.build = cards(c.count);
    open(p, 2);
    // Must stop the test on a mismatch, because the lines below index the deck directly.
    ASSERT_EQ(static_cast<int>(popup->deck_buttons().size()), c.count);
    // Card `columns` starts the second row, at the first card's x.
    const double x0 = popup->deck_buttons()[0]->global_rect().position.x;
    const double xn = popup->deck_buttons()[static_cast<std::size_t>(c.columns)]->global_rect().position.x;
    const double x1 = popup->deck_buttons()[static_cast<std::size_t>(c.columns - 1)]->global_rect().position.x;
    EXPECT_DOUBLE_EQ(xn, x0);
    // Rules out a single column, where the equal-x check above would pass as well.
    EXPECT_GT(x1, x0);
    popup->_close();
    driver.step();
  }
}

TEST_F(HeroAbilitiesDeckTest, ACardShowsStarsTemperAndEchoSchools) {
  Participant p = seat("ignis", 6);
  BuildEntry entry = cards(1).front();
  entry.star = 3;
  entry.branch = 1;
  entry.temper = 2;
  const std::string own = GameDatabase::skill(entry.id).school;
  // Picks the first school in catalog order that differs from the card's own, so the echo adds a
  // second name to the school line instead of repeating the first.
  for (std::string_view school : GameDatabase::SCHOOL_ORDER) {
    if (school != own) {
      entry.echo = std::string(school);
      break;
    }
  }
  p.build = {entry};
  open(p, 2);
  // Star 3 gives three star signs and temper 2 gives the "+2" after them.
  EXPECT_TRUE(label_reads("★★★  +2"));
  EXPECT_EQ(HeroAbilities::_schools(entry),
            GameDatabase::school_name(own) + " + " + GameDatabase::school_name(entry.echo));
  EXPECT_EQ(popup->deck_buttons()[0]->name(), "Card0");
  // The panel runs words on with single blanks.
  EXPECT_EQ(text_of("TipText").rfind(HeroAbilities::_schools(entry) + " · ", 0), 0u) << text_of("TipText");
}

// Tile numbers start at 0, so Tile2 is the third of the three cards. Pressing it has to switch
// from page 0 to page 2 and select the same index in the deck.
TEST_F(HeroAbilitiesDeckTest, TheOwnedStripOpensACardOnTheDeckPage) {
  Participant p = seat("ignis", 4);
  p.build = cards(3);
  open(p);
  ASSERT_NE(button("Tile2"), nullptr);
  button("Tile2")->pressed.emit();
  EXPECT_EQ(popup->active, 2);
  EXPECT_EQ(popup->deck_index(), 2);
  // rfind with position 0 can match only at the start, so this is a prefix test; the title may go
  // on after the skill's name.
  EXPECT_EQ(text_of("TipTitle").rfind(HeroStats::_skill(p.build[2]).name, 0), 0u);
}

TEST_F(HeroAbilitiesDeckTest, ALongExplanationPagesAndWrapsBothWays) {
  open(seat("ignis"));
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("Длинная строка пояснения номер " + std::to_string(i) + ".");
  popup->_explain("Заголовок", lines);
  // Guards the wrap checks: with a single page, stepping back and forth would prove nothing.
  ASSERT_GT(popup->tip_pages(), 1);
  EXPECT_TRUE(button("TipNext")->is_visible());
  // The label counts from 1 while tip_page() counts from 0, so page 0 reads "1 / N".
  EXPECT_EQ(text_of("TipPage"), "1 / " + std::to_string(popup->tip_pages()));
  // From page 0, going back lands on the last page, and going forward from there returns to 0.
  button("TipPrevious")->pressed.emit();
  EXPECT_EQ(popup->tip_page(), popup->tip_pages() - 1);
  button("TipNext")->pressed.emit();
  EXPECT_EQ(popup->tip_page(), 0);

  // A new explanation replaces the long one, so the page count falls to 1 and the paging button
  // hides.
  popup->_explain("Коротко", {"Одна строка."});
  EXPECT_EQ(popup->tip_pages(), 1);
  EXPECT_FALSE(button("TipNext")->is_visible());
  // An empty list is valid input and gets a fixed sentence instead of a blank panel.
  popup->_explain("Пусто", {});
  EXPECT_EQ(text_of("TipText"), "Нет дополнительных источников.");
}

TEST_F(HeroAbilitiesDeckTest, ListModeKeepsItemsWholeOnAPage) {
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) lines.push_back("Источник " + std::to_string(i));
  open(seat("ignis"));
  // Measured with the label's own font, so the pages break where they would on screen.
  const auto font = popup->find_child_as<engine::Label>("TipText")->theme_font();
  ASSERT_TRUE(font);
  const std::vector<std::string> pages = HeroAbilities::_paginate(*font, lines, true);
  std::string rejoined;
  // Pages are joined with the same newline that separates items. An item cut in two by a page
  // break would gain a newline in its middle, and a lost or reordered one would differ too, so
  // equality proves the items stayed whole.
  for (const std::string& page : pages) rejoined += (rejoined.empty() ? "" : "\n") + page;
  std::string expected;
  for (const std::string& line : lines) expected += (expected.empty() ? "" : "\n") + line;
  EXPECT_EQ(rejoined, expected);
}

TEST_F(HeroAbilitiesDeckTest, TheClockShowsEachFrame) {
  std::string now = "7 с";
  // Captures `now` by reference, so changing the string changes what the popup reads on its next
  // frame without another setup call.
  open(seat("ignis"), 0, false, [&now] { return now; });
  EXPECT_EQ(text_of("Clock"), "7 с");
  now = "6 с";
  driver.step();
  EXPECT_EQ(text_of("Clock"), "6 с");
}

TEST_F(HeroAbilitiesDeckTest, TabStaysInsideThePopup) {
  Participant p = seat("ignis", 2);
  p.build = cards(2);
  open(p);
  // Focus is checked after each press, so leaving the popup and coming back later would still be
  // caught.
  for (int i = 0; i < 60; ++i) {
    driver.key(engine::Key::tab);
    engine::Control* owner = engine::GuiRouter::of(app.tree())->focus_owner();
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(popup->is_ancestor_of(*owner));
  }
}

TEST_F(HeroAbilitiesDeckTest, TheEvolvedUltimateShowsItsPictureFromLevelFive) {
  Participant p = seat("ignis", 5);
  p.awakening = 1;
  const UltimateInfo info = UltimatePaths::info("ignis", 1);
  // The expected result follows the assets: without an icon name or a loadable picture, the popup
  // must leave the node out.
  const bool art = !info.icon.empty() && AssetLoader::awakening(info.icon) != nullptr;
  open(p, 1);
  EXPECT_EQ(popup->find_child("EvolutionPicture") != nullptr, art);
  popup->_close();
  driver.step();
  // Keeps awakening at 1 and lowers only the level, so the missing picture is due to level 4
  // alone.
  p.level = 4;
  open(p, 1);
  EXPECT_EQ(popup->find_child("EvolutionPicture"), nullptr);
  // The ultimate's explanation highlights its frame's button.
  button("UltimateDetails")->pressed.emit();
  EXPECT_EQ(text_of("TipTitle"), GameDatabase::hero("ignis").ult.name + "   ·   100 маны");
}

TEST_F(HeroAbilitiesDeckTest, APassiveCardWithoutActionsActsPermanently) {
  const SkillRecord* aura = nullptr;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    if (skill.type == "passive" && skill.actions.empty() && !skill.stats.empty()) {
      // The pointer is used after the loop, which relies on skills() returning records that
      // outlive the call.
      aura = &skill;
      break;
    }
  }
  ASSERT_NE(aura, nullptr);
  Participant p = seat("ignis", 2);
  BuildEntry entry;
  entry.id = aura->id;
  p.build = {entry};
  open(p, 2);
  const std::vector<std::string> numbers = popup->_numbers(entry);
  ASSERT_FALSE(numbers.empty());
  // Stats must take the place of the generic "permanent" line, which therefore may not come first.
  EXPECT_NE(numbers.front(), "Постоянное действие") << "its stats are listed";
  const std::string text = text_of("TipText");
  EXPECT_NE(text.find("Действует постоянно."), std::string::npos) << text;
}

TEST_F(HeroAbilitiesDeckTest, RelicsAndTheSealExplainThemselves) {
  const TacticalRelic& tactical = GameDatabase::tactical_relics().front();
  std::string plain;
  for (const RelicRecord& relic : GameDatabase::relics()) {
    // Any relic other than the tactical one will do, so that both sources of relic text are
    // exercised.
    if (relic.id != tactical.id) {
      plain = relic.id;
      break;
    }
  }
  Participant p = seat("ignis", 3);
  // Order matters: the equipment text is expected to begin with the tactical relic's name.
  p.relics = {tactical.id, plain};
  p.tactical_relic = tactical.id;
  p.seal = std::string(GameDatabase::SEALS.front().id);
  open(p, 2);
  // A tactical relic is told by its own text, any other by the catalog description.
  EXPECT_EQ(popup->_relic_text(tactical.id), tactical.text);
  EXPECT_EQ(popup->_relic_text(plain), GameDatabase::relic(plain).desc);
  ASSERT_NE(button("Seal"), nullptr);
  button("Seal")->pressed.emit();
  EXPECT_EQ(text_of("TipTitle"), "Печать «" + std::string(SealFacts::name(p.seal)) + "»");
  button("Equipment")->pressed.emit();
  EXPECT_EQ(text_of("TipTitle"), "Реликвии и печать");
  EXPECT_EQ(text_of("TipText").rfind(GameDatabase::relic(tactical.id).name + ". ", 0), 0u) << text_of("TipText");
}

TEST_F(HeroAbilitiesDeckTest, InTouchModeOnlyATapExplains) {
  // Saves the arguments before the constructor body replaces them and restores them in the
  // destructor, so a failed ASSERT that leaves the test early cannot carry touch mode into later
  // tests.
  struct TouchArgs {
    std::vector<std::string> kept = UserArgs::all();
    TouchArgs() { UserArgs::set({"--touch-match"}); }
    ~TouchArgs() { UserArgs::set(kept); }
  } touch;
  ASSERT_TRUE(ShopTouch::active());
  Participant p = seat("ignis", 2);
  p.build = cards(2);
  open(p, 2);
  EXPECT_EQ(popup->find_child("HoverDelay"), nullptr) << "no hover timer in touch mode";
  engine::Button* second = popup->deck_buttons()[1];
  const engine::Vec2 at = second->global_rect().position + second->size() / 2;
  driver.move(at);
  // Half a second is longer than the 0.3 s after which the popup test expects a hover to explain,
  // so an unchanged index means hovering is off, not merely late.
  driver.run_for(0.5);
  EXPECT_EQ(popup->deck_index(), 0) << "hovering explains nothing";
  // The same point as the hover, so only the kind of input differs.
  driver.tap(at);
  driver.step();
  EXPECT_EQ(popup->deck_index(), 1);
}

TEST_F(HeroAbilitiesDeckTest, SavesThePagesForReview) {
  engine::Canvas& canvas = record_drawing();
  Participant p = seat("ignis", 5);
  p.build = cards(4);
  open(p);
  // Each page gets its own image, numbered from 0. The step after show_page lets the new page take
  // effect before the sheet is checked.
  for (int page = 0; page < 3; ++page) {
    popup->show_page(page);
    driver.step();
    expect_clean_sheet(canvas, app.tree(), "hero_profile_page" + std::to_string(page) + ".png");
  }
}

}  // namespace
}  // namespace velkor
