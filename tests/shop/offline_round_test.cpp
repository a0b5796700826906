/*
 * Drives one shop screen through a round in a single test, where each step builds on the state
 * left by the one before. Purchases call the handler directly, while refresh, freeze, level and
 * fight go through real clicks. Two signal spies count the changes and the request to fight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/signal_spy.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

class OfflineRoundTest : public ShopFixture {
 protected:
  void press(engine::Button& button) {
    driver.step();
    // click() returns an empty string on success, otherwise the text shown on failure. ASSERT
    // leaves only this helper, so the calling test goes on after a failed press.
    ASSERT_EQ(driver.click(button), "") << button.name();
    driver.step();
  }
};

// A whole offline shop round in the full layout, as the player would give it:
// two purchases, a refresh, a freeze, a level and the fight.
TEST_F(OfflineRoundTest, ARoundIsPlayedThroughTheFullLayoutToTheFight) {
  ShopScreen& shop = open();
  SignalSpy changed(shop.shop_changed);
  SignalSpy fight(shop.fight_requested);
  player().gold = 30;
  shop._refresh_all();

  shop._on_buy(0);
  later();
  shop._on_buy(1);
  ASSERT_EQ(player().build.size(), 2u);
  EXPECT_EQ(shop._build_title_count->text(), "Мои навыки   2 / 4");
  EXPECT_EQ(changed.count(), 2);

  const std::vector<ShopOffer> before = player().shop_offers;
  const int64_t gold_before_refresh = player().gold;
  press(*shop._refresh_button);
  EXPECT_EQ(toast().rfind("Витрина обновлена", 0), 0u) << toast();
  EXPECT_NE(player().shop_offers, before);
  EXPECT_LE(player().gold, gold_before_refresh);
  EXPECT_EQ(changed.count(), 3);

  press(*shop._freeze_button);
  EXPECT_TRUE(player().frozen);
  EXPECT_EQ(toast(), "Витрина заморожена до следующего раунда");
  EXPECT_EQ(shop._freeze_button->text(), "Разморозить");

  const int64_t level = player().level;
  press(*shop._level_button);
  EXPECT_EQ(player().level, level + 1);
  // Two purchases and the refresh made three changes; freezing and levelling add one each, which
  // gives five.
  EXPECT_EQ(changed.count(), 5);

  press(*shop._fight_button);
  EXPECT_EQ(fight.count(), 1);
  EXPECT_TRUE(shop._fight_button->is_disabled());
  const std::vector<std::string> played = sounds();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), "start -4 1");
  EXPECT_TRUE(guide->questions.empty());
}

}  // namespace
}  // namespace velkor
