/*
 * Checks the mark that the trail paints over a bought card: a star flying from the shop card to
 * the owned tile, a rim around that tile and a sticker on its corner. play() starts a mark, and
 * scene() works out what to paint from elapsed and the present widgets. The tests can therefore
 * set elapsed to a chosen moment and compare the geometry with the real tiles. Frames are run
 * where the lifetime itself is under test.
 */
#include "shop/purchase_trail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/panel.h"
#include "kit/audio_fx.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;

// The trail over a preview run of five owned cards in the large-card view.
class PurchaseTrailTest : public ShopFixture {
 protected:
  PurchaseTrailTest() {
    UserArgs::set(std::vector<std::string>{});
    demo = ShopScreen::demo_session(5);
    auto made = std::make_unique<ShopScreen>();
    made->setup(*demo);
    screen = app.root().add_child(std::move(made));
    driver.step();
    first = demo->get_player().build[0].id;
    second = demo->get_player().build[1].id;
  }
  // The flag is static and outlives the fixture, so it is put back here; otherwise later tests
  // would run with reduced effects.
  ~PurchaseTrailTest() override { AudioFX::set_reduced_effects(false); }

  PurchaseTrail& trail() { return *screen->_purchase_trail; }
  // The scene at `seconds` into the current mark.
  PurchaseTrail::Scene at(double seconds) {
    trail().elapsed = seconds;
    return trail().scene();
  }
  // A result of -1 means that there is no rim, which differs from a rim faded to 0. The last rim
  // in the list belongs to the current mark.
  double rim(double seconds) {
    const PurchaseTrail::Scene scene = at(seconds);
    return scene.rims.empty() ? -1.0 : scene.rims.back().opacity;
  }
  Rect2 tile(const std::string& id) { return screen->_simple->_tiles.at(id)->global_rect(); }

  std::unique_ptr<GameSession> demo;
  std::string first;
  std::string second;
};

TEST_F(PurchaseTrailTest, IdleUntilPlayedAndIdleAgainAfterItsLife) {
  EXPECT_FALSE(trail().is_visible());
  EXPECT_FALSE(trail().is_processing());
  EXPECT_EQ(trail().z_index(), 12);
  trail().play(first, -1, false);
  EXPECT_TRUE(trail().is_visible());
  EXPECT_TRUE(trail().is_processing());
  // A mark lives for 1.1 s: it still shows at 0.6 s and has gone by 1.2 s.
  driver.run_for(0.6);
  EXPECT_TRUE(trail().is_visible());
  driver.run_for(0.6);
  EXPECT_FALSE(trail().is_visible());
  EXPECT_FALSE(trail().is_processing());
}

TEST_F(PurchaseTrailTest, TheFirstPurchaseFliesAStarAndTheRimRisesAsItLands) {
  trail().play(first, 0, true);
  ASSERT_TRUE(trail().travelling);
  PurchaseTrail::Scene scene = at(0.1);
  ASSERT_TRUE(scene.flight);
  ASSERT_TRUE(scene.star.has_value());
  const Rect2 card = screen->_simple->find_child_as<engine::Control>("Card0", false)->global_rect();
  EXPECT_DOUBLE_EQ(scene.start.x, card.position.x + card.size.x / 2);
  EXPECT_DOUBLE_EQ(scene.start.y, card.position.y + card.size.y - 36);
  const Rect2 box = tile(first);
  EXPECT_EQ(scene.target, box.position + box.size * 0.5);
  EXPECT_EQ(scene.rims.back().box, Rect2(box.position - Vec2(2, 2), box.size + Vec2(4, 4)));

  const struct {
    // The rise fits a smoothstep from 0.2 s to 0.45 s: at 0.3 s x is 0.4, and 3 × 0.16 − 2 × 0.064
    // = 0.352. The rim then holds until 0.57 s and fades to nothing at 1.1 s, being at half
    // strength midway, at 0.835 s.
    double time, opacity;
  } rises[] = {{0.1, 0.0}, {0.3, 0.352}, {0.45, 1.0}, {0.57, 1.0}, {0.835, 0.5}, {1.1, 0.0}};
  for (const auto& c : rises) EXPECT_NEAR(rim(c.time), c.opacity, 1e-9) << c.time;
  EXPECT_FALSE(at(0.46).star.has_value()) << "the star has landed";
  EXPECT_TRUE(at(0.46).sticker.has_value());
}

