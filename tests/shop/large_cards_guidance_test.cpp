/*
 * Checks the heading and subtitle that the large-card shop computes as its default advice. Each
 * test sets gold, build, offers, round or the frozen flag directly, and advise() then recomputes
 * both strings from that state, so no rebuild of the view is needed between steps. Every test
 * calls open() before advise(), because the view is reached through the screen. The texts are
 * compared exactly, so a change of wording in the view has to be repeated here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "fakes/fake_skill_guide.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

// The strip's default advice, computed on the large-card view of a fresh run.
class LargeCardsGuidanceTest : public ShopFixture {
 protected:
  LargeCardsGuidanceTest() { UserArgs::set(std::vector<std::string>{}); }

  LargeCards& view() { return *screen->_simple; }
  // The heading and the line for the player's state now.
  std::pair<std::string, std::string> advise() {
    const TournamentSeat& p = player();
    // The slot limit and promotion price are read again on each call, so a test may change the
    // player and simply ask once more.
    view()._guidance(p, GameSession::max_slots(p), GameSession::promotion_price(p));
    return {view()._message, view()._subtitle};
  }
  void advice_replace_all() {
    for (int i = 0; i < 5; ++i) advice->replaceable.insert(i);
  }
  // Fills every free slot with cards of the player's schools.
  void fill_build() {
    const int slots = GameSession::max_slots(player());
    for (const std::string& school : game.active_schools) {
      for (const std::string& id : GameDatabase::skills_for_school(school)) {
        if (static_cast<int>(player().build.size()) >= slots) return;
        // Owned ids are skipped so the build holds no duplicates; with four slots and nothing
        // owned, the loop returns after the fourth push.
        if (GameSession::find_build_entry(player(), id)) continue;
        BuildEntry entry;
        entry.id = id;
        player().build.push_back(entry);
      }
    }
  }
};

TEST_F(LargeCardsGuidanceTest, TheFirstCardAndTheFightFollowWhatCanBeBought) {
  player().gold = 40;
  open();
  EXPECT_EQ(advise().first, "Выберите первый навык");

  player().gold = 0;
  EXPECT_EQ(advise(), std::make_pair(std::string("Можно в бой"),
                                     std::string("Заморозьте витрину, чтобы сохранить карты до следующего раунда.")));
  // With every offer sold there is nothing left to keep, so the subtitle turns from freezing to
  // next round's cards.
  std::vector<ShopOffer> offers = player().shop_offers;
  for (ShopOffer& offer : offers) offer.sold = true;
  player().shop_offers = offers;
  EXPECT_EQ(advise().second, "Новые карты появятся в следующем раунде.");

  player().frozen = true;
  EXPECT_EQ(advise(), std::make_pair(std::string("Карты заморожены"),
                                     std::string("Непроданные карты останутся в следующем раунде.")));
}

TEST_F(LargeCardsGuidanceTest, AFullBuildNamesEveryStepOpenToIt) {
  open();
  fill_build();
  player().gold = 40;
  // The expected subtitle offers a place ahead of time, which needs a level still for sale.
  ASSERT_GT(GameSession::promotion_price(player()), 0);
  EXPECT_EQ(advise(), std::make_pair(std::string("Все места заняты"),
                                     std::string("Можно улучшить навык или открыть место досрочно.")));
  advice_replace_all();
  EXPECT_EQ(advise().second, "Можно улучшить навык или заменить навык или открыть место досрочно.");
  player().frozen = true;
  EXPECT_EQ(advise().first, "Карты заморожены");
}

TEST_F(LargeCardsGuidanceTest, ARecommendedOfferThatOpensABonusIsNamed) {
  auto guide = std::make_shared<FakeSkillGuide>();
  guide->recommend = 1;
  guide->tips[1] = "Огонь 2/2 · +10% урона";
  ShopServices services = ShopServices::get();
  services.skill_guide = guide;
  const ShopServices::Scope installed(std::move(services));
  player().gold = 40;
  BuildEntry entry;
  entry.id = player().shop_offers.at(0).skill_id;
  // One owned card takes the player past the first-skill advice.
  player().build.push_back(entry);
  open();
  // The mark is set by hand on offer 1, the index under which the fake guide keeps its tip.
  view()._marked = 1;
  const std::string id = player().shop_offers.at(1).skill_id;
  EXPECT_EQ(advise(), std::make_pair(std::string("Откройте бонус"),
                                     "«" + GameDatabase::skill(id).name + "»   →   Огонь 2/2 · +10% урона"));
  EXPECT_EQ(view()._benefit(1), "Огонь 2/2 · +10% урона");
}

TEST_F(LargeCardsGuidanceTest, AtSealTimeTheSealWinsOverAllButTheFrozenShop) {
  open();
  game.round = game.seal_round();
  player().gold = 40;
  ASSERT_TRUE(game.seal_state().available) << game.seal_state().reason;
  EXPECT_EQ(advise(), std::make_pair("Печать героя   ·   " + GameSession::coins(GameSession::SEAL_FIRST_COST) + " монет",
                                     std::string("Откройте «Печати» рядом с именем героя. Печать останется до замены.")));
  player().frozen = true;
  EXPECT_EQ(advise().first, "Карты заморожены");
}

}  // namespace
}  // namespace velkor
