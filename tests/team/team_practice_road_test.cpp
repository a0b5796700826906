// A 3 × 3 practice match on the player's road: the online screen in front of
// the game's own practice table, with the game's team views. After every
// team battle the round's results come up, and the match ends on the final
// page, which follows the results of the deciding round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_services.h"
#include "catalog/game_database.h"
#include "online/online_screen_fixture.h"
#include "shop/shop_screen.h"
#include "team/team_draft_view.h"
#include "team/team_results.h"

namespace velkor::test {
namespace {

class TeamPracticeRoadTest : public OnlineScreenFixture {
 protected:
  static constexpr double FRAME = 1.0 / 30.0;

  std::string shown() const { return screen->_screen != nullptr ? std::string(screen->_screen->class_name()) : ""; }

  // The player's move on the screen in front: a hero in the draft, the fight
  // button in the shop, "Дальше" on a round's results.
  void play() {
    if (auto* draft = dynamic_cast<TeamDraftView*>(screen->_screen); draft != nullptr && !draft->locked()) {
      for (std::string_view id : GameDatabase::HERO_ORDER) {
        if (draft->hero_closed(id)) continue;
        driver.click(*draft->card(id));
        break;
      }
      driver.click(*draft->pick_button());
    } else if (auto* shop = dynamic_cast<ShopScreen*>(screen->_screen); shop != nullptr && !shop->_ready_lock) {
      shop->_on_fight();
    } else if (auto* results = dynamic_cast<TeamResults*>(screen->_screen); results != nullptr) {
      if (!results->final_page() && results->continue_button()->is_visible_in_tree()) {
        driver.click(*results->continue_button());
      }
    }
  }

  GameServices services;
};

TEST_F(TeamPracticeRoadTest, EveryBattleIsFollowedByItsResultsAndTheMatchByTheFinalPage) {
  open({.teams = true, .practice = true});
  // What came to the front, in order, each view once per showing, with the
  // round each results page tells of.
  std::vector<std::string> road;
  std::vector<int> result_rounds;
  engine::Control* last = nullptr;
  for (int step = 0; step < 200000; ++step) {
    if (screen->_screen != last && screen->_screen != nullptr) {
      last = screen->_screen;
      road.push_back(shown());
      if (auto* results = dynamic_cast<TeamResults*>(last)) result_rounds.push_back(results->report().round);
    }
    if (screen->_phase == "finished" && shown() == "TeamResults") break;
    play();
    frame(FRAME);
  }
  ASSERT_EQ(screen->_phase, "finished");
  ASSERT_EQ(shown(), "TeamResults");
  auto* final_page = dynamic_cast<TeamResults*>(screen->_screen);
  EXPECT_TRUE(final_page->final_page());
  EXPECT_TRUE(final_page->again_button()->is_visible_in_tree());

  int battles = 0;
  for (std::size_t i = 0; i < road.size(); ++i) {
    if (road[i] != "TeamBattle") continue;
    ++battles;
    ASSERT_LT(i + 1, road.size()) << "the last battle is never left";
    EXPECT_EQ(road[i + 1], "TeamResults") << "battle " << battles << " is followed by " << road[i + 1];
  }
  EXPECT_GE(battles, 2);
  // One page per round, in order, then the final page of the last round.
  ASSERT_EQ(result_rounds.size(), static_cast<std::size_t>(battles) + 1);
  for (int round = 1; round <= battles; ++round) EXPECT_EQ(result_rounds[static_cast<std::size_t>(round - 1)], round);
  EXPECT_EQ(result_rounds.back(), battles);
}

}  // namespace
}  // namespace velkor::test
