/*
 * Checks that what ShopSeams puts into ShopServices is backed by the real guide, arena and hero
 * code. The fixture installs the seams first, then starts a run, and the tests reach each port
 * through ShopServices::get(). Figures are compared with a direct call to the code behind the
 * port, while widgets are put into a headless app and driven with steps and clicks. Decisions
 * travel outwards: the inner guide raises them, the ShopGuide adapter passes them on through its
 * action signal, and the host hears them.
 */
#include "app/shop_seams.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/shop_guide.h"
#include "arena/arena_view.h"
#include "arena/hero_preview.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "guide/card_growth.h"
#include "guide/guide.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/hero_stats.h"
#include "shop/awakening_picker.h"
#include "shop/ports/awakening_picker_port.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/replacement_choices.h"
#include "shop/replacement_forecast.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

// The seams are installed before the run starts and stay for the whole test. Tests that need a
// window build their own headless app.
class ShopSeamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seams.emplace();
    game.setup_new_run(4, "Тестер");
    game.start_run("ignis");
  }

  std::optional<ShopSeams> seams;
  GameSession game;
};

TEST_F(ShopSeamsTest, TheShopsFiguresComeFromTheGuide) {
  const ShopServices& services = ShopServices::get();
  ASSERT_TRUE(services.card_growth && services.card_impact && services.shop_advice && services.hero_speech &&
              services.skill_guide && services.arena_stage);
  EXPECT_EQ(services.arena_stage(8, 8, 0), ArenaView::stage_for(8, 8, 0));
  const std::string card = GameDatabase::skills_for_school("fire").front();
  const std::vector<std::string> schools = game.active_schools;
  EXPECT_EQ(services.card_growth->describe(game.get_player(), schools, card),
            CardGrowth::describe(game.get_player(), schools, card).value());
  // The direct call returns an optional, while the port returns a plain result, so an unknown card
  // shows up here as a description without rows.
  EXPECT_TRUE(services.card_growth->describe(game.get_player(), schools, "no_such_card").rows.empty());
  EXPECT_EQ(services.card_impact->previous(game).size(), 0u) << "no duel yet";
  ASSERT_TRUE(services.guide_facts);
}

TEST_F(ShopSeamsTest, TheShopsGuidePassesDecisionsOnAndLeavesWithTheGuide) {
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  auto* shop = app.root().add_new<engine::Control>("Shop");
  std::unique_ptr<GuidePort> made = ShopServices::get().make_guide();
  GuidePort* port = shop->add_child(std::move(made));
  std::vector<std::string> heard;
  // Joins both parts with a colon, so the operation "order" with the value "fire_ember" is kept as
  // "order:fire_ember".
  port->action.connect(*shop, [&](std::string op, std::string value) { heard.push_back(op + ":" + value); });
  port->open("book", game, "fire");
  driver.step();
  // The port interface does not expose the inner guide, so the test casts to the concrete adapter
  // to reach it.
  auto* adapter = dynamic_cast<ShopGuide*>(port);
  ASSERT_NE(adapter, nullptr);
  ASSERT_NE(adapter->guide(), nullptr);
  EXPECT_EQ(adapter->guide()->_active, "book");
  EXPECT_TRUE(adapter->guide()->_interactive()) << "the shop listens through the adapter";

  // Raises the decision inside the guide itself, so it has to pass through the adapter before the
  // host can hear it.
  adapter->guide()->_decision("order", "fire_ember");
  driver.step();
  driver.step();
  EXPECT_EQ(heard, std::vector<std::string>{"order:fire_ember"});
  EXPECT_EQ(shop->child_count(), 0) << "the overlay left with its guide";
}

TEST_F(ShopSeamsTest, TheLargeCardsHeroIsTheArenasPreview) {
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  ASSERT_TRUE(ShopServices::get().make_hero_preview);
  HeroPreviewPort* port = app.root().add_child(ShopServices::get().make_hero_preview());
  port->set_rect(engine::Rect2(0, 0, 280, 255));
  EXPECT_EQ(port->tooltip_text(), HeroPreview::TOOLTIP);
  // These three settings are made on the port before the first step. The checks below read them
  // from the inner preview, so the port must hand them on, including an id that names no hero.
  port->set_hero("no_such_hero");
  port->set_greeting(false);
  port->set_tooltip_text("");
  driver.step();
  ASSERT_EQ(port->child_count(), 1);
  auto* preview = dynamic_cast<HeroPreview*>(port->child(0));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->hero(), "no_such_hero");
  EXPECT_FALSE(preview->greeting_due());
  EXPECT_EQ(preview->size(), engine::Vec2(280, 255)) << "the preview fills the port";
  EXPECT_EQ(preview->tooltip_text(), "") << "the hint is the port's, which the host may clear";
}

