/*
 * Checks what the static calls of TrainingLink, SidePages and LeagueBadges give out while an
 * OnlineSeams made by the test is alive; the seams object is never passed to them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/online_seams.h"
#include "online/clan_view.h"
#include "online/league_badges.h"
#include "online/recovery_dialog.h"
#include "online/review_dialog.h"
#include "online/season_view.h"
#include "online/side_pages.h"
#include "online/training_link.h"

namespace velkor {
namespace {

TEST(OnlineSeamsTest, TheOnlinePracticeIsTheTeamModesTable) {
  const OnlineSeams seams;
  ASSERT_TRUE(TrainingLink::available());
  std::unique_ptr<TrainingLink> practice = TrainingLink::make();
  ASSERT_NE(practice, nullptr);
  // The opening message is the return value of start itself, so the match can be checked without
  // stepping a frame.
  const Value first = practice->start("Астра", 7, false);
  EXPECT_EQ(get_string(first, "type", ""), "match");
  EXPECT_TRUE(get_bool(first, "teams", false));
  EXPECT_TRUE(get_bool(first, "training", false));
  EXPECT_EQ(get_string(first, "phase", ""), "hero");
}

TEST(OnlineSeamsTest, TheSidePagesAreTheSeasonViewAndTheClanHall) {
  const OnlineSeams seams;
  // Each page is cast in the expression that obtains it and only its type is checked, so no raw
  // pointer is kept.
  EXPECT_NE(dynamic_cast<SeasonView*>(SidePages::season().get()), nullptr);
  EXPECT_NE(dynamic_cast<ClanView*>(SidePages::clan().get()), nullptr);
  EXPECT_NE(dynamic_cast<ReviewDialog*>(SidePages::review().get()), nullptr);
  EXPECT_NE(dynamic_cast<RecoveryDialog*>(SidePages::recovery().get()), nullptr);
  EXPECT_NE(LeagueBadges::shared(), nullptr);
}

}  // namespace
}  // namespace velkor
