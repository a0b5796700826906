/*
 * Checks what the shop shows and plays around the commands: the glow on legendary offers, the
 * receipt of a paid refresh, the card notice, the greeting and combo lines, and the rival status
 * with its portraits. Tests mostly edit the session first and then open or refresh the screen,
 * since it shows a change after being redrawn. Which legendary has already glowed in which slot is
 * kept in the session, so it survives a change of screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/label.h"
#include "fakes/fake_sheet_sources.h"
#include "kit/duel_rival_marks.h"
#include "run/duel_rival.h"
#include "run/player_profile.h"
#include "shop/legendary_glow.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Control;
using engine::Label;

class ShopFeedbackTest : public ShopFixture {
 protected:
  // The first legendary card of the run's schools.
  std::string legendary() const {
    for (const std::string& school : game.active_schools) {
      for (const std::string& id : GameDatabase::skills_for_school(school)) {
        if (GameDatabase::skill(id).rarity == 4) return id;
      }
    }
    return {};
  }
  // Works on a copy of the row and stores it back whole. A short row is lengthened first: slot 3
  // in a row of three makes it four. An open screen shows the offer after its next refresh.
  void put_offer(int slot, const std::string& id) {
    std::vector<ShopOffer> offers = player().shop_offers;
    offers.resize(std::max<std::size_t>(offers.size(), static_cast<std::size_t>(slot) + 1));
    ShopOffer offer;
    offer.skill_id = id;
    offer.school = GameDatabase::skill(id).school;
    offer.cost = 5;
    offers[static_cast<std::size_t>(slot)] = offer;
    player().shop_offers = offers;
  }
  // `count` cards of each school.
  static std::vector<BuildEntry> build_of(const std::vector<std::pair<std::string, int>>& counts) {
    std::vector<BuildEntry> build;
    // Takes the first n ids of each school in catalog order, so n must not exceed the length of
    // that list. {{"fire", 4}, {"lightning", 2}} gives six entries, the fire cards first.
    for (const auto& [school, n] : counts) {
      const auto ids = GameDatabase::skills_for_school(school);
      for (int i = 0; i < n; ++i) {
        BuildEntry entry;
        entry.id = ids[static_cast<std::size_t>(i)];
        entry.star = 1;
        build.push_back(entry);
      }
    }
    return build;
  }
  std::vector<std::string> accents() const {
    std::vector<std::string> out;
    for (const std::string& entry : *audio->log) {
      if (entry.rfind("accent ", 0) == 0) out.push_back(entry.substr(7));
    }
    return out;
  }
  // Null both when no such node exists and when the node found is not a Label.
  Label* label(Control& root, std::string_view name) { return dynamic_cast<Label*>(root.find_child(name, true)); }
};

TEST_F(ShopFeedbackTest, GlowIsKeptBySlotOnTheSession) {
  const std::string id = legendary();
  ASSERT_FALSE(id.empty());
  put_offer(1, id);
  ShopScreen& shop = open();
  EXPECT_EQ(shop._legend_glow->ages.count(1), 1U);
  EXPECT_TRUE(shop._legend_glow->is_visible());

  // A new screen of the same run: the frozen offer does not glow again.
  screen->queue_free();
  driver.step();
  ShopScreen& next = open();
  EXPECT_TRUE(next._legend_glow->ages.empty());
  EXPECT_FALSE(next._legend_glow->is_visible());

  // The same card dealt into another slot glows there.
  put_offer(1, GameDatabase::skills_for_school(GameDatabase::skill(id).school).front());
  put_offer(2, id);
  // The session remembers the card under slot 1, so the same id in slot 2 counts as newly dealt.
  next._refresh_all();
  EXPECT_EQ(next._legend_glow->ages.count(2), 1U);
  EXPECT_EQ(next._legend_glow->ages.count(1), 0U);

  // The glow ends on its own after its time.
  driver.run_for(1.3);
  EXPECT_TRUE(next._legend_glow->ages.empty());
  EXPECT_FALSE(next._legend_glow->is_visible());
}

TEST_F(ShopFeedbackTest, GlowWaitsBehindAnOverlayAndReducedEffectsOnlyRecord) {
  const std::string id = legendary();
  put_offer(0, id);
  ShopScreen& shop = open();
  shop.add_child(std::make_unique<Control>("Sheet"));
  // 2 s is longer than the 1.3 s after which the glow has ended in the test before. The age below
  // 0.1 shows that its clock stands still behind the sheet.
  driver.run_for(2.0);
  ASSERT_EQ(shop._legend_glow->ages.count(0), 1U);
  EXPECT_LT(shop._legend_glow->ages.at(0), 0.1);

  audio->reduced = true;
  put_offer(3, id);
  shop._refresh_all();
  // The glow that was waiting in slot 0 is dropped as well, while the new card in slot 3 is still
  // recorded under the key "3".
  EXPECT_TRUE(shop._legend_glow->ages.empty());
  EXPECT_EQ(get_string(game.named("shop_legendary_hand"), "3", ""), id);
  audio->reduced = false;
  // The record made under reduced effects counts as shown, so turning the effects back on does not
  // start the glow late.
  shop._refresh_all();
  EXPECT_TRUE(shop._legend_glow->ages.empty());
}

TEST_F(ShopFeedbackTest, PaidRefreshShowsTheReceiptWithoutThisSound) {
  // Removes the --legacy-shop argument set by the fixture. This must come before open() for the
  // screen to use the simple layout, where the receipt appears.
  UserArgs::set(std::vector<std::string>{});
  player().gold = 20;
  ShopScreen& shop = open();
  ASSERT_TRUE(shop._simple->is_visible());
  clear_log();
  shop._on_refresh();  // the round's free refresh
  EXPECT_EQ(shop._simple->find_child("Spent", true), nullptr);
  later();
  shop._on_refresh();
  Label* receipt = label(*shop._simple, "Spent");
  ASSERT_NE(receipt, nullptr);
  EXPECT_EQ(receipt->text(), "−" + GameSession::coins(GameSession::REFRESH_COST));
  EXPECT_EQ(receipt->position(), engine::Vec2(1200, 185));
  for (const std::string& sound : sounds()) {
    EXPECT_EQ(sound.find("coin_jingle"), std::string::npos) << sound;
    EXPECT_NE(sound.rfind("level ", 0), 0U) << sound;
  }
  // The receipt slides down 32 units, from y 185 to 217, and is gone by 0.82 s. It is then looked
  // up by name, as the old pointer may no longer be valid.
  driver.run_for(0.42);
  EXPECT_NEAR(receipt->position().y, 217, 0.5);
  driver.run_for(0.4);
  EXPECT_EQ(shop._simple->find_child("Spent", true), nullptr);
}

TEST_F(ShopFeedbackTest, CardNoticeAddsTheTemperGainOnlyWhenItMatches) {
  auto sources = std::make_shared<FakeSheetSources>();
  const SheetSources::Scope installed(sources);
  ShopScreen& shop = open();
  BuildEntry owned = build_of({{game.active_schools.front(), 1}}).front();
  owned.star = 3;
  owned.branch = 1;
  owned.temper = 2;
  player().build = {owned};
  CommandResult reply;
  reply.ok = true;
  reply.message = "Карта  +2";
  reply.skill_id = owned.id;
  reply.temper = 2;
  // The gain is added because the reply's temper, 2, equals that of the owned card. With 3, with
  // none, or with a failed reply the message comes back unchanged.
  EXPECT_EQ(shop.card_notice(reply), "Карта  +2   ·   Урон  90 → 100");
  reply.temper = 3;  // the snapshot moved on
  EXPECT_EQ(shop.card_notice(reply), "Карта  +2");
  reply.temper.reset();
  EXPECT_EQ(shop.card_notice(reply), "Карта  +2");
  reply.ok = false;
  reply.temper = 2;
  EXPECT_EQ(shop.card_notice(reply), "Карта  +2");
}

TEST_F(ShopFeedbackTest, GreetingOnceAndOnlyTheFirstComboSpeaks) {
  ShopScreen& shop = open();
  driver.step();
  EXPECT_EQ(speech->lines, std::vector<std::string>{"pick"});
  screen->queue_free();
  driver.step();
  open();
  driver.step();
  EXPECT_EQ(speech->lines, std::vector<std::string>{"pick"});
  (void)shop;

  clear_log();
  player().build = build_of({{"fire", 4}, {"lightning", 2}});
  // Goes through `screen`, because `shop` refers to the first screen, which was freed above.
  screen->_refresh_all();
  driver.step();
  EXPECT_EQ(accents(), std::vector<std::string>{"combo_ready"});
  EXPECT_EQ(speech->lines, (std::vector<std::string>{"pick", "combo"}));

  clear_log();
  // The added ice cards make another combo ready, so the accent plays again, but the spoken line
  // stays with the first: still "pick" and "combo".
  player().build = build_of({{"fire", 4}, {"lightning", 2}, {"ice", 2}});
  screen->_refresh_all();
  driver.step();
  EXPECT_EQ(accents(), std::vector<std::string>{"combo_ready"});
  EXPECT_EQ(speech->lines.size(), 2U);
}

TEST_F(ShopFeedbackTest, RivalStatusTellsLeaderAndChallenge) {
  ShopScreen& shop = open();
  Button* status = shop._rival_status.get();
  ASSERT_NE(status, nullptr);
  // Round 1: no crown, the personal challenge over the call to mark one.
  EXPECT_EQ(driver.find("LeaderCrown"), nullptr);
  EXPECT_EQ(label(*status, "ChallengeLine")->text(), "Личный вызов");
  EXPECT_EQ(label(*status, "RivalCaption")->text(), "Отметить соперника   ›");
  // The greeting stands in the speech host: the status waits behind it.
  EXPECT_FALSE(status->is_visible());
  // Dismissing the speech must bring the status back at once, as no driver step follows before the
  // check.
  speech->dismiss(*shop._speech_host);
  EXPECT_TRUE(status->is_visible());

  game.round = 2;
  // With the others level at 50 HP, the 60 of seat 3 makes it the sole leader and gives it the
  // crown.
  for (TournamentSeat& seat : game.participants) seat.hp = 50;
  game.participants[3].hp = 60;
  const int64_t rival = game.current_opponent_id;
  ASSERT_GE(rival, 0);
  ASSERT_TRUE(DuelRival::set_challenge(game, rival));
  shop._challenge_changed();
  EXPECT_EQ(shop._portraits->find_child("Portrait_3", false)->find_child("LeaderCrown", false) != nullptr, true);
  EXPECT_EQ(label(*status, "LeaderLine")->text(),
            "Лидер   ·   " + PlayerProfile::display_name(game.participants[3]));
  EXPECT_EQ(label(*status, "ChallengeLine")->text(),
            "Вызов в этом бою   ·   " + PlayerProfile::display_name(game.get_participant(rival)));
  auto* challenged = shop._portraits->find_child("Portrait_" + std::to_string(rival), false);
  EXPECT_NE(challenged->find_child("ChallengeMark", false), nullptr);
  EXPECT_NE(challenged->find_child("RivalCandle", false), nullptr);

  game.participants[4].hp = 60;  // a tie at the top: no crown
  shop._refresh_portraits();
  EXPECT_EQ(driver.find("LeaderCrown"), nullptr);
}

TEST_F(ShopFeedbackTest, EliminatedSeatIsFaded) {
  game.participants[5].eliminated = true;
  ShopScreen& shop = open();
  auto* faded = dynamic_cast<Control*>(shop._portraits->find_child("Portrait_5", false));
  ASSERT_NE(faded, nullptr);
  EXPECT_FLOAT_EQ(faded->modulate().a, 0.46f);
}

}  // namespace
}  // namespace velkor