TEST_F(ShopSeamsTest, TheShopsGuideSwapsThroughTheReplacementPanel) {
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  auto* shop = app.root().add_new<engine::Control>("Shop");
  shop->set_size(engine::Vec2(1920, 1080));
  // A reference into the session itself: the gold, build and offers set below are what
  // replacement_state and the guide will see.
  TournamentSeat& seat = game.participants[static_cast<std::size_t>(game.player_id)];
  seat.gold = 100;
  // Fills the build up to its limit with different cards, taking the two schools in turn. At size
  // 0 it takes school 0, card 0; at 1 school 1, card 0; at 2 school 0, card 1; at 3 school 1, card
  // 1.
  while (static_cast<int>(seat.build.size()) < GameSession::max_slots(seat)) {
    BuildEntry entry;
    entry.id = GameDatabase::skills_for_school(game.active_schools.at(seat.build.size() % 2))
                   .at(seat.build.size() / 2);
    entry.branch = 0;
    seat.build.push_back(entry);
  }
  // The last card of the first school, while the loop above takes cards from the front of the
  // list.
  const std::string incoming = GameDatabase::skills_for_school(game.active_schools.at(0)).back();
  seat.shop_offers = {ShopOffer::card(incoming)};
  // Checks the prepared seat before any interface is opened, and prints the game's own reason if
  // the swap is refused.
  ASSERT_TRUE(game.replacement_state(0).available) << game.replacement_state(0).reason;

  GuidePort* port = shop->add_child(ShopServices::get().make_guide());
  std::vector<std::string> heard;
  port->action.connect(*shop, [&](std::string op, std::string value) { heard.push_back(op + ":" + value); });
  port->open("replace", game, incoming, 0);
  driver.step();
  auto* panel = dynamic_cast<ReplacementChoices*>(driver.find("ReplacementPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->metrics(seat, game.active_schools, incoming).empty())
      << "the growth figures are installed";
  ASSERT_NE(ReplacementForecast::get(), nullptr);
  const std::string old_id = seat.build.front().id;
  panel->choose(old_id);
  // A card has to be chosen first, because the inspect button opens the comparison for that
  // choice.
  driver.click(*panel->inspect_button);
  driver.step();
  EXPECT_EQ(dynamic_cast<ShopGuide*>(port)->guide()->_active, "compare");
  auto* pay = dynamic_cast<engine::Button*>(driver.find("ConfirmSwap"));
  ASSERT_NE(pay, nullptr);
  driver.click(*pay);
  driver.step();
  driver.step();
  // Comparing the whole list also shows that choosing and inspecting sent nothing: only the
  // confirmed swap reaches the host, and only once.
  EXPECT_EQ(heard, std::vector<std::string>{"sell:" + old_id + ":0"});
}

TEST_F(ShopSeamsTest, TheAwakeningPortIsThePickersBadgeAndTheHeroStatsTotals) {
  const auto& port = ShopServices::get().awakening;
  ASSERT_TRUE(port);
  // A copy, so the level and awakening can be changed freely without touching the running game.
  Participant seat = game.get_player();
  seat.level = GameSession::AWAKEN_LEVEL;
  engine::Button button;
  // The seat has reached the awakening level but no choice has been set yet, which is when the
  // badge shows the prompt.
  port->badge(button, seat, false);
  EXPECT_EQ(button.text(), AwakeningPicker::PROMPT);
  for (int choice = 1; choice <= 2; ++choice) {
    seat.awakening = choice;
    EXPECT_EQ(port->ultimate_total(seat, game.active_schools),
              HeroStats::abilities(seat, game.active_schools).ult);
  }
  seat.awakening = 1;
  const std::string first = port->ultimate_total(seat, game.active_schools);
  seat.awakening = 2;
  // Without this check the loop above would also pass if both sides ignored the awakening, since
  // it only compares them with each other.
  EXPECT_NE(first, port->ultimate_total(seat, game.active_schools));
}

}  // namespace
}  // namespace velkor
