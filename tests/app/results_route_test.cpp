// The standard round results and run end screens on Main's offline road:
// the results follow a settled round, their continue button leads to the
// next shop or, once the tournament is over, to the run end, whose buttons
// lead to a new run or the title.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_services.h"
#include "app/main.h"
#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "kit/ui_kit.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "screens/round_results_screen.h"
#include "screens/run_end_screen.h"

namespace velkor {
namespace {

// Carries only the name of the screen it replaces, which is what shown() compares. The name is
// held as a string because class_name() hands out a view into it.
class StandIn : public engine::Control {
 public:
  explicit StandIn(std::string_view name) : _name(name) {}
  std::string_view class_name() const override { return _name; }

 private:
  std::string _name;
};

class ResultsRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Theme::set_project_default(UiKit::build_theme());
    ScreenFactory factory;
    factory.title = [] { return std::make_unique<TitleScreen>(); };
    factory.hero_select = [](GameSession&, HeroSelectExits) { return std::make_unique<StandIn>("HeroSelectScreen"); };
    factory.shop = [](GameSession&, ShopExits) { return std::make_unique<StandIn>("ShopScreen"); };
    factory.battle = [](GameSession&, BattleExits) { return std::make_unique<StandIn>("BattleScreen"); };
    const ScreenFactory standard = services.screens();
    factory.round_results = standard.round_results;
    factory.run_end = standard.run_end;
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    // Set before start(), so that the run's save stays in the test's own folder.
    game->save_path = folder.file("run_save.json").string();
    game->start();
    driver.step();
  }

  // A new run's first round fought and settled: Main shows its results.
  RoundResultsScreen* first_results() {
    game->_start_new_run();
    game->_on_hero_confirmed("ignis");
    game->_on_fight_requested();
    // The whole duel is simulated inside this call and its outcome handed straight to Main, so no
    // battle frames are stepped.
    game->_on_battle_finished(game->session()->create_player_battle()->simulate_to_end(90.0));
    driver.step();
    // Null when Main shows another screen, so callers assert on it before use.
    return dynamic_cast<RoundResultsScreen*>(game->current_screen());
  }
  // Returns a copy, since a view into the screen's name would dangle once the screen is replaced.
  std::string shown() const { return std::string(game->current_screen()->class_name()); }
  engine::Button* button(std::string_view name) const {
    return game->current_screen()->find_child_as<engine::Button>(name);
  }

  GameServices services;  // outlives the screens Main makes
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  TempFolder folder;
  Main* game = nullptr;
};

TEST_F(ResultsRouteTest, TheResultsOfARoundLeadToTheNextShop) {
  RoundResultsScreen* results = first_results();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->session, game->session());
  ASSERT_NE(results->online_countdown, nullptr);
  // Round 1 has just been settled, and the button names the round after it: 1 + 1 = 2.
  EXPECT_EQ(results->online_countdown->text(), "К раунду 2");
  results->online_countdown->pressed.emit();
  driver.step();
  EXPECT_EQ(shown(), "ShopScreen");
  EXPECT_EQ(game->session()->round, 2);
}

TEST_F(ResultsRouteTest, TheRunEndFollowsAFinishedTournamentAndLeadsOn) {
  RoundResultsScreen* results = first_results();
  ASSERT_NE(results, nullptr);
  // Every rival falls: the continue button now ends the tournament.
  for (TournamentSeat& seat : game->session()->participants) {
    // The player's seat is left as it is, so exactly one contender can remain.
    if (seat.id == game->session()->player_id) continue;
    seat.eliminated = true;
    seat.hp = 0;
  }
  // The results screen was built before the rivals fell, yet the press leads to the run end: the
  // way onward is decided when the button is pressed, not when the screen is made.
  results->online_countdown->pressed.emit();
  driver.step();
  ASSERT_EQ(shown(), "RunEndScreen");
  // The save is gone by the time the run end is shown, so a finished run can't be picked up again.
  EXPECT_FALSE(std::filesystem::exists(game->save_path));
  ASSERT_NE(button("MenuButton"), nullptr);
  button("MenuButton")->pressed.emit();
  driver.step();
  EXPECT_EQ(shown(), "TitleScreen");

  game->_start_new_run();
  game->_on_hero_confirmed("ignis");
  // Goes to the run end without a fight, since this half only needs the screen's other button.
  game->_show_run_end();
  driver.step();
  ASSERT_EQ(shown(), "RunEndScreen");
  button("NewRunButton")->pressed.emit();
  driver.step();
  EXPECT_EQ(shown(), "HeroSelectScreen");
}

TEST_F(ResultsRouteTest, AWholeTournamentShowsTheResultsAfterEveryRoundAndEndsOnTheRunEnd) {
  game->_start_new_run();
  game->_on_hero_confirmed("ignis");
  int rounds = 0;
  // Leaves the loop when a press leads anywhere but the shop, or at the round limit; the checks
  // after it tell a finished tournament from a run that was merely cut short.
  while (shown() == "ShopScreen" && rounds < GameSession::ROUND_LIMIT) {
    // The shop lets the player fight only once a relic draft is claimed.
    if (game->session()->needs_relic_draft()) {
      ASSERT_TRUE(game->session()->claim_relic(0).ok);
    }
    game->_on_fight_requested();
    game->_on_battle_finished(game->session()->create_player_battle()->simulate_to_end(90.0));
    driver.step();
    auto* results = dynamic_cast<RoundResultsScreen*>(game->current_screen());
    ASSERT_NE(results, nullptr) << "round " << game->session()->round;
    ++rounds;
    // Compared with continue_text rather than a fixed string, because the last lap leads to the
    // run end and the earlier ones to a next shop.
    EXPECT_EQ(results->online_countdown->text(), RoundResultsScreen::continue_text(*game->session()));
    ASSERT_FALSE(game->session()->history.empty());
    // The session still stands on the round just fought while its results are shown; it moves on
    // only after the press below.
    EXPECT_EQ(game->session()->history.back().round, game->session()->round);
    results->online_countdown->pressed.emit();
    driver.step();
  }
  EXPECT_TRUE(game->session()->tournament_over()) << "round " << game->session()->round << " alive " << game->session()->alive_count() << " out " << game->session()->get_player().eliminated << " rounds " << rounds;
  EXPECT_EQ(shown(), "RunEndScreen");
  // More than one round means the road went from results back to the shop at least once.
  EXPECT_GT(rounds, 1);
}

}  // namespace
}  // namespace velkor
