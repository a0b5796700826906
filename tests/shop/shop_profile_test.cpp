// The shop's entries into the hero profile: the large-card view's
// "Способности", the attributes sheet, their locks and the one open sheet.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "shop/large_cards.h"
#include "shop/shop_fixture.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

// What one call to the fake profile received. `clock` tells whether a callable was passed, not
// what it returns.
struct Opened {
  bool abilities_first = false;
  bool clock = false;
};

class ShopProfileTest : public ShopFixture {
 protected:
  ShopProfileTest() {
    // Emptied before the shop opens, so that it starts in the large-card view.
    UserArgs::set(std::vector<std::string>{});
    // Starts from a copy of the services the fixture has already installed, so replacing one entry
    // keeps its other fakes working.
    ShopServices services = ShopServices::get();
    services.show_profile = [this](engine::Control& host, const GameSession&, bool abilities_first,
                                   ShopServices::ProfileClock clock) -> engine::Control* {
      opened.push_back({abilities_first, static_cast<bool>(clock)});
      // The host owns the new control and the returned pointer is what the shop keeps as its open
      // sheet, so the fake has to be a real child.
      return host.add_child(std::make_unique<engine::Control>("FakeProfile"));
    };
    extended.emplace(std::move(services));
  }
  std::vector<Opened> opened;
  // Declared in the derived class, so it is destroyed before the fixture's members and the scopes
  // unwind in reverse order.
  std::optional<ShopServices::Scope> extended;
};

TEST_F(ShopProfileTest, TheAbilitiesButtonOpensTheAbilitiesPageAsTheOpenSheet) {
  ShopScreen& shop = open();
  auto* abilities = dynamic_cast<engine::Button*>(shop._simple->find_child("Abilities", true));
  ASSERT_NE(abilities, nullptr);
  // Fires the button's signal instead of calling the handler, which checks the connection too.
  abilities->pressed.emit();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].abilities_first);
  EXPECT_FALSE(opened[0].clock) << "offline: no clock";
  ASSERT_NE(shop._popup.get(), nullptr);
  EXPECT_EQ(shop._popup->name(), "FakeProfile");
  // While it is open neither entry opens another.
  shop._show_abilities();
  shop._show_attributes();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ShopProfileTest, TheAttributesSheetWaitsForAPendingRequest) {
  ShopScreen& shop = open();
  shop._pending_server = true;
  shop._show_attributes();
  EXPECT_TRUE(opened.empty());
  shop._show_abilities();
  ASSERT_EQ(opened.size(), 1u) << "the abilities page only waits for an overlay";
  // An open profile would block the next entry, so it is freed first; otherwise the attributes
  // could fail to open for the wrong reason.
  shop._popup->queue_free();
  driver.step();
  shop._pending_server = false;
  shop._show_attributes();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_FALSE(opened[1].abilities_first);
}

TEST_F(ShopProfileTest, OnlineTheProfileGetsTheShopsClock) {
  // Set before opening, so the shop is built with the run already online.
  game.online = true;
  ShopScreen& shop = open(true);
  shop._show_attributes();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].clock);
}

}  // namespace
}  // namespace velkor
