/*
 * Checks which stat rows a card swap reports and whether each is marked as worse, then that the
 * forecast stays installed just as long as the ShopSeams live. The fixture starts a run and sets
 * the player's build to a single card, so there is only one card a swap can replace.
 */
#include "app/hero_stats_forecast.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/shop_seams.h"
#include "catalog/game_database.h"
#include "guide/stat_forecast.h"
#include "run/game_session.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

class HeroStatsForecastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.setup_new_run(4, "Тестер");
    game.start_run("ignis");
    BuildEntry stance;
    stance.id = "tactics_stance";  // armour and health
    player().build = {stance};
  }
  // Returns a reference into the session, so a build assigned through it is the one the forecast
  // reads. The player's id doubles as the index into participants.
  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }

  GameSession game;
  HeroStatsForecast forecast;
};

TEST_F(HeroStatsForecastTest, SwappingAwayADefenceAuraShowsItsGeneralStatsAsLosses) {
  const std::vector<ReplacementForecast::Row> rows =
      forecast.rows(player(), game.active_schools, "fire_ember", 0);
  // Checked first because all_of is true for an empty list, and the next check would then prove
  // nothing.
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const auto& row) { return row.worse; }))
      << "an active card brings none of the aura's armour or health";
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.label == "Броня"; }));
}

TEST_F(HeroStatsForecastTest, TheReverseSwapIsAGainAndAnImpossibleOneSaysNothing) {
  BuildEntry ember;
  ember.id = "fire_ember";
  player().build = {ember};
  const auto rows = forecast.rows(player(), game.active_schools, "tactics_stance", 0);
  // The same guard for none_of, which an empty list would satisfy as well.
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row.worse; }));
  // An unknown card id gives an empty list of rows, not an error.
  EXPECT_TRUE(forecast.rows(player(), game.active_schools, "no_such_card", 0).empty());
}

TEST(HeroStatsForecastSeam, StartUpInstallsTheHeroStatsForecast) {
  // Starts the test with no forecast installed, so the null after the inner block shows that the
  // seams put back what they found.
  const ReplacementForecast::Scope none(nullptr);
  {
    const ShopSeams seams;
    EXPECT_NE(dynamic_cast<const HeroStatsForecast*>(ReplacementForecast::get()), nullptr);
  }
  EXPECT_EQ(ReplacementForecast::get(), nullptr) << "the forecast goes with the seams";
}

}  // namespace
}  // namespace velkor
