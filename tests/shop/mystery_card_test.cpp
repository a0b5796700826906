/*
 * Builds one shop card at a time under the app root and checks what a hidden offer shows and does,
 * from its captions and buy button to the reveal after a purchase. card() turns a ShopOffer into a
 * laid-out MysteryCard; the tests then emit its signals and move time on with the driver. The fake
 * audio service serves both sides: its log counts clicks, and its reduced flag is set before the
 * card is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "catalog/game_database.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/fake_audio_service.h"
#include "run/game_session.h"
#include "shop/mystery_card.h"

namespace velkor {
namespace {

using engine::Label;
using engine::Rect2;
using engine::Vec2;

class MysteryCardTest : public engine::GuiFixture {
 protected:
  MysteryCardTest() { audio = app.root().add_child(std::make_unique<FakeAudioService>()); }

  // The cost is the usual price for the rarity less the mystery discount. With rarity 3 it comes
  // to 3, which GameSession::coins() writes as 150.
  static ShopOffer sealed_offer(int rarity = 3) {
    return ShopOffer::hidden("fire", rarity, GameDatabase::rarity_price(rarity) - GameSession::MYSTERY_DISCOUNT);
  }
  static ShopOffer sold_offer() {
    ShopOffer offer = sealed_offer();
    offer.sold = true;
    offer.skill_id = GameDatabase::skills_for_school("fire").front();
    return offer;
  }
  // The offer is configured before the card enters the tree, and the frame at the end lets it lay
  // itself out. The root owns the card, so the reference holds until the card is freed.
  MysteryCard& card(const ShopOffer& offer, const std::string& reason = "", bool reveal = false) {
    auto made = std::make_unique<MysteryCard>();
    made->shop_balance = 10;
    made->slot_number = 1;
    made->configure_offer(offer, 1, 0, reason, reveal);
    MysteryCard* shown = app.root().add_child(std::move(made));
    shown->set_rect(Rect2(Vec2(), Vec2(222, 372)));
    driver.step();
    return *shown;
  }
  static std::string caption(MysteryCard& card) {
    const auto* buy = card.find_child_as<engine::Button>("Buy", true);
    // Takes the accessible name up to its first full stop. Without a full stop find() gives npos
    // and the whole name is returned.
    return buy != nullptr ? buy->accessible_name().substr(0, buy->accessible_name().find('.')) : "";
  }
  static bool buy_enabled(MysteryCard& card) {
    const auto* buy = card.find_child_as<engine::Button>("Buy", true);
    return buy != nullptr && !buy->is_disabled();
  }
  long clicks() const { return std::count(audio->log->begin(), audio->log->end(), "click"); }

  FakeAudioService* audio = nullptr;
};

TEST_F(MysteryCardTest, TheSealedButtonReadsTheSlotsState) {
  struct Case {
    const char* reason;
    const char* caption;
    bool enabled;
  };
  const Case cases[] = {
      {"", "Купить", true},
      {"НЕ ХВАТАЕТ ЗОЛОТА", "Мало монет", false},
      {"НЕТ ВАРИАНТОВ", "Нет Вариантов", false},
  };
  for (const Case& c : cases) {
    MysteryCard& shown = card(sealed_offer(), c.reason);
    EXPECT_TRUE(shown.sealed());
    EXPECT_EQ(caption(shown), c.caption) << c.reason;
    EXPECT_EQ(buy_enabled(shown), c.enabled) << c.reason;
    shown.queue_free();
    driver.step();
  }
}

TEST_F(MysteryCardTest, TheCoverNamesSchoolRarityAndTheSavings) {
  MysteryCard& shown = card(sealed_offer(3));
  EXPECT_EQ(shown.cost, 3);
  EXPECT_EQ(GameSession::coins(shown.cost), "150");
  const auto text = [&shown](std::string_view name) {
    const auto* label = shown.find_child_as<Label>(name, true);
    return label != nullptr ? label->text() : std::string();
  };
  EXPECT_EQ(text("Title"), "Тайная карта");
  EXPECT_EQ(text("School"), GameDatabase::school_name("fire"));
  EXPECT_EQ(text("Savings"), "Скидка 50 монет");
  EXPECT_EQ(text("Promise"), "Навык откроется");
  // rfind() from position 0 can match only at the start, so a result of 0 means the name begins
  // with this text.
  EXPECT_EQ(shown.accessible_name().rfind("Тайная карта. " + GameDatabase::school_name("fire") + ". ", 0), 0u);
  EXPECT_NE(shown.find_child("Seal", true), nullptr);
}

TEST_F(MysteryCardTest, PressingTheSealedFaceFlaresTheRuneWithoutAClick) {
  MysteryCard& shown = card(sealed_offer());
  int details = 0;
  shown.details_requested.connect(shown, [&details] { ++details; });
  audio->log->clear();
  shown.pressed.emit();
  EXPECT_DOUBLE_EQ(shown.pulse(), 1.0);
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(details, 0);
  // The pulse has to be back at zero here, or the press on the locked card below could not show
  // that it starts no new one.
  driver.run_for(0.4);
  EXPECT_DOUBLE_EQ(shown.pulse(), 0.0);

  shown.set_buy_locked(true);
  shown.pressed.emit();
  EXPECT_DOUBLE_EQ(shown.pulse(), 0.0);
}

TEST_F(MysteryCardTest, TheRevealRunsItsCourseThenTheFaceOpensTheDetails) {
  MysteryCard& shown = card(sold_offer(), "ПРОДАНО", true);
  EXPECT_FALSE(shown.sealed());
  ASSERT_TRUE(shown.revealing());
  int details = 0;
  shown.details_requested.connect(shown, [&details] { ++details; });
  // A press during the reveal is ignored; the same press after it opens the details once.
  shown.pressed.emit();
  EXPECT_EQ(details, 0);
  driver.run_for(0.9);
  EXPECT_FALSE(shown.revealing());
  driver.step();
  EXPECT_EQ(shown.find_child("Seal", true), nullptr);
  EXPECT_EQ(shown.find_child("Shards", true), nullptr);
  shown.pressed.emit();
  EXPECT_EQ(details, 1);
}

TEST_F(MysteryCardTest, ReducedEffectsShowABoughtCardOpenAtOnce) {
  audio->reduced = true;
  MysteryCard& shown = card(sold_offer(), "ПРОДАНО", true);
  EXPECT_FALSE(shown.revealing());
  EXPECT_EQ(shown.find_child("Seal", true), nullptr);
  EXPECT_FALSE(shown.is_processing());
}

TEST_F(MysteryCardTest, ASoldOfferOfAnUnknownCardStaysSealedAndCannotBeBought) {
  ShopOffer offer = sealed_offer();
  // A sold offer would normally show its skill, but this id has no catalog entry. The card stays
  // sealed and replaces the reason it was given with its own.
  offer.sold = true;
  offer.skill_id = "no_such_card";
  MysteryCard& shown = card(offer, "ПРОДАНО");
  EXPECT_TRUE(shown.sealed());
  EXPECT_EQ(shown.disabled_reason, "НЕТ ВАРИАНТОВ");
  EXPECT_FALSE(buy_enabled(shown));
}

}  // namespace
}  // namespace velkor
