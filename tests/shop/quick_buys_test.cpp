/*
 * Tests how purchases are queued while an earlier one waits for its answer, and how the shop shows
 * that wait and the countdown. A buy goes out through online_action, and further taps wait in the
 * queue. answer() then mirrors the purchase into the session and hands over a snapshot and a
 * verdict; if both match the buy in flight, the next one is sent, otherwise the queue is dropped.
 * The fixture's session, its list of sent actions and the current snapshot are shared by these
 * steps, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "run/tournament_seat.h"
#include "shop/quick_buys.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

// An online shop in the large-card view with the online screen played by
// the test: it mirrors each answer into the session and hands the shop the
// snapshots and verdicts built here.
class QuickBuysTest : public ShopFixture {
 protected:
  // Plenty of gold keeps money out of the result unless a test sets its own amount. The compact
  // view is switched on because the full layout starts no chain.
  ShopScreen& online() {
    player().gold = 100000;
    ShopScreen& shop = open(true);
    shop._set_compact(true);
    current = snapshot(10, 4);
    // The connection takes every action at once.
    shop.online_action = [this, &shop](const std::string& verb, const Value& value) {
      sent.emplace_back(verb, value);
      if (verb == "buy") left(shop, static_cast<int>(as_int(value, -1)), current);
    };
    return shop;
  }
  ShopOffer offer(int slot) { return offers()[static_cast<std::size_t>(slot)]; }
  std::vector<ShopOffer> offers() { return player().shop_offers; }
  // rev and n are the counters by which an answer is matched. The tests start from 10 and 4 and
  // raise both by one for each answered purchase.
  Value snapshot(int64_t rev, int64_t n) const {
    Value state = make_dict();
    state["id"] = "T1";
    state["turn"] = 3;
    state["phase"] = "shop";
    state["left"] = 20;
    state["paused"] = false;
    state["technical_out"] = false;
    state["player_id"] = game.player_id;
    state["rev"] = rev;
    state["n"] = n;
    state["ready"] = false;
    return state;
  }
  Value verdict(int slot, const std::string& id, int64_t cost, int64_t n) const {
    Value reply = make_dict();
    reply["ok"] = true;
    reply["checking"] = false;
    reply["message"] = "";
    // The receipt joins table, player and n with slashes, for example T1/0/5 when the player id is
    // 0 and n is 5.
    reply["receipt"] = "T1/" + std::to_string(game.player_id) + "/" + std::to_string(n);
    reply["table_id"] = "T1";
    reply["shop_turn"] = 3;
    reply["verb"] = "buy";
    reply["slot"] = slot;
    reply["skill_id"] = id;
    reply["cost"] = cost;
    return reply;
  }
  // The online screen after the connection took a "buy".
  void left(ShopScreen& shop, int slot, const Value& state) {
    shop.purchase_sent(slot, state);
    shop.set_pending(true);
    Value request = make_dict();
    request["verb"] = "buy";
    request["value"] = slot;
    shop.mark_purchase(request);
  }
  // The online screen when the answer to the purchase in `slot` came: the
  // session mirrors it, the lock is released, then the reply is matched.
  void answer(ShopScreen& shop, int slot, const Value& state, const Value& reply, bool mirror = true) {
    // With mirror false the session keeps the offer unsold, whatever the reply says.
    if (mirror) game.buy_offer(slot);
    // Set before the two calls below, because a queued buy can be sent from inside them and
    // online_action then reads current. With the old state the next link of the chain would start
    // from outdated counters.
    current = state;
    shop.update_online(20, false, true, false);
    shop.purchase_reply(state, reply);
  }
  Value current;
  int buys() const {
    int count = 0;
    for (const auto& [verb, value] : sent) count += verb == "buy" ? 1 : 0;
    return count;
  }
};

TEST_F(QuickBuysTest, AChainOfThreeIsSentOneByOneAfterEachMatchingAnswer) {
  ShopScreen& shop = online();
  const std::string a = offer(0).skill_id;
  const int64_t price_a = offer(0).cost;
  shop._on_buy(0);
  ASSERT_EQ(buys(), 1);
  ASSERT_NE(shop._checking_card.get(), nullptr);
  EXPECT_EQ(shop._checking_card->name(), "CheckingCard");

  ASSERT_TRUE(shop.can_queue_buy(1));
  EXPECT_FALSE(shop.can_queue_buy(0)) << "a slot sent in this chain";
  shop._on_buy(1);
  shop._on_buy(2);
  later();
  // A second tap on a queued slot leaves its place and the length of the queue as they were.
  shop._on_buy(1);
  EXPECT_EQ(shop._quick->position(1), 1);
  EXPECT_EQ(shop._quick->position(2), 2);
  EXPECT_EQ(shop._quick->waiting.size(), 2u);
  EXPECT_EQ(buys(), 1);
  const std::string b = offer(1).skill_id;
  const int64_t price_b = offer(1).cost;
  const std::string c = offer(2).skill_id;
  const int64_t price_c = offer(2).cost;

  // rev goes from 10 to 11 and n from 4 to 5, and the receipt ends in 5, so the answer matches the
  // buy in flight. Slot 1 is sent at once, and slot 2 moves up from place 2 to place 1.
  answer(shop, 0, snapshot(11, 5), verdict(0, a, price_a, 5));
  ASSERT_EQ(buys(), 2);
  ASSERT_NE(shop._checking_card.get(), nullptr);
  EXPECT_EQ(shop._checking_card->parent()->name(), "Card1");
  EXPECT_EQ(sent.back().second, Value(1));
  EXPECT_EQ(shop._quick->flight.card.slot, 1);
  EXPECT_EQ(shop._quick->position(2), 1);

  answer(shop, 1, snapshot(12, 6), verdict(1, b, price_b, 6));
  ASSERT_EQ(buys(), 3);
  EXPECT_EQ(sent.back().second, Value(2));

  answer(shop, 2, snapshot(13, 7), verdict(2, c, price_c, 7));
  EXPECT_EQ(buys(), 3);
  EXPECT_TRUE(shop._quick->flight.empty());
  EXPECT_TRUE(shop._quick->used.empty());
  EXPECT_EQ(toast(), "");
}

TEST_F(QuickBuysTest, EveryUnfitAnswerDropsTheQueueWithItsOwnWords) {
  struct Case {
    const char* name;
    std::function<void(Value& state, Value& reply)> change;
    std::string toast;
    bool mirror = true;
  };
  const std::string dropped = "Остальные карты не куплены";
  // The rows start from a matching answer and spoil it. A refusal and a purchase still being
  // checked drop the queue with no toast, while the other rows say that the remaining cards were
  // not bought. Rows ending in false also leave the purchase out of the session.
  const std::vector<Case> cases = {
      {"refusal", [](Value&, Value& r) { r["ok"] = false; }, ""},
      {"checking", [](Value&, Value& r) { r = make_dict(); r["ok"] = false; r["checking"] = true; }, ""},
      {"paused without verdict", [](Value& s, Value& r) { s["paused"] = true; r = Value(); }, dropped, false},
      {"technical out", [](Value& s, Value&) { s["technical_out"] = true; }, dropped},
      {"out of time", [](Value& s, Value&) { s["left"] = 0; }, dropped},
      {"another nonce", [](Value&, Value& r) { r["receipt"] = "T1/0/99"; }, dropped},
      {"wrong receipt text", [](Value&, Value& r) { r["receipt"] = "T1-0-5"; }, dropped},
      {"rev one too far", [](Value& s, Value&) { s["rev"] = 12; }, dropped},
      {"another table", [](Value& s, Value&) { s["id"] = "T2"; }, dropped},
      {"another cost", [](Value&, Value& r) { r["cost"] = get_int(r, "cost", 0) + 1; }, dropped},
      {"another verb", [](Value&, Value& r) { r["verb"] = "sell"; }, dropped},
      {"another slot", [](Value&, Value& r) { r["slot"] = 2; }, dropped},
      {"another skill", [](Value&, Value& r) { r["skill_id"] = "none"; }, dropped},
      {"not mirrored", [](Value&, Value&) {}, dropped, false},
  };
  for (const Case& c : cases) {
    sent.clear();
    ShopScreen& shop = online();
    const std::string a = offer(0).skill_id;
    const int64_t price = offer(0).cost;
    shop._on_buy(0);
    shop._on_buy(1);
    ASSERT_EQ(shop._quick->waiting.size(), 1u) << c.name;
    Value state = snapshot(11, 5);
    Value reply = verdict(0, a, price, 5);
    c.change(state, reply);
    answer(shop, 0, state, reply, c.mirror);
    EXPECT_TRUE(shop._quick->flight.empty()) << c.name;
    EXPECT_TRUE(shop._quick->waiting.empty()) << c.name;
    EXPECT_EQ(buys(), 1) << c.name;
    EXPECT_EQ(toast(), c.toast) << c.name;
    // The shop leaves the tree before the session it was opened on is replaced. The new run gives
    // the next case offers that are not yet sold.
    app.root().detach_child(shop);
    game = GameSession();
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
  }
}

TEST_F(QuickBuysTest, AnAnswerStillPendingWithoutVerdictKeepsWaiting) {
  ShopScreen& shop = online();
  shop._on_buy(0);
  shop._on_buy(1);
  // rev and n are still those from when the buy was sent, and there is no verdict, so this does
  // not count as an answer and the queue stays.
  shop.purchase_reply(snapshot(10, 4), Value());
  EXPECT_EQ(shop._quick->position(1), 1);
  EXPECT_FALSE(shop._quick->flight.empty());
}

TEST_F(QuickBuysTest, TheNextOfferIsTestedAgainWhenItsTurnComes) {
  // Gold for the first card and not the second: refused after the answer.
  ShopScreen& shop = online();
  const std::string a = offer(0).skill_id;
  const int64_t price_a = offer(0).cost;
  // One short of both prices together. The second offer is accepted into the queue while the first
  // is still unpaid; once that is bought, only its own price less one is left and it fails.
  player().gold = price_a + offer(1).cost - 1;
  shop._on_buy(0);
  shop._on_buy(1);
  ASSERT_EQ(shop._quick->position(1), 1);
  const std::string name = GameDatabase::skill(offer(1).skill_id).name;
  answer(shop, 0, snapshot(11, 5), verdict(0, a, price_a, 5));
  EXPECT_EQ(toast(), "Не хватает монет на «" + name + "»");
  EXPECT_EQ(buys(), 1);
  EXPECT_TRUE(shop._quick->flight.empty());
}

TEST_F(QuickBuysTest, AChangedOfferInTheQueuedSlotIsNotBought) {
  ShopScreen& shop = online();
  const std::string a = offer(0).skill_id;
  const int64_t price_a = offer(0).cost;
  shop._on_buy(0);
  shop._on_buy(1);
  // The steps of answer() are written out so that the offer can change between the mirrored
  // purchase and the reply. offers() returns a copy, so the edited list has to be written back.
  game.buy_offer(0);
  auto shown = offers();
  shown[1].cost += 1;
  player().shop_offers = shown;
  shop.update_online(20, false, true, false);
  shop.purchase_reply(snapshot(11, 5), verdict(0, a, price_a, 5));
  EXPECT_EQ(toast(), "Предложение изменилось. Выберите заново");
  EXPECT_EQ(buys(), 1);
}

TEST_F(QuickBuysTest, ReadinessOrTheEndOfTimeDropsTheQueueSilently) {
  for (const bool ready : {true, false}) {
    sent.clear();
    ShopScreen& shop = online();
    shop._on_buy(0);
    shop._on_buy(1);
    ASSERT_EQ(shop._quick->position(1), 1);
    // The last argument is the time left in tenths of a second, so 20 s comes with 200. The first
    // pass ends the chain through readiness, the second through a clock at zero.
    shop.update_online(ready ? 20 : 0, ready, false, true, ready ? 200 : 0);
    EXPECT_TRUE(shop._quick->flight.empty()) << ready;
    EXPECT_EQ(shop._quick->position(1), 0) << ready;
    EXPECT_EQ(toast(), "") << ready;
    app.root().detach_child(shop);
  }
}

TEST_F(QuickBuysTest, NothingIsQueuedInTheFullLayoutNorBehindAMystery) {
  player().gold = 100000;
  ShopScreen& shop = open(true);
  shop._on_buy(0);
  // left() is called by hand, as this shop was not opened through online().
  left(shop, 0, snapshot(10, 4));
  EXPECT_TRUE(shop._quick->flight.empty()) << "the full layout starts no chain";
  EXPECT_FALSE(shop.can_queue_buy(1));

  // A mystery offer starts no flight.
  QuickBuys quick;
  auto shown = offers();
  shown[2] = ShopOffer::hidden(shown[2].school, 2, 100);
  player().shop_offers = shown;
  EXPECT_EQ(QuickBuys::offer(game, 2).id, "?");
  // begin() ignores a hidden offer, whose stamp carries the id ?, and without a buy in flight
  // nothing can be queued behind it. A slot past the end of the list gives an empty stamp.
  quick.begin(game, 2, snapshot(10, 4));
  EXPECT_TRUE(quick.flight.empty());
  EXPECT_FALSE(quick.available(game, 1));
  EXPECT_TRUE(QuickBuys::offer(game, 99).empty());
}

TEST_F(QuickBuysTest, TheCheckingRimFollowsThePendingCardAndAnEmptyRequestRemovesIt) {
  ShopScreen& shop = online();
  shop.set_pending(true);
  Value request = make_dict();
  request["verb"] = "buy";
  request["value"] = 1;
  shop.mark_purchase(request);
  ASSERT_NE(shop._checking_card.get(), nullptr);
  EXPECT_EQ(shop._checking_card->parent()->name(), "Card1");
  EXPECT_NE(driver.find_text("Проверяем покупку…"), nullptr);
  shop.mark_purchase(make_dict());
  EXPECT_EQ(shop._checking_card.get(), nullptr);
  EXPECT_EQ(driver.find("CheckingCard"), nullptr);
}

TEST_F(QuickBuysTest, AStaleOfferCardIsRefusedOffline) {
  ShopScreen& shop = open();
  const OfferStamp shown = QuickBuys::stamp(game, 0);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, QuickBuys::stamp(game, 0));
  auto changed = offers();
  // Slot 0 now holds another card than the one stamped, so the purchase is refused before any gold
  // is spent.
  changed[0] = ShopOffer::card(changed[1].skill_id);
  player().shop_offers = changed;
  const int64_t gold = player().gold;
  shop._on_buy(0, shown);
  EXPECT_EQ(toast(), "Карта изменилась. Выберите заново");
  EXPECT_EQ(player().gold, gold);
}

// ---- the countdown

TEST_F(QuickBuysTest, TheClockReadsSecondsAndTenthsAndTurnsRedAtFive) {
  struct Case {
    int seconds;
    int ticks;
    const char* text;
    bool red;
  };
  ShopScreen& shop = online();
  // Below one second the tenths are shown, so 7 reads 0,7 с; the cases of 10 and 60 tenths read as
  // whole seconds. Negative values read as zero.
  for (const Case& c : {Case{1, 7, "0,7 с", true}, Case{1, 10, "1 с", true}, Case{6, 60, "6 с", false},
                        Case{0, 0, "0 с", true}, Case{-3, -1, "0 с", true}}) {
    shop.update_online(c.seconds, false, false, false, c.ticks);
    EXPECT_EQ(shop._timer->text(), c.text) << c.text;
    EXPECT_EQ(shop._timer->font_color(), c.red ? UiKit::RED : UiKit::BLUE) << c.text;
  }
}

TEST_F(QuickBuysTest, ReadinessRenamesTheFightButtonAndWithdrawsTheGuidesQuote) {
  ShopScreen& shop = online();
  shop._open_guide("detail", offer(0).skill_id, 0);
  shop.update_online(20, true, false, false, 200);
  EXPECT_EQ(shop._fight_button->text(), "Снять готовность");
  EXPECT_EQ(guide->clocks.back(), "20 с");
  // The flag follows readiness: it is true while the player is ready and false once that is
  // withdrawn.
  EXPECT_EQ(guide->quotes.back(), true);
  EXPECT_NE(guide->shown, nullptr) << "readiness closes no sheet";
  shop.update_online(20, false, false, false, 200);
  EXPECT_EQ(guide->quotes.back(), false);
  EXPECT_EQ(shop._fight_button->text(), game.current_opponent_id >= 0 ? "Готов" : "Пропуск   ·   Готов");
}

TEST_F(QuickBuysTest, ASnapshotThatEndsTheRelicDraftClosesItsOverlay) {
  game.pending_relics = {"oracle_eye"};
  ShopScreen& shop = online();
  driver.step();
  ASSERT_NE(shop._draft.get(), nullptr);
  game.pending_relics.clear();
  shop.update_online(20, false, false, false, 200);
  EXPECT_NE(shop._draft.get(), nullptr) << "a clock packet leaves it";
  // The third argument tells a snapshot from a clock packet. The session has no pending relics in
  // either call, but the overlay closes with the snapshot.
  shop.update_online(20, false, true, false, 200);
  EXPECT_EQ(shop._draft.get(), nullptr);
}

TEST_F(QuickBuysTest, OnlyOnlineSheetsShowTheClock) {
  ShopScreen& offline_shop = open();
  offline_shop._sheet("Шансы в магазине", 1562);
  EXPECT_EQ(offline_shop._popup->find_child("TavernClock"), nullptr);
  auto* close = dynamic_cast<engine::Button*>(offline_shop._popup->find_child("CloseTavern"));
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->has_focus());
  app.root().detach_child(offline_shop);

  ShopScreen& shop = online();
  // The clock is set before the sheet opens, so the sheet must start from the last known time and
  // then follow later packets.
  shop.update_online(12, false, false, false, 120);
  shop._sheet("Меню", 1023);
  auto* clock = dynamic_cast<engine::Label*>(shop._popup->find_child("TavernClock"));
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->text(), "12 с");
  shop.update_online(11, false, false, false, 110);
  EXPECT_EQ(clock->text(), "11 с");
  // A wheel notch on the shade frees the sheet.
  driver.wheel(1);
  driver.step();
  EXPECT_EQ(shop._popup.get(), nullptr);

  // This sheet shows no clock even in an online shop.
  shop._sheet("Первый ход", 1450);
  EXPECT_EQ(shop._popup->find_child("TavernClock"), nullptr);
}

}  // namespace
}  // namespace velkor
