/*
 * Calls the shop screen's command handlers directly and checks what each leaves behind: the
 * player's seat, the toast, the sounds, the emitted signals and, online, the recorded verbs. An
 * offline screen applies a command to the session at once, while one opened with open(true) hands
 * it to a callback that fills `sent`. The guide's log outlives a screen, so its question count
 * adds up over a test that opens two. Before a second screen, queue_free() and a driver step let
 * the first one go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/testing/signal_spy.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

class ShopCommandsTest : public ShopFixture {
 protected:
  std::string active_card_of_school(const std::string& school) {
    return GameDatabase::skills_for_school(school).front();
  }
};

TEST_F(ShopCommandsTest, ABuyPaysShowsItsAnswerAndFlashesTheOwnedRow) {
  ShopScreen& shop = open();
  SignalSpy changed(shop.shop_changed);
  const int64_t gold = player().gold;
  const std::string bought = player().shop_offers[0].skill_id;
  shop._on_buy(0);
  ASSERT_EQ(player().build.size(), 1u);
  EXPECT_EQ(player().build[0].id, bought);
  EXPECT_LT(player().gold, gold);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(round_card->cards, std::vector<std::string>{bought});
  EXPECT_EQ(toast_color(), UiKit::GOLD_2);
  EXPECT_NE(toast().find(GameDatabase::skill(bought).name), std::string::npos) << toast();
  EXPECT_FLOAT_EQ(shop._build_row->modulate().r, 1.35f);
  driver.run_for(0.5);
  EXPECT_FLOAT_EQ(shop._build_row->modulate().r, 1.0f);
}

TEST_F(ShopCommandsTest, TwoClicksWithinTheDebounceBuyOnceAndLaterClicksBuyAgain) {
  ShopScreen& shop = open();
  player().gold = 40;
  shop._on_buy(0);
  // 0.2 s falls inside the debounce, so the second click is swallowed. later() adds 0.35 s, and
  // the third click on the same slot goes through 0.55 s after the first.
  driver.run_for(0.2);
  shop._on_buy(0);
  EXPECT_EQ(player().build.size(), 1u);
  later();
  shop._on_buy(0);
  EXPECT_EQ(player().build.size(), 2u);

  // Online the same double click sends one purchase.
  screen->queue_free();
  driver.step();
  ShopScreen& online = open(true);
  online._on_buy(1);
  driver.run_for(0.2);
  online._on_buy(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, "buy");
  EXPECT_EQ(sent[0].second, Value(1));
}

TEST_F(ShopCommandsTest, AnUnaffordableOfferIsRefusedAtEveryClick) {
  ShopScreen& shop = open();
  player().gold = 0;
  for (int click = 0; click < 3; ++click) {
    clear_log();
    // Without this other text, the refusal left by the previous click would satisfy the check even
    // if the new click showed nothing.
    shop._show_toast("другое");
    shop._on_buy(0);
    EXPECT_EQ(toast(), "Недостаточно золота.") << click;
    EXPECT_EQ(toast_color(), UiKit::RED);
    EXPECT_EQ(sounds(), std::vector<std::string>{"deny -7 1"});
    // The clicks come 0.05 s apart, well within the time that blocks a second purchase, so a
    // refusal must neither start the debounce nor be swallowed by it.
    driver.run_for(0.05);
  }
  EXPECT_TRUE(player().build.empty());
}

TEST_F(ShopCommandsTest, TheSealedMysteryPurchaseTellsNothingItself) {
  ShopScreen& shop = open();
  player().gold = 20;
  std::vector<ShopOffer> offers = player().shop_offers;
  offers[2] = ShopOffer::hidden(game.active_schools.front(), 1, 1);
  player().shop_offers = offers;
  shop._refresh_all();
  shop._sealed_slot = 2;
  SignalSpy changed(shop.shop_changed);
  shop._on_buy(2);
  ASSERT_EQ(player().build.size(), 1u);
  EXPECT_EQ(changed.count(), 1);
  // An ordinary purchase shows a toast and flashes the row at 1.35. Here the card arrives and the
  // signal fires, yet both stay quiet.
  EXPECT_EQ(toast(), "");
  EXPECT_FLOAT_EQ(shop._build_row->modulate().r, 1.0f);
}

TEST_F(ShopCommandsTest, EveryEntryObeysTheLocks) {
  struct Case {
    std::string entry;
    bool pending;
    bool ready;
    std::vector<std::string> verbs;
    std::string toast;
  };
  // The locks differ by command. Readiness stops buy, freeze and level with the same toast, but
  // the fight command still sends "ready" under it. A pending reply stops refresh, fight and order
  // with a toast, while a buy is dropped without one.
  const Case cases[] = {
      {"buy", false, false, {"buy"}, ""},
      {"buy", true, false, {}, ""},  // the queue did not take it: silent
      {"buy", false, true, {}, "Сначала снимите готовность"},
      {"refresh", false, false, {"reroll"}, ""},
      {"refresh", true, false, {}, "Ждём ответ сервера"},
      {"freeze", false, true, {}, "Сначала снимите готовность"},
      {"level", false, false, {"level"}, ""},
      {"level", false, true, {}, "Сначала снимите готовность"},
      {"fight", false, true, {"ready"}, ""},
      {"fight", true, true, {}, "Ждём ответ сервера"},
      {"order", false, false, {"order"}, ""},
      {"order", true, false, {}, "Ждём ответ сервера"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + (c.pending ? " pending" : "") + (c.ready ? " ready" : ""));
    if (screen != nullptr) screen->queue_free();
    driver.step();
    // `sent` belongs to the fixture, not to the screen, so the verbs of the previous row would
    // carry over.
    sent.clear();
    ShopScreen& shop = open(true);
    shop._pending_server = c.pending;
    shop._ready_lock = c.ready;
    // With an empty build _on_fight() may ask a question first; one owned card lets the fight rows
    // reach the verb.
    BuildEntry owned;
    owned.id = active_card_of_school(game.active_schools.front());
    player().build.push_back(owned);
    if (c.entry == "buy") shop._on_buy(0);
    if (c.entry == "refresh") shop._on_refresh();
    if (c.entry == "freeze") shop._on_freeze();
    if (c.entry == "level") shop._on_level_up();
    if (c.entry == "fight") shop._on_fight();
    if (c.entry == "order") shop._action("order", "");
    std::vector<std::string> verbs;
    for (const auto& [verb, value] : sent) verbs.push_back(verb);
    EXPECT_EQ(verbs, c.verbs);
    EXPECT_EQ(toast(), c.toast);
    player().build.clear();
  }
}

TEST_F(ShopCommandsTest, RefreshAndLevelAnswerWithTheirSounds) {
  ShopScreen& shop = open();
  SignalSpy changed(shop.shop_changed);
  player().gold = 0;
  player().free_refreshes = 0;
  player().free_reroll_used = true;
  shop._refresh_all();
  // The session decides whether a refresh is still free after the fields above are used up, and
  // the expected sound follows its answer: "refresh" at price 0, otherwise "deny".
  const bool free_left = GameSession::refresh_price(player()) == 0;
  shop._on_refresh();
  EXPECT_EQ(sounds(), std::vector<std::string>{free_left ? "refresh -8 1" : "deny -8 1"});
  clear_log();
  shop._on_level_up();
  EXPECT_EQ(toast(), "Недостаточно золота для повышения уровня.");
  EXPECT_EQ(sounds(), std::vector<std::string>{"deny -4 1"});
  EXPECT_EQ(player().level, 1);
  player().gold = 30;
  shop._on_level_up();
  EXPECT_EQ(player().level, 2);
  EXPECT_EQ(toast_color(), UiKit::GOLD_2);
  // A refused command emits nothing. The level-up paid from 30 gold gives 1, and a free refresh,
  // if there was one, makes it 2.
  EXPECT_EQ(changed.count(), free_left ? 2 : 1);
}

TEST_F(ShopCommandsTest, FreezingAnOrderAsksFirstAndUnfreezingNever) {
  ShopScreen& shop = open();
  SignalSpy changed(shop.shop_changed);
  const std::string ordered = active_card_of_school(game.active_schools.front());
  player().order = ordered;
  shop._on_freeze();
  ASSERT_EQ(guide->questions.size(), 1u);
  EXPECT_EQ(guide->questions[0], "Заморозка отменит ваш заказ. Сохранить витрину? | Заморозить");
  EXPECT_FALSE(shop._shop_open() && shop._simple != nullptr);  // the question is an open overlay
  FakeGuide::decline(*guide);
  EXPECT_EQ(player().order.value_or(""), ordered);
  EXPECT_FALSE(player().frozen);
  EXPECT_EQ(changed.count(), 0);

  // Declining does not silence the question: the second freeze asks again, and accepting it both
  // freezes the row and drops the order.
  shop._on_freeze();
  FakeGuide::accept(*guide);
  EXPECT_TRUE(player().frozen);
  EXPECT_EQ(player().order.value_or(""), "");
  EXPECT_EQ(toast(), "Витрина заморожена до следующего раунда");
  EXPECT_EQ(sounds(), std::vector<std::string>{"cast -11 1.15"});
  EXPECT_EQ(shop._freeze_button->text(), "Разморозить");

  shop._on_freeze();
  EXPECT_EQ(guide->questions.size(), 2u);
  EXPECT_FALSE(player().frozen);
  EXPECT_EQ(toast(), "Заморозка снята");
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(ShopCommandsTest, AnEmptyBuildAsksOnceBeforeTheFight) {
  ShopScreen& shop = open();
  // A real rival is needed here, since with a bye (opponent -1) the fight starts without a
  // question.
  ASSERT_GE(game.current_opponent_id, 0);
  SignalSpy fight(shop.fight_requested);
  shop._on_fight();
  ASSERT_EQ(guide->questions.size(), 1u);
  EXPECT_EQ(guide->questions[0], "Начать без навыков? | Готов");
  FakeGuide::decline(*guide);
  EXPECT_EQ(fight.count(), 0);
  // Unlike the freeze question, this one is used up by declining: the second press starts the
  // fight and the question count stays at 1.
  shop._on_fight();
  EXPECT_EQ(guide->questions.size(), 1u);
  EXPECT_EQ(fight.count(), 1);
  EXPECT_TRUE(shop._fight_button->is_disabled());
  EXPECT_EQ(sounds(), std::vector<std::string>{"start -4 1"});
}

TEST_F(ShopCommandsTest, AcceptingTheQuestionFightsAndAByeNeverAsks) {
  ShopScreen& shop = open();
  SignalSpy fight(shop.fight_requested);
  shop._on_fight();
  FakeGuide::accept(*guide);
  EXPECT_EQ(fight.count(), 1);

  screen->queue_free();
  driver.step();
  game.current_opponent_id = -1;
  ShopScreen& bye = open();
  SignalSpy bye_fight(bye.fight_requested);
  EXPECT_TRUE(bye._fight_button->is_disabled());
  EXPECT_NE(driver.find_text("Пропуск раунда без потери жизней"), nullptr);
  // The handler is called past the disabled button and still emits the signal. The build is empty
  // here too, yet the count stays at the one question from the first screen.
  bye._on_fight();
  EXPECT_EQ(guide->questions.size(), 1u);
  EXPECT_EQ(bye_fight.count(), 1);
}

TEST_F(ShopCommandsTest, APendingRelicDraftOpensAfterAssemblyAndHoldsTheFight) {
  game.pending_relics = {"clover", "sun_dial", "hourglass"};
  // Built by hand because open() steps the driver before it returns, which would hide the moment
  // when the draft is not yet open. `screen` must still be set, since toast() reads it.
  auto made = std::make_unique<ShopScreen>();
  made->setup(game);
  ShopScreen* shop = app.root().add_child(std::move(made));
  screen = shop;
  EXPECT_EQ(draft->opened, 0);  // drawn once before the overlay covers it
  driver.step();
  EXPECT_EQ(draft->opened, 1);
  EXPECT_EQ(draft->syncs, std::vector<std::string>{"open|"});
  ASSERT_NE(shop->_draft.get(), nullptr);
  EXPECT_EQ(shop->_draft->z_index(), 130);
  EXPECT_TRUE(shop->_fight_button->is_disabled());

  SignalSpy fight(shop->fight_requested);
  shop->_on_fight();
  EXPECT_EQ(toast(), "Сначала выберите реликвию");
  EXPECT_EQ(sounds(), std::vector<std::string>{"deny -6 1"});
  EXPECT_EQ(fight.count(), 0);

  SignalSpy changed(shop->shop_changed);
  // The draft is a fake, so its signals are emitted by hand. Each must be passed on as one
  // shop_changed, giving 1 and then 2.
  shop->_draft->relic_chosen.emit("clover");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(toast(), "Реликвия добавлена в вашу сборку");
  shop->_draft->relics_refreshed.emit();
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(ShopCommandsTest, TheBuildOverlayOpensOnAKnownSeatAboveTheShop) {
  ShopScreen& shop = open();
  shop._open_inspect(3);
  shop._open_inspect(99);
  EXPECT_EQ(overlay->seats, std::vector<int64_t>{3});
  EXPECT_TRUE(overlay->allowed);
  // The overlay is the last child added. Its 120 lies below the relic draft's 130 and the rules
  // sheet's 140.
  EXPECT_EQ(engine::CanvasItem::cast(shop.child(shop.child_count() - 1))->z_index(), 120);
}

TEST_F(ShopCommandsTest, TheRunnerRunsKnownOpsOnlyAndBuysOnlyByAWholeNumber) {
  ShopScreen& shop = open();
  SignalSpy changed(shop.shop_changed);
  player().gold = 30;
  shop._action("dance", "1");
  // A value that is not a whole number must not fall back to some slot: text, a fraction and an
  // empty string are dropped as quietly as the unknown verb.
  shop._action("buy", "abc");
  shop._action("buy", "1.5");
  shop._action("buy", "");
  EXPECT_TRUE(player().build.empty());
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(sounds().empty());

  // No time passes between the dropped calls and this one, so they must not have started the
  // debounce.
  shop._action("buy", "1");
  EXPECT_EQ(player().build.size(), 1u);
  EXPECT_EQ(changed.count(), 1);

  clear_log();
  // An empty value takes the order back. None was placed in this test, yet the answer is complete:
  // toast, sound and a second signal.
  shop._action("order", "");
  EXPECT_EQ(toast(), "Заказ снят");
  EXPECT_EQ(sounds(), std::vector<std::string>{"purchase -6 1"});
  EXPECT_EQ(changed.count(), 2);

  clear_log();
  shop._action("first_move", "");
  EXPECT_TRUE(sounds().empty());
  shop._action("recipe", "no_such_combo");
  EXPECT_EQ(toast_color(), UiKit::RED);
  // The refused switch never takes effect: the redraw drops it without a cue.
  EXPECT_EQ(shop._switch_target, "");
}

TEST_F(ShopCommandsTest, SchoolTooltipAndEmptySlotReadTheCatalog) {
  ShopScreen& shop = open();
  const std::string tip = ShopScreen::_school_tooltip("fire");
  const SchoolRecord& fire = GameDatabase::school("fire");
  EXPECT_EQ(tip.substr(0, tip.find('\n')), GameDatabase::school_name("fire") + " · " + fire.tagline);
  EXPECT_NE(tip.find("\n6 · " + fire.tier(6).title + " — " + fire.tier(6).desc), std::string::npos);
  const auto slot = shop._empty_shop_slot("ПРОДАНО");
  bool found = false;
  slot->visit([&](engine::Node& node) {
    found = found || node.displayed_text() == "ПРОДАНО";
    return true;
  });
  EXPECT_TRUE(found);
}

TEST_F(ShopCommandsTest, TheRulesSheetHasTheModesSections) {
  ShopScreen& shop = open();
  shop._show_rules();
  engine::Node* rules = driver.find("ShopRules");
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(engine::CanvasItem::cast(rules)->z_index(), 140);
  // The captions double as node names after the prefix "Rules_", so renaming a section on the
  // sheet breaks this lookup.
  for (const char* caption : {"ПОКУПКА", "ЭКОНОМИКА", "ЗВЁЗДЫ", "СОЧЕТАНИЯ", "ЖИЗНИ В МАТЧЕ", "РИТУАЛЬНАЯ МАНА"}) {
    EXPECT_NE(rules->find_child(std::string("Rules_") + caption), nullptr) << caption;
  }
  // The sheet names the damage for the argument 1 less 2. If damage_for_loss gave 5, the text
  // would have to read "отнимает 3 и ещё".
  const int64_t loss = GameSession::damage_for_loss(game.round, 1) - 2;
  EXPECT_NE(driver.find_text("отнимает " + std::to_string(loss) + " и ещё", engine::testing::UiDriver::TextMatch::contains),
            nullptr);
  EXPECT_EQ(rules->find_child("Rules_КОМАНДНЫЙ БОЙ"), nullptr);
  driver.step();
  ASSERT_EQ(driver.click(*driver.find_as<engine::Button>("CloseRules")), "");
  driver.step();
  EXPECT_EQ(driver.find("ShopRules"), nullptr);

  screen->queue_free();
  driver.step();
  // The presence of the "team" key switches the mode, so 0 is a real team and not "none". It is
  // set before the new screen opens.
  player().extra["team"] = 0;
  ShopScreen& team = open();
  team._show_rules();
  rules = driver.find("ShopRules");
  EXPECT_NE(rules->find_child("Rules_КОМАНДНЫЙ БОЙ"), nullptr);
  EXPECT_NE(rules->find_child("Rules_СОВМЕСТНЫЙ УДАР"), nullptr);
  EXPECT_EQ(rules->find_child("Rules_ЖИЗНИ В МАТЧЕ"), nullptr);
  EXPECT_NE(driver.find_text("Огонь + Молния", engine::testing::UiDriver::TextMatch::contains), nullptr);
}

}  // namespace
}  // namespace velkor
