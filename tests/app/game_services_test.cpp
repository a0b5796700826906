// The composition root: what it installs while it lives, and that it puts
// back what was there before when it goes.
#include "app/game_services.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalog/game_database.h"
#include "guide/card_readout.h"
#include "kit/skill_card_text.h"
#include "online/league_badges.h"
#include "online/team_match_views.h"
#include "online/training_link.h"
#include "screens/duel_arena.h"
#include "shop/sheet_sources.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

TEST(GameServicesTest, TheSkillCardsWordAnUpgradedCardThroughTheGuide) {
  const GameServices services;
  HeadlineMetric readout = *CardReadout::describe(nullptr, "storm_spark");
  readout.star = 2;
  EXPECT_EQ(SkillCardText::effect(GameDatabase::skill("storm_spark"), readout),
            SkillCardText::readable_effect(CardReadout::metrics(readout)));
}

// A test that failed with the root alive must not leave its services to the
// next one: every hook it filled is empty again once it is gone.
TEST(GameServicesTest, GoingPutsBackWhatWasInstalledBefore) {
  {
    const GameServices services;
    ASSERT_NE(DuelArena::create(), nullptr);
    ASSERT_TRUE(ShopServices::get().unfilled().empty());
  }
  EXPECT_EQ(DuelArena::create(), nullptr);
  EXPECT_FALSE(ShopServices::get().make_guide);
  EXPECT_FALSE(ShopServices::get().make_team_report);
  EXPECT_EQ(SheetSources::get(), nullptr);
  EXPECT_FALSE(TrainingLink::available());
  EXPECT_EQ(LeagueBadges::shared(), nullptr);
  EXPECT_EQ(TeamMatchViews::shared(), nullptr);
  EXPECT_FALSE(SkillCardText::installed_metrics_hook());
}

}  // namespace
}  // namespace velkor
