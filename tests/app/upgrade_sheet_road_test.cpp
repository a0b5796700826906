// The upgrade sheet opened by the shop over the sources installed at
// start-up: its stat forecasts are the hero stats' real snapshots quoted by
// the guide, and its team link is the shop's own rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shop_seams.h"
#include "base/temp_folder.h"
#include "base/user_args.h"
#include "catalog/fork_paths.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "guide/stat_forecast.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/hero_stats.h"
#include "shop/fork_panel.h"
#include "shop/sheet_sources.h"
#include "shop/shop_context.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

constexpr std::string_view CARD = "fire_ember";

class UpgradeSheetRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VELKOR_DATA_DIR", data.path().c_str(), 1);
    UserArgs::set(std::vector<std::string>{"--legacy-shop"});
    kept = ShopServices::get();
    ShopSeams::install();
    game.setup_new_run(4, "Тестер");
    game.start_run("ignis");
    game.active_schools = {"fire", "lightning", "light", "ice", "blood", "shadow", "necro", "poison"};
    player().gold = 60;
  }
  void TearDown() override {
    SheetSources::install(nullptr);
    ShopServices::install(kept);
    UserArgs::set(std::vector<std::string>{});
  }
  TournamentSeat& seat(int64_t pid) { return game.participants[static_cast<std::size_t>(pid)]; }
  TournamentSeat& player() { return seat(game.player_id); }

  // The shop on the headless root, its upgrade sheet open on the card.
  ForkPanel& sheet(const BuildEntry& entry) {
    player().build = {entry};
    auto made = std::make_unique<ShopScreen>();
    made->setup(game);
    shop = app.root().add_child(std::move(made));
    driver.step();
    shop->_show_fork(std::string(CARD));
    driver.step();
    driver.step();
    auto* panel = driver.find_as<ForkPanel>("ForkPanel", true);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  std::string quote_title() {
    auto* plate = driver.find("StatForecast", true);
    if (plate == nullptr) return "";
    auto* title = dynamic_cast<engine::Label*>(plate->find_child("QuoteTitle", true));
    return title != nullptr ? title->text() : "";
  }

  // Whether a label of the forecast plate reads `text`.
  bool plate_says(const std::string& text) {
    engine::Node* plate = driver.find("StatForecast", true);
    std::vector<engine::Node*> open{plate};
    while (!open.empty()) {
      engine::Node* node = open.back();
      open.pop_back();
      if (node == nullptr) continue;
      if (auto* label = dynamic_cast<engine::Label*>(node); label != nullptr && label->text() == text) return true;
      for (int i = 0; i < node->child_count(); ++i) open.push_back(node->child(i));
    }
    return false;
  }

  TempFolder data;
  ShopServices kept;
  GameSession game;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  ShopScreen* shop = nullptr;
};

BuildEntry card(int star, int branch = 0) {
  BuildEntry entry;
  entry.id = std::string(CARD);
  entry.star = star;
  entry.branch = branch;
  if (star == 3) entry.echo = "ice";
  return entry;
}

TEST_F(UpgradeSheetRoadTest, ThePayControlsQuoteTheHerosNumbersAfterTheirStep) {
  struct Case {
    const char* what;
    BuildEntry entry;
    const char* control;
    std::string title;
    int branch;
  };
  const Case cases[] = {
      {"second star", card(1), "ForkPay", "Улучшение  ★★", 0},
      {"fork 2", card(2), "ForkCell2", ForkPaths::option(CARD, 2).name, 2},
      {"temper", card(3, 1), "ForkTemperPay", "Заточка  +1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForkPanel& panel = sheet(c.entry);
    auto* control = panel.find_child_as<engine::Control>(c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(driver.find("StatForecast", true), nullptr);
    driver.move(control->global_rect().center());
    EXPECT_EQ(quote_title(), c.title);
    // The plate holds the guide's quote of the real step.
    const StatSnapshot before = HeroStats::snapshot(player(), game.active_schools);
    const std::optional<StatSnapshot> after = HeroStats::upgrade(player(), game.active_schools, CARD, c.branch);
    ASSERT_TRUE(after);
    const StatQuote quote = StatForecast::_summary(before, *after, CARD, c.title);
    ASSERT_FALSE(quote.rows.empty()) << "each step changes a figure of the card";
    EXPECT_TRUE(plate_says(quote.rows.front().value)) << quote.rows.front().label;
    driver.move({1900, 1070});
    EXPECT_EQ(driver.find("StatForecast", true), nullptr);
    shop->queue_free();
    driver.step();
  }
}

TEST_F(UpgradeSheetRoadTest, TheTeamLinkIsTheShopsRule) {
  for (int64_t pid = 0; pid < 8; ++pid) {
    seat(pid).extra["team"] = pid <= 3 ? 0 : 1;
    seat(pid).build.clear();
  }
  BuildEntry spark;
  spark.id = "storm_spark";
  seat(3).build = {spark};
  ForkPanel& panel = sheet(card(1));
  const ComboLink link = ShopContext::link(game, CARD, -1);
  ASSERT_FALSE(link.empty());
  EXPECT_EQ(SheetSources::get()->link(game, CARD, -1).skill, link.skill);
  auto* toggle = driver.find_as<engine::Button>("ForkLink", true);
  ASSERT_NE(toggle, nullptr);
  ASSERT_EQ(driver.click(*toggle), "");
  driver.step();
  auto* note = driver.find_as<engine::Label>("ForkLinkNote", true);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().starts_with(link.name + "   ·   ")) << note->text();
  EXPECT_EQ(panel._link_open, true);
}

}  // namespace
}  // namespace velkor
