/*
 * Drives the shop's pop-up sheets: the odds table, the overview, the menu and the roster, plus the
 * TavernPages helpers for fitted words and focus order. Tests open a sheet through the screen's
 * _show methods, find controls by node name and emit their pressed signals directly. The open
 * sheet is held in _popup. Sheets are closed or rebuilt partly in later idle steps, so tests call
 * driver.step() before reading the tree again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "run/duel_rival.h"
#include "shop/shop_text.h"
#include "shop/tavern_pages.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

// The lookups return null or an empty string when a node is missing, so tests assert on a pointer
// before using it.
class TavernSheetsTest : public ShopFixture {
 protected:
  // Searches only inside the current popup, unlike button and cell, which search through the
  // driver.
  engine::Label* heading() const {
    engine::Control* sheet = screen->_popup.get();
    return sheet != nullptr ? dynamic_cast<engine::Label*>(sheet->find_child("Heading")) : nullptr;
  }
  engine::Button* button(std::string_view name) const {
    return dynamic_cast<engine::Button*>(driver.find(name));
  }
  std::string cell(int level, int rarity) const {
    engine::Node* row = driver.find("OddsLevel" + std::to_string(level));
    auto* label = row != nullptr ? dynamic_cast<engine::Label*>(row->find_child("Rarity" + std::to_string(rarity)))
                                 : nullptr;
    return label != nullptr ? label->text() : "";
  }
};

TEST_F(TavernSheetsTest, AFittedWordShrinksPointByPointDownTo17AndNoFurther) {
  engine::Control* host = app.root().add_child(std::make_unique<engine::Control>("Host"));
  // Sixty wide letters cannot fit 100 units at a readable size, so the font goes from 30 down to
  // the floor.
  const std::string longer(60, 'W');
  engine::Label* squeezed = TavernPages::word(*host, longer, 0, 0, 100, 40, 30);
  EXPECT_EQ(squeezed->font_size(), TavernPages::MIN_WORD);
  engine::Label* short_word = TavernPages::word(*host, "Ок", 0, 0, 400, 40, 30);
  EXPECT_EQ(short_word->font_size(), 30);
  engine::Label* small = TavernPages::word(*host, longer, 0, 0, 100, 40, 14);
  EXPECT_EQ(small->font_size(), 14) << "a word that starts below 17 keeps its size";
}

TEST_F(TavernSheetsTest, TheFocusRingWrapsBothWays) {
  engine::Control* host = app.root().add_child(std::make_unique<engine::Control>("Host"));
  std::vector<engine::Button*> buttons;
  for (int i = 0; i < 3; ++i) {
    // Each button sits in its own box, so the ring has to be gathered from nested children and not
    // just from the host's direct ones.
    auto box = UiKit::vbox();
    buttons.push_back(box->add_child(UiKit::button(std::string("B").append(std::to_string(i)))));
    host->add_child(std::move(box));
  }
  TavernPages::focus_inside(*host);
  EXPECT_EQ(buttons[2]->focus_next(), buttons[0]);
  EXPECT_EQ(buttons[0]->focus_previous(), buttons[2]);
  EXPECT_EQ(buttons[0]->focus_next(), buttons[1]);
}

TEST_F(TavernSheetsTest, TheOddsTableFollowsTheOracleRelic) {
  ShopScreen& shop = open();
  shop._show_odds();
  ASSERT_NE(heading(), nullptr);
  EXPECT_EQ(heading()->text(), "Шансы в магазине");
  // Level 1 without the relic: 55 + 30 + 13 + 2 = 100.
  EXPECT_EQ(std::vector<std::string>({cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4)}),
            (std::vector<std::string>{"55%", "30%", "13%", "2%"}));
  EXPECT_NE(driver.find_text("Обычные предложения  ·  без учёта заказов и тайных карт"), nullptr);

  // The relic is added while the odds sheet is open, and showing the odds again must pick it up.
  // Rarity 1 gives up 8 points, and rarities 3 and 4 gain 4 each, so the row still adds up to 100.
  // The footer changes as well and names the relic.
  player().relics.push_back("oracle_eye");
  shop._show_odds();
  driver.step();
  EXPECT_EQ(std::vector<std::string>({cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4)}),
            (std::vector<std::string>{"47%", "30%", "17%", "6%"}));
  const std::string foot = ShopText::fill("Учтена реликвия «%s»", {GameDatabase::relic("oracle_eye").name});
  EXPECT_NE(driver.find_text(foot), nullptr);
}

TEST_F(TavernSheetsTest, TheOverviewClosesBeforeItsEntryOpensTheNextSheet) {
  ShopScreen& shop = open();
  shop._show_overview();
  ASSERT_NE(shop._popup.get(), nullptr);
  EXPECT_EQ(shop._popup->name(), "ShopOverview");
  engine::Button* history = button("OverviewHistory");
  ASSERT_NE(history, nullptr);
  // With no duels fought the entry stays visible but disabled, and its accessible name carries the
  // reason.
  EXPECT_TRUE(history->is_disabled());
  EXPECT_EQ(history->accessible_name(), "Разбор дуэлей. Ещё не было боёв");
  EXPECT_NE(button("SkipEmpty"), nullptr);

  // A second press while a sheet is open does nothing.
  engine::Control* first = shop._popup.get();
  shop._show_overview();
  EXPECT_EQ(shop._popup.get(), first);

  // The press only queues the overview for deletion, so _popup still points to it right
  // afterwards. The odds sheet opens in a later step, once the overview is out of the way.
  button("OverviewOdds")->pressed.emit();
  EXPECT_TRUE(first->is_queued_for_deletion());
  EXPECT_EQ(shop._popup.get(), first) << "the odds wait for the next idle step";
  driver.step();
  driver.step();
  EXPECT_EQ(driver.find("ShopOverview"), nullptr);
  ASSERT_NE(heading(), nullptr);
  EXPECT_EQ(heading()->text(), "Шансы в магазине");
}

TEST_F(TavernSheetsTest, TheMenuOffersSettingsLeaveAndResume) {
  ShopScreen& shop = open();
  // The spy is attached before the menu opens and counts for the whole test, so the final count of
  // 1 also shows that choosing settings did not request leaving.
  SignalSpy leave(shop.menu_requested);
  shop._show_menu();
  engine::Button* resume = button("Resume");
  ASSERT_NE(resume, nullptr);
  EXPECT_TRUE(resume->has_focus());
  button("Settings")->pressed.emit();
  driver.step();
  EXPECT_EQ(guide->pages.back(), "settings  -1");
  // The settings page is released and a step is run before the menu is opened a second time.
  guide->shown->queue_free();
  driver.step();

  shop._show_menu();
  button("Leave")->pressed.emit();
  EXPECT_EQ(leave.count(), 1);
}

TEST_F(TavernSheetsTest, TheSoloRosterRebuildsInPlaceAndKeepsTheChallengeFocus) {
  ShopScreen& shop = open();
  shop._show_roster();
  ASSERT_NE(heading(), nullptr);
  EXPECT_EQ(heading()->text(), "Личный вызов");
  // Picks the first seat that is not the player's own.
  const TournamentSeat& rival = game.participants[game.player_id == 0 ? 1 : 0];
  const std::string name = "Challenge_" + std::to_string(rival.id);
  engine::Button* mark = button(name);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(button("Challenge_" + std::to_string(game.player_id)), nullptr) << "no mark on the own seat";
  auto* own = button("Inspect_" + std::to_string(game.player_id));
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->has_focus());

  mark->pressed.emit();
  EXPECT_EQ(DuelRival::challenge_id(game), rival.id);
  driver.step();
  engine::Button* again = button(name);
  ASSERT_NE(again, nullptr);
  // Pressing the mark replaces the cards, so the button is a new object under the same name and
  // focus has to be given to it again. The old pointer is only compared, never dereferenced.
  EXPECT_NE(again, mark);
  EXPECT_TRUE(again->has_focus());
  // The cards found through the driver and through the popup share a parent, so the rebuild
  // happened inside the same sheet.
  EXPECT_EQ(driver.find("RosterCards")->parent(), shop._popup->find_child("RosterCards")->parent());

  // An eliminated seat shows its placement instead of its lives.
  game.participants[rival.id].eliminated = true;
  game.participants[rival.id].placement = 8;
  shop._show_roster();
  driver.step();
  EXPECT_NE(driver.find_text("#8"), nullptr);
}

TEST_F(TavernSheetsTest, TheTeamRosterShowsBothTeamsWithoutChallenges) {
  // Seats 0 to 2 form one team and the rest the other. The 64 HP seat and the eliminated seat are
  // on different teams, so the texts checked below need both teams on the sheet.
  for (TournamentSeat& seat : game.participants) seat.extra["team"] = seat.id < 3 ? 0 : 1;
  ASSERT_TRUE(player().has_team());
  game.participants[3].hp = 64;
  TournamentSeat& mate = game.participants[game.player_id == 0 ? 1 : 0];
  mate.eliminated = true;
  ShopScreen& shop = open();
  shop._show_roster();
  ASSERT_NE(heading(), nullptr);
  EXPECT_EQ(heading()->text(), "Участники");
  // rfind with position 0 can match only at the start of the name, so this is a prefix test.
  EXPECT_EQ(driver.find_if([](engine::Node& node) { return node.name().rfind("Challenge_", 0) == 0; }), nullptr);
  EXPECT_NE(driver.find_text("64 / 100"), nullptr);
  EXPECT_NE(driver.find_text("ВЫБЫЛ"), nullptr);
  EXPECT_NE(driver.find_text("Ваша команда"), nullptr);
}

TEST_F(TavernSheetsTest, ThePreviewRunsMenuLeavesAtOnce) {
  // With this flag set, _show_menu emits menu_requested itself and no sheet is created.
  game.set_named("preview_market", true);
  ShopScreen& shop = open();
  SignalSpy leave(shop.menu_requested);
  shop._show_menu();
  EXPECT_EQ(leave.count(), 1);
  EXPECT_EQ(shop._popup.get(), nullptr);
}

}  // namespace
}  // namespace velkor