TEST_F(PurchaseTrailTest, TheFlightFollowsTheCardOfARebuiltView) {
  trail().play(first, 1, true);
  ASSERT_TRUE(at(0.1).flight);
  const engine::Control* before = screen->_simple->offer_card(1);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before, screen->_simple->find_child("Card1", false));

  // The pointer in before must not be read after this call. The trail has to find the new card by
  // its slot number.
  screen->_simple->refresh();  // every widget made again: the old card goes
  driver.step();
  const auto* card = screen->_simple->find_child_as<engine::Control>("Card1", false);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(screen->_simple->offer_card(1), card);
  trail().elapsed = 0.1;
  const PurchaseTrail::Scene scene = trail().scene();
  ASSERT_TRUE(scene.flight);
  EXPECT_DOUBLE_EQ(scene.start.x, card->global_rect().position.x + card->global_rect().size.x / 2);
  EXPECT_EQ(screen->_simple->offer_card(7), nullptr) << "no card past the slots drawn";
}

TEST_F(PurchaseTrailTest, LaterPurchasesShowTheRimAtOnceAndReducedEffectsDropTheStars) {
  trail().play(first, 0, false);
  EXPECT_FALSE(trail().travelling);
  PurchaseTrail::Scene scene = at(0.0);
  EXPECT_FALSE(scene.flight);
  EXPECT_DOUBLE_EQ(scene.rims.back().opacity, 1.0);
  ASSERT_TRUE(scene.sticker.has_value());
  const Rect2 box = tile(first);
  // The sticker is 42 wide and centred on a point 7 inside the tile's top left corner, hence the
  // 21 taken off each way.
  EXPECT_EQ(*scene.sticker, Rect2(box.position + Vec2(7 - 21, 7 - 21), Vec2(42, 42)));

  AudioFX::set_reduced_effects(true);
  trail().play(first, 0, true);
  EXPECT_FALSE(trail().travelling);
  scene = at(0.0);
  EXPECT_FALSE(scene.flight);
  EXPECT_FALSE(scene.sticker.has_value());
  EXPECT_DOUBLE_EQ(scene.rims.back().opacity, 1.0);
  EXPECT_NEAR(rim(0.835), 0.5, 1e-9);
}

TEST_F(PurchaseTrailTest, AnEarlierMarkKeepsFadingAndTheSameCardRestarts) {
  trail().play(first, -1, false);
  driver.run_for(0.3);
  const double age = trail().elapsed;
  trail().play(second, -1, false);
  ASSERT_EQ(trail()._recent.count(first), 1u);
  EXPECT_DOUBLE_EQ(trail()._recent.at(first), age);
  PurchaseTrail::Scene scene = trail().scene();
  ASSERT_EQ(scene.rims.size(), 2u);
  EXPECT_EQ(scene.rims.front().box.position, tile(first).position - Vec2(2, 2));
  // The first mark is now about 1.2 s old, past its 1.1 s, while the second is 0.9 s old and still
  // shows.
  driver.run_for(0.9);
  EXPECT_EQ(trail()._recent.count(first), 0u) << "the first rim ended before the second";
  EXPECT_TRUE(trail().is_visible());

  trail().play(first, -1, false);
  // Playing the current card again restarts its clock and does not file it among the recent marks,
  // so the tile does not get a second rim.
  trail().play(first, -1, false);
  EXPECT_EQ(trail()._recent.count(first), 0u);
  EXPECT_DOUBLE_EQ(trail().elapsed, 0.0);
}

TEST_F(PurchaseTrailTest, NothingIsPaintedForAMissingOrThinTileNorUnderAnOverlay) {
  trail().play("no_such_card", -1, false);
  EXPECT_TRUE(at(0.0).rims.empty());
  trail().play(first, -1, false);
  auto* owned = screen->_simple->_tiles.at(first);
  owned->set_size(Vec2(9, owned->size().y));
  EXPECT_TRUE(at(0.0).rims.empty());
  owned->set_size(Vec2(100, owned->size().y));
  EXPECT_FALSE(at(0.0).rims.empty());

  screen->add_child(std::make_unique<engine::Control>("Sheet"));
  EXPECT_TRUE(at(0.0).rims.empty());
  driver.run_for(0.2);
  // The last at(0.0) set the clock back to zero, so these 0.2 s of frames must bring it past 0.15
  // s although nothing is painted.
  EXPECT_GT(trail().elapsed, 0.15) << "the timing runs on beneath the overlay";
}

}  // namespace
}  // namespace velkor
