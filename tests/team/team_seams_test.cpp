// The team screens as the program installs them.
#include "app/team_seams.h"

#include <gtest/gtest.h>

#include "screens/team_mode_link.h"
#include "shop/shop_services.h"
#include "online/team_match_views.h"
#include "team/team_battle_link.h"
#include "team/team_draft_view.h"
#include "team/team_report.h"

namespace velkor {
namespace {

TEST(TeamSeamsTest, TheShopsHistoryMakesTheTeamReportAndTheReplayGetsTheTeamBattle) {
  const TeamSeams seams;
  ASSERT_TRUE(ShopServices::get().make_team_report);
  const std::unique_ptr<TeamReportPort> made = ShopServices::get().make_team_report();
  EXPECT_NE(dynamic_cast<TeamReport*>(made.get()), nullptr);
  // A model without six seats makes no replay view.
  GameSession empty;
  EXPECT_EQ(TeamBattleLink().replay_view(empty, make_dict()).view, nullptr);
}

// The online match driver's team views are the team mode's screens.
TEST(TeamSeamsTest, TheOnlineTeamMatchShowsTheTeamScreens) {
  const TeamSeams seams;
  TeamMatchViews* views = TeamMatchViews::shared();
  ASSERT_NE(views, nullptr);
  GameSession game;
  const std::unique_ptr<engine::Control> draft = views->draft(game, {});
  EXPECT_NE(dynamic_cast<TeamDraftView*>(draft.get()), nullptr);
}

}  // namespace
}  // namespace velkor
