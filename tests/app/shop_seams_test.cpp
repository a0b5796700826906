#include "app/shop_seams.h"

#include <gtest/gtest.h>

#include "app/shop_guide.h"
#include "arena/arena_view.h"
#include "catalog/game_database.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "guide/card_growth.h"
#include "guide/guide.h"
#include "run/game_session.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

class ShopSeamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept = ShopServices::get();
    ShopSeams::install();
    game.setup_new_run(4, "Тестер");
    game.start_run("ignis");
  }
  void TearDown() override { ShopServices::install(kept); }

  ShopServices kept;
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
  port->action.connect(*shop, [&](std::string op, std::string value) { heard.push_back(op + ":" + value); });
  port->open("book", game, "fire");
  driver.step();
  auto* adapter = dynamic_cast<ShopGuide*>(port);
  ASSERT_NE(adapter, nullptr);
  ASSERT_NE(adapter->guide(), nullptr);
  EXPECT_EQ(adapter->guide()->_active, "book");
  EXPECT_TRUE(adapter->guide()->_interactive()) << "the shop listens through the adapter";

  adapter->guide()->_decision("order", "fire_ember");
  driver.step();
  driver.step();
  EXPECT_EQ(heard, std::vector<std::string>{"order:fire_ember"});
  EXPECT_EQ(shop->child_count(), 0) << "the overlay left with its guide";
}

}  // namespace
}  // namespace velkor
