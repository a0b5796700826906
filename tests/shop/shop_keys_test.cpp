/*
 * Sends key presses through the driver to an open shop and compares the offers, the frozen flag
 * and the build before and after. The back step and the history button are called on the screen
 * directly. Where a reroll or a purchase is at stake the test first gives gold and redraws, so
 * that a key without effect cannot be blamed on an empty purse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_event.h"
#include "run/tournament_seat.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Key;
using engine::KeyModifiers;

// The shop's keyboard shortcuts, its phone back step and its history button.
class ShopKeysTest : public ShopFixture {
 protected:
  // Returns a copy, so a list taken before a key press keeps the old offers for the comparison.
  std::vector<ShopOffer> offers() { return player().shop_offers; }
  // A key typed under a Russian layout: the code is the layout's, the
  // position is the US key's.
  void russian(Key position, KeyModifiers modifiers = {}) { driver.key(Key::unknown, modifiers, position); }
};

TEST_F(ShopKeysTest, KeysActByTheirPositionUnderAnyLayout) {
  ShopScreen& shop = open();
  player().gold = 100;
  shop._refresh_all();
  const std::vector<ShopOffer> before = offers();

  russian(Key::r);  // the key that types К
  EXPECT_NE(offers(), before);

  const bool frozen = player().frozen;
  russian(Key::f);  // the key that types А
  EXPECT_NE(player().frozen, frozen);
}

TEST_F(ShopKeysTest, ModifiedAndRepeatedPressesAreNoShortcuts) {
  ShopScreen& shop = open();
  player().gold = 100;
  shop._refresh_all();
  const std::vector<ShopOffer> before = offers();
  driver.key(Key::r, KeyModifiers{.ctrl = true});
  driver.key(Key::f, KeyModifiers{.alt = true});
  // Gold is at hand, so unchanged offers mean that the modifier stopped the reroll.
  EXPECT_EQ(offers(), before);

  const size_t owned = player().build.size();
  // The key goes down, repeats while held and is then released. One card is added, not two,
  // because the press flagged as a repeat buys nothing.
  driver.key_press(Key::digit_1);
  later();
  driver.key_press(Key::digit_1, {}, true);  // the held key's repeat
  driver.key_release(Key::digit_1);
  EXPECT_EQ(player().build.size(), owned + 1);
}

TEST_F(ShopKeysTest, WhilePendingOnlyAQueuedPurchaseAnswers) {
  ShopScreen& shop = open(true);
  player().gold = 100;
  shop._refresh_all();
  shop.set_pending(true);
  const std::vector<ShopOffer> before = offers();
  const bool frozen = player().frozen;
  driver.key(Key::r);
  driver.key(Key::f);
  EXPECT_EQ(offers(), before);
  EXPECT_EQ(player().frozen, frozen);
  // Checks that the keys were dropped, not sent on to wait behind the pending request.
  EXPECT_TRUE(sent.empty());
}

TEST_F(ShopKeysTest, EscapeClosesTheOpenSheetAndABareBackStepClosesNothing) {
  ShopScreen& shop = open();
  shop._show_roster();
  driver.step();
  ASSERT_NE(shop._popup.get(), nullptr);
  driver.key(Key::escape);
  driver.step();
  EXPECT_EQ(shop._popup.get(), nullptr);
  EXPECT_FALSE(shop._overlay_open());
  shop._set_compact(false);
  // False tells the caller that nothing was there to close; with an overlay open, the next test
  // gets true.
  EXPECT_FALSE(shop.mobile_back());
}

TEST_F(ShopKeysTest, TheBackStepClosesTheTopmostOverlay) {
  ShopScreen& shop = open();
  shop._open_guide("book");
  driver.step();
  ASSERT_TRUE(shop._overlay_open());
  EXPECT_TRUE(shop.mobile_back());
  driver.step();
  EXPECT_FALSE(shop._overlay_open());
}

TEST_F(ShopKeysTest, TheHistoryButtonOpensTheGuidesHistoryInSoloPlay) {
  ShopScreen& shop = open();
  guide->pages.clear();
  shop._open_history();
  ASSERT_EQ(guide->pages.size(), 1u);
  // Finding the word at position 0 is a test of the beginning only, since the log entry may carry
  // more after the page name.
  EXPECT_EQ(guide->pages.back().rfind("history", 0), 0u);
}

}  // namespace
}  // namespace velkor
