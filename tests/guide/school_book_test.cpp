// The schools page over a real offline seat and over the plan outside a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "books_fixture.h"
#include "guide/school_book.h"
#include "guide/skill_notes.h"

namespace velkor {
namespace {

using engine::Button;

// Adds two lookups to the offline fixture: one reads a card's order control as text, the other
// finds a card by its rarity, so the run test needs no fixed card ids.
class SchoolBookTest : public test::BooksFixture {
 protected:
  // The order control's text: a button's caption or a plain word.
  std::string control(std::string_view id) const {
    // The lookup is done afresh on each call, so after a press or a redraw the answer comes from
    // the nodes that exist now, not from a pointer taken earlier.
    const engine::Node* node = driver.find("Order_" + std::string(id));
    if (node == nullptr) return "<none>";
    if (const auto* button = dynamic_cast<const Button*>(node)) return button->text();
    return dynamic_cast<const engine::Label*>(node)->text();
  }
  // Takes the first match in the school's own order. An empty string means the school has no card
  // of that rarity.
  std::string card_of_rarity(std::string_view school, int rarity) const {
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      if (GameDatabase::skill(id).rarity == rarity) return id;
    }
    return "";
  }
};

// Covers both ways into the plan: pressing a tile's button, and filling _plan directly and
// browsing again.
TEST_F(SchoolBookTest, OutsideARunTheTilesEditThePlanUpToNineCards) {
  open("book", false, true, "ice");
  ASSERT_NE(find("SchoolSpread"), nullptr);
  for (std::string_view school : GameDatabase::SCHOOL_ORDER) {
    EXPECT_EQ(text_in("School_" + std::string(school), "Code"), "0 / 6") << school;
  }
  EXPECT_EQ(label("Footer"), "План   ·   0 монет     /     Сочетания    ·    4 + 2,    3 + 3,    2 + 2 + 2   или   6");
  const std::vector<std::string> ice = GameDatabase::skills_for_school("ice");
  EXPECT_EQ(control(ice[0]), "В план");
  // With no run behind the page the press changes _plan itself. The same tile then offers removal,
  // its school count goes from 0 to 1 and the name gains a check mark.
  find<Button>("Order_" + ice[0])->pressed.emit();
  EXPECT_EQ(guide->_plan, std::vector<std::string>{ice[0]});
  EXPECT_EQ(control(ice[0]), "Убрать");
  EXPECT_EQ(text_in("School_ice", "Code"), "1 / 6");
  EXPECT_EQ(text_in("Inspect_" + ice[0], "SkillName"), "✓  " + GameDatabase::skill(ice[0]).name + "   ›");

  // The plan is written behind the page's back here, so _browse must run before the controls are
  // read; it rebuilds them from _plan. All of fire plus two ice cards gives 7 + 2 = 9.
  guide->_plan.clear();
  for (const std::string& id : GameDatabase::skills_for_school("fire")) guide->_plan.push_back(id);
  guide->_plan.push_back(ice[0]);
  guide->_plan.push_back(ice[1]);
  guide->_browse("ice");
  EXPECT_TRUE(find<Button>("Order_" + ice[2])->is_disabled()) << "nine cards planned";
  EXPECT_EQ(control(ice[0]), "Убрать");
  // A full plan blocks only additions. A planned card keeps its button enabled, or a plan of nine
  // could not be changed.
  EXPECT_FALSE(find<Button>("Order_" + ice[0])->is_disabled());
  EXPECT_EQ(label("Footer").rfind("План   ·   ", 0), 0u);
  EXPECT_NE(label("Footer").find("Собрано    ·    "), std::string::npos) << "seven fire and two ice close combos";

  find<Button>("Inspect_" + ice[3])->pressed.emit();
  EXPECT_EQ(guide->_active, "detail");
  EXPECT_EQ(guide->_key, ice[3]);
}

// Necro is left out of the five active schools, so its page is still readable but each of its
// cards shows a closed control.
TEST_F(SchoolBookTest, AClosedSchoolOrdersNothing) {
  game.active_schools = {"fire", "ice", "poison", "shadow", "light"};
  open("book", true, true, "necro");
  EXPECT_EQ(text_in("School_necro", "Code"), "Закрыта");
  for (const std::string& id : GameDatabase::skills_for_school("necro")) EXPECT_EQ(control(id), "Закрыто") << id;
  EXPECT_EQ(label("Footer"), "Эта школа закрыта для вашего стола.");
  // Tactics is missing from the active list as well, and its tile must still be there.
  EXPECT_NE(find("School_tactics"), nullptr) << "closed schools are listed too";
}

// Walks one seat through the order states; the page is opened again after each change to the seat
// or the round.
TEST_F(SchoolBookTest, TheOrderStatesOfARun) {
  const std::string legendary = card_of_rarity("fire", 4);
  const std::string epic = card_of_rarity("fire", 3);
  const std::string common = card_of_rarity("fire", 1);
  ASSERT_FALSE(legendary.empty());
  ASSERT_FALSE(epic.empty());
  // Level 2 is below both gates: rarity 4 opens at level 5 and rarity 3 at level 3, which leaves
  // only the common card to order.
  seat().level = 2;
  open("book", true, true, "fire");
  EXPECT_EQ(control(legendary), "С ур. 5");
  EXPECT_EQ(control(epic), "С ур. 3");
  EXPECT_EQ(control(common), "Заказать");
  EXPECT_EQ(label("Footer"),
            "Заказ займёт последнее место на витрине в новом раунде, если есть запас. Он отменит заморозку и прежний заказ.");
  find<Button>("Order_" + common)->pressed.emit();
  EXPECT_EQ(actions, std::vector<std::string>{"order=" + common});

  // The pending order wins over the level gate: the epic card read "С ур. 3" above and now reads
  // as ordered.
  seat().order = epic;
  own({common});
  open("book", true, true, "fire");
  EXPECT_EQ(control(epic), "В заказе");
  EXPECT_EQ(control(common), "Изучено");
  const BuildEntry entry = seat().build.front();
  // The tile must show the text for the owned entry, with line breaks turned into spaces, so the
  // expected string gets the same replacement.
  std::string effect = SkillNotes::describe(common, std::span<const BuildEntry>(&entry, 1), false).effect;
  std::replace(effect.begin(), effect.end(), '\n', ' ');
  EXPECT_EQ(text_in("Inspect_" + common, "Effect"), effect);
  EXPECT_EQ(text_in("Inspect_" + common, "Price"), "★");
  EXPECT_EQ(button("CancelOrder"), "Снять заказ   ·   " + GameDatabase::skill(epic).name);
  actions.clear();
  find<Button>("CancelOrder")->pressed.emit();
  // An order action with nothing after the equals sign is the cancellation.
  EXPECT_EQ(actions, std::vector<std::string>{"order="});
  // Cancelling closes the guide. Deletion may be pending or already done after one step, so either
  // state passes.
  driver.step();
  EXPECT_TRUE(guide->is_queued_for_deletion() || driver.find("Guide") == nullptr);

  // In the last round the general refusal replaces the level hint, while the card already ordered
  // keeps its own state.
  game.round = 30;
  open("book", true, true, "fire");
  EXPECT_EQ(control(legendary), "Недоступно");
  EXPECT_EQ(control(epic), "В заказе");
  EXPECT_EQ(label("Footer"), "В последнем раунде заказы недоступны.");

  open("book", true, false, "fire");
  EXPECT_EQ(control(legendary), "<none>") << "a view-only run has no control";
  EXPECT_EQ(label("Footer"), "");
}

// Four cards pass the thresholds 2 and 4, which read as active, while tier 6 shows progress as 4 /
// 6.
TEST_F(SchoolBookTest, TiersShowTheCountTowardEach) {
  own(cards("poison", 4));
  open("book", true, true, "poison");
  EXPECT_EQ(text_in("Tier2", "TierCode"), "✓ Активно");
  EXPECT_EQ(text_in("Tier4", "TierCode"), "✓ Активно");
  EXPECT_EQ(text_in("Tier6", "TierCode"), "4 / 6");
  EXPECT_EQ(text_in("Tier6", "TierTitle"), GameDatabase::school("poison").tier(6).title);
  EXPECT_EQ(text_in("School_poison", "Code"), "4 / 6");
}

}  // namespace
}  // namespace velkor
