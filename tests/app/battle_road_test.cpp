// The shop's fight leads through Main into the real battle screen over the
// painted arena, whose result button settles the round.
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
#include "online/title_screen.h"
#include "run/game_session.h"
#include "screens/arena_view_adapter.h"
#include "screens/battle_screen.h"
#include "app/road_stand_in.h"

namespace velkor {
namespace {

TEST(BattleRoadTest, TheShopsFightPlaysTheDuelAndItsResultSettlesTheRound) {
  GameServices services;  // outlives the screens Main makes
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  TempFolder folder;

  ScreenFactory factory = stand_in_road(services.screens().battle);
  Main* game = app.root().add_new<Main>(app.display(), std::move(factory));
  // Set before start, so that the run is saved in the temporary folder.
  game->save_path = folder.file("run_save.json").string();
  game->start();
  driver.step();

  // The reference casts on the way throw when another screen is in front, so a wrong turn stops
  // the test at that step.
  dynamic_cast<TitleScreen&>(*game->current_screen()).play_requested.emit();
  dynamic_cast<RoadStandIn<HeroSelectExits>&>(*game->current_screen()).exits.hero_confirmed("ignis");
  dynamic_cast<RoadStandIn<ShopExits>&>(*game->current_screen()).exits.fight_requested();
  auto* battle = dynamic_cast<BattleScreen*>(game->current_screen());
  ASSERT_NE(battle, nullptr);
  ASSERT_NE(dynamic_cast<ArenaViewAdapter*>(battle->arena), nullptr) << "the painted arena shows the duel";
  EXPECT_EQ(battle->session, game->session());

  battle->_set_speed(3.0);
  // The cap is 3600 frames, 60 s of stepped time, so a duel that never ends fails the check below
  // and does not hang the test.
  for (int frame = 0; frame < 60 * 60 && !battle->_result_shown; ++frame) driver.step(1.0 / 60.0);
  ASSERT_TRUE(battle->_result_shown);
  EXPECT_GE(battle->arena->victory(), 0);
  // Copied before the button is pressed, because Main then moves on to another screen and the
  // battle should not be read after that.
  const int winner = battle->engine->winner_side;
  battle->_continue_button->pressed.emit();
  driver.step();
  EXPECT_EQ(game->current_screen()->class_name(), "RoundResultsScreen");
  EXPECT_TRUE(game->session()->round_finished);
  // The duel shown and the round recorded must agree on the winner.
  EXPECT_EQ(game->session()->last_player_summary.winner_side, winner);
}

}  // namespace
}  // namespace velkor
