#include "app/shop_seams.h"

#include <gtest/gtest.h>

#include "app/shop_guide.h"
#include "arena/arena_view.h"
#include "arena/hero_preview.h"
#include "catalog/game_database.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "guide/card_growth.h"
#include "guide/guide.h"
#include "run/game_session.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/hero_preview_port.h"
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

TEST_F(ShopSeamsTest, TheLargeCardsHeroIsTheArenasPreview) {
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  ASSERT_TRUE(ShopServices::get().make_hero_preview);
  HeroPreviewPort* port = app.root().add_child(ShopServices::get().make_hero_preview());
  port->set_rect(engine::Rect2(0, 0, 280, 255));
  EXPECT_EQ(port->tooltip_text(), HeroPreview::TOOLTIP);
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

}  // namespace
}  // namespace velkor
