// The installed profile opener: the real hero profile over a shop-like host
// for a real seat, held by a holder that leaves with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/shop_seams.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "guide/stat_forecast.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/hero_ledger.h"
#include "screens/hero_stats.h"
#include "shop/replacement_forecast.h"
#include "screens/hero_abilities.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

// The host is a bare Control in place of the shop screen, so these tests exercise only the
// installed services and the session behind them.
class ShopProfileSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seams.emplace();
    game.setup_new_run(4, "Тестер");
    game.start_run("ignis");
  }

  std::optional<ShopSeams> seams;
  GameSession game;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
};

TEST_F(ShopProfileSeamTest, OpensThePlayersProfileAndLeavesWithIt) {
  auto* shop = app.root().add_new<engine::Control>("Shop");
  ASSERT_TRUE(ShopServices::get().show_profile);
  // The returned holder is the node added under the host, and the popup is looked up inside it.
  // The third argument picks the page: true opens page 1, false page 0. The last one supplies the
  // countdown text, which an offline run leaves unused on the label.
  engine::Control* holder = ShopServices::get().show_profile(*shop, game, true, [] { return std::string("9 с"); });
  ASSERT_NE(holder, nullptr);
  driver.step();
  auto* popup = holder->find_child_as<HeroAbilities>("HeroAttributes");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->active, 1);
  EXPECT_EQ(popup->find_child_as<engine::Label>("Clock")->text(), "") << "offline: no clock";
  EXPECT_EQ(popup->find_child("Level1"), nullptr) << "no level buttons in the shop";
  driver.key(engine::Key::escape);
  // Two steps give both the popup and then its holder time to go, since the check below needs the
  // host to have no children left.
  driver.step();
  driver.step();
  EXPECT_EQ(shop->child_count(), 0) << "the holder left with the popup";
}

TEST_F(ShopProfileSeamTest, OnlineTheProfileShowsTheCountdown) {
  // Set before the profile opens. The countdown function is the same as in the offline test, so
  // the session's flag alone makes the difference.
  game.online = true;
  auto* shop = app.root().add_new<engine::Control>("Shop");
  engine::Control* holder = ShopServices::get().show_profile(*shop, game, false, [] { return std::string("9 с"); });
  driver.step();
  auto* popup = holder->find_child_as<HeroAbilities>("HeroAttributes");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->active, 0);
  EXPECT_EQ(popup->find_child_as<engine::Label>("Clock")->text(), "9 с");
}

TEST_F(ShopProfileSeamTest, TheReplacementPanelReadsTheGeneralRowsOfTheForecast) {
  const ReplacementForecast* forecast = ReplacementForecast::get();
  ASSERT_NE(forecast, nullptr);
  // A copy, so offers[1] still names the same card after the purchase below has changed the seat.
  std::vector<ShopOffer> offers = game.get_player().shop_offers;
  ASSERT_GE(offers.size(), 2u);
  // Buying puts exactly one card into the build, so index 0 is a valid card to replace in the
  // calls below.
  ASSERT_TRUE(game.buy_offer(0).ok);
  const TournamentSeat& seat = game.get_player();
  ASSERT_EQ(seat.build.size(), 1u);
  const std::string incoming = offers[1].skill_id;
  const std::vector<ReplacementForecast::Row> rows = forecast->rows(seat, game.active_schools, incoming, 0);
  const auto after = HeroStats::preview(seat, game.active_schools, incoming, 0);
  ASSERT_TRUE(after.has_value());
  std::vector<ReplacementForecast::Row> want;
  // Works out the expected rows from the source: the changes between the seat's figures now and
  // after the swap, in forecast order, keeping only those whose id is in GENERAL. The comparison
  // below goes by index, so the order counts as well as the content.
  for (const StatChange& change : StatForecast::ordered(HeroStats::snapshot(seat, game.active_schools), *after, incoming)) {
    const auto& general = StatForecast::GENERAL;
    if (std::find(general.begin(), general.end(), change.id) == general.end()) continue;
    // The panel's row has no colour, only a flag: a change tinted ROSE is the one marked as worse.
    want.push_back({change.label, change.value, change.tint == HeroLedger::ROSE});
  }
  ASSERT_EQ(rows.size(), want.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, want[i].label);
    EXPECT_EQ(rows[i].value, want[i].value);
    EXPECT_EQ(rows[i].worse, want[i].worse);
  }
  // An unknown card id yields no rows rather than an error.
  EXPECT_TRUE(forecast->rows(seat, game.active_schools, "no_such_card", 0).empty());
}

}  // namespace
}  // namespace velkor
