/*
 * Opens the shop in round 3 with the real draft overlay and claims a relic through it. The claim
 * must reach the seat, remove the overlay and raise the shop's toast.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/battle_summary.h"
#include "shop/relic_draft_overlay.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

// The offline shop of a relic round with the real draft overlay installed.
class RelicDraftShopTest : public ShopFixture {
 protected:
  RelicDraftShopTest() {
    // The current services are copied and one factory is replaced, so the rest of the fixture's
    // set stays in force. The scope must exist before open() for the shop to use this factory.
    ShopServices services = ShopServices::get();
    services.make_relic_draft = [] { return std::make_unique<RelicDraftOverlay>(); };
    extended.emplace(std::move(services));
    for (int r = 1; r < 3; ++r) {
      game.finish_round(BattleSummary{});
      EXPECT_TRUE(game.advance_round());
    }
  }
  // Being optional, it can be filled once the services are ready; it is destroyed before the
  // ShopFixture base.
  std::optional<ShopServices::Scope> extended;
};

TEST_F(RelicDraftShopTest, ARelicRoundShopShowsTheDraftUntilARelicIsClaimed) {
  ASSERT_EQ(game.round, 3);
  ASSERT_TRUE(game.needs_relic_draft());
  open();
  driver.step();
  auto* draft = dynamic_cast<RelicDraftOverlay*>(driver.find("RelicDraftOverlay"));
  ASSERT_NE(draft, nullptr);
  EXPECT_EQ(draft->_shown, game.pending_relics);

  const std::string wanted = game.pending_relics[2];
  draft->select(2);
  draft->_confirm->pressed.emit();
  driver.step();
  EXPECT_FALSE(game.needs_relic_draft());
  EXPECT_EQ(game.get_player().relics, std::vector<std::string>{wanted});
  EXPECT_EQ(driver.find("RelicDraftOverlay"), nullptr);
  EXPECT_EQ(toast(), "Реликвия добавлена в вашу сборку");
}

}  // namespace
}  // namespace velkor
