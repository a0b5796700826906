// One table command at a time, settled against the server's receipts.

#include <string>

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "net/protocol.h"

namespace velkor {
namespace {

using test::clock_of;
using test::ClientFixture;
using test::snapshot;

// The tests follow one path: act() sends a command, deliver() hands the client a server packet,
// and the checks read what the client kept, showed or sent. A snapshot's request number decides
// the outcome. Number 4 against a command numbered 5 means the server has not handled it; number 5
// means it has, and a receipt must then name it.
class ClientReconcile : public ClientFixture {
 protected:
  // Signed in on table "t7" as seat 2, turn 3, revision 5, request number 4.
  void SetUp() override {
    ClientFixture::SetUp();
    sign_in(snapshot(4));
  }

  // Sends a command and waits until the server has it.
  Value act(std::string_view verb, const Value& value = 0) {
    // Counting before the send makes the wait end on this command and not on an earlier one, since
    // several tests send more than one.
    const int before = scripted.count("action");
    EXPECT_TRUE(client->action(verb, value));
    EXPECT_TRUE(until([&] { return scripted.count("action") == before + 1; }));
    return scripted.of_type("action").back();
  }

  // The proof is the string the client compares with its pending command: table, seat and request
  // number, so "t7/2/5" is request 5 of seat 2 on table t7.
  static Value receipt(bool ok, std::string proof, std::string message = "") {
    return Value{{"ok", ok}, {"message", message}, {"receipt", proof}, {"gold", 7}};
  }

  int actions() const { return scripted.count("action"); }
};

TEST_F(ClientReconcile, ActionSendsOneRequestWithItsNonceAndDeal) {
  const Value buy = act("buy", 1);
  // The snapshot stood at request number 4, so the first command takes 5, while turn 3 and
  // revision 5 are repeated from the snapshot unchanged.
  EXPECT_EQ(buy, (Value{{"type", "action"}, {"verb", "buy"}, {"value", 1}, {"id", "t7"}, {"turn", 3}, {"rev", 5},
                        {"n", 5}, {"deal", 12}}));
  EXPECT_TRUE(client->inflight);
  EXPECT_TRUE(client->waiting_for_purchase());
  EXPECT_EQ(client->pending_card(), (Value{{"verb", "buy"}, {"value", 1}}));
  EXPECT_FALSE(client->action("reroll")) << "one command at a time";

  // Request number 5 together with a receipt naming 5 settles the buy. That frees the client for
  // another command, which is why the reroll below is accepted and numbered 6.
  Value bought = snapshot(5);
  bought["answer"] = receipt(true, "t7/2/5");
  deliver(bought);
  EXPECT_FALSE(client->inflight);
  EXPECT_FALSE(client->waiting_for_purchase());
  const Value reroll = act("reroll");
  EXPECT_FALSE(reroll.contains("deal")) << "only buy and sell carry the deal";
  EXPECT_EQ(reroll["n"], 6);
  // A reroll is in flight here, yet no card is pending: the pending card describes purchases and
  // sales, not other verbs.
  EXPECT_EQ(client->pending_card(), make_dict());
}

TEST_F(ClientReconcile, ActionIsRefusedWithoutAMatchOrWhenOut) {
  // The two refusals have separate causes. Here a match state exists but the player is out; the
  // lobby packet further down empties the match state itself. The final count shows that neither
  // attempt reached the server.
  Value out = snapshot(4);
  out["technical_out"] = true;
  deliver(out);
  EXPECT_FALSE(client->action("buy", 1));
  deliver(Value{{"type", "lobby"}});
  EXPECT_TRUE(client->match_state.empty());
  EXPECT_FALSE(client->action("buy", 1));
  EXPECT_EQ(actions(), 0);
}

// Says which of the two receipt fields in the reply carries the proof of the command just sent.
struct SameNonceCase {
  const char* name;
  bool answer_matches;
  bool last_receipt_matches;
};

TEST_F(ClientReconcile, SameNonceSettlesFromTheAnswerOrTheLastReceipt) {
  const SameNonceCase cases[] = {{"answer", true, false}, {"last_receipt", false, true}};
  // Mirrors the client's request counter, which runs on across the cases: the first buy is number
  // 5, the second number 6.
  int64_t n = 4;
  for (const SameNonceCase& c : cases) {
    SCOPED_TRACE(c.name);
    act("buy", 1);
    ++n;
    const std::string proof = std::string("t7/2/").append(std::to_string(n));
    Value reply = snapshot(n);
    // "t7/2/1" belongs to an older request, so in the second case the answer must be passed over
    // and the matching last_receipt used instead.
    reply["answer"] = receipt(true, c.answer_matches ? proof : "t7/2/1");
    if (c.last_receipt_matches) reply["last_receipt"] = receipt(true, proof);
    // Packets from sign-in and from the previous case would otherwise be counted in the size check
    // below.
    received.clear();
    deliver(reply);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["answer"]["receipt"], proof) << "the owner sees the settled record";
    Value expected = receipt(true, proof);
    // The verdict is the server's receipt plus the command's own data, so the owner can tell which
    // card on which turn it concerns. The slot is the value given to buy.
    expected["table_id"] = "t7";
    expected["shop_turn"] = 3;
    expected["verb"] = "buy";
    expected["slot"] = 1;
    EXPECT_EQ(client->take_card_reply(), expected);
    EXPECT_EQ(client->take_card_reply(), make_dict()) << "taken once";
    EXPECT_FALSE(client->waiting_for_purchase());
    EXPECT_FALSE(client->inflight);
  }
}

TEST_F(ClientReconcile, MissingReceiptIsCheckedWithSyncsEveryTwoSeconds) {
  act("buy", 1);
  // The server counts request 5 as handled, but the receipt names request 4. The outcome of the
  // buy is therefore unknown: resending could not be right, and neither success nor refusal can be
  // shown yet.
  Value unsettled = snapshot(5);
  unsettled["answer"] = receipt(true, "t7/2/4");
  const std::size_t mark = scripted.received.size();
  deliver(unsettled);
  EXPECT_FALSE(received.back().contains("answer")) << "a foreign answer is not shown";
  EXPECT_EQ(client->take_card_reply(), (Value{{"ok", false}, {"message", "Проверяем покупку…"}, {"checking", true},
                                              {"table_id", "t7"}, {"shop_turn", 3}, {"verb", "buy"}, {"slot", 1}}));
  // The checking verdict is provisional, so taking it does not end the command; new commands stay
  // blocked until a matching receipt arrives.
  EXPECT_TRUE(client->inflight);
  EXPECT_TRUE(client->waiting_for_purchase());
  deliver(unsettled);
  EXPECT_EQ(client->take_card_reply(), make_dict()) << "one checking verdict, not one per snapshot";

  const auto syncs = [&] { return scripted.count("sync"); };
  deliver(clock_of(unsettled));
  EXPECT_EQ(syncs(), 0) << "the 2 s have not passed";
  // Time reaches the client through poll(), but the sync goes out when the next clock packet is
  // delivered. Both steps are needed: time alone or a packet alone sends nothing.
  client->poll(2.1);
  deliver(clock_of(unsettled));
  EXPECT_TRUE(until([&] { return syncs() == 1; }));
  deliver(clock_of(unsettled));
  client->poll(1.0);
  deliver(clock_of(unsettled));
  EXPECT_EQ(syncs(), 1);
  // 1.0 and 1.1 s add up to 2.1 s since the first sync, so the second one is due. The paused clock
  // holds it back without cancelling it, and the next running clock releases it.
  client->poll(1.1);
  deliver(clock_of(unsettled, true));
  EXPECT_EQ(syncs(), 1) << "no sync while the match is paused";
  deliver(clock_of(unsettled));
  EXPECT_TRUE(until([&] { return syncs() == 2; }));
  EXPECT_EQ(scripted.count("action"), 1) << "never resent while the purchase is verified";
  for (const std::string& type : types_sent_since(mark)) EXPECT_NE(type, "action");

  // The last receipt finally names request 5. A refusal settles the command just as a success
  // does, and the final verdict no longer carries the checking flag.
  Value settled = snapshot(5);
  settled["last_receipt"] = receipt(false, "t7/2/5", "Нет золота");
  deliver(settled);
  const Value reply = client->take_card_reply();
  EXPECT_EQ(reply["message"], "Нет золота");
  EXPECT_EQ(reply["ok"], false);
  EXPECT_FALSE(reply.contains("checking"));
  EXPECT_FALSE(client->waiting_for_purchase());
}

TEST_F(ClientReconcile, RefusalAfterTheTurnAdvancedReadsAsTimeUp) {
  act("buy", 0);
  // The second argument is the turn: the server handled request 5 but has moved from turn 3 to
  // turn 4. That move makes the client replace the server's refusal text with its own, while the
  // verdict keeps the turn of the command, 3.
  Value later = snapshot(5, 4);
  later["answer"] = receipt(false, "t7/2/5", "Этап или витрина изменились");
  deliver(later);
  const Value reply = client->take_card_reply();
  EXPECT_EQ(reply["message"], "Не куплено  ·  Время истекло");
  // Slot 0 is a real slot and must be reported, not treated as a missing value.
  EXPECT_EQ(reply["slot"], 0);
  EXPECT_EQ(reply["shop_turn"], 3);
}

TEST_F(ClientReconcile, OlderSnapshotResendsOrDropsTheCommand) {
  // A sale names the card and its place in one string; the part after the colon becomes slot 2 in
  // the verdict below.
  const Value sent = act("sell", "card12:2");
  deliver(snapshot(4));  // the command was not seen yet: same turn and revision
  ASSERT_TRUE(until([&] { return actions() == 2; }));
  // The whole packet is compared, so turn and revision must be repeated as well as the number.
  EXPECT_EQ(scripted.of_type("action")[1], sent) << "the same nonce goes again";
  EXPECT_TRUE(client->inflight);
  EXPECT_EQ(client->take_card_reply(), make_dict());

  Value paused = snapshot(4);
  paused["paused"] = true;
  deliver(paused);
  EXPECT_FALSE(client->inflight);
  EXPECT_TRUE(client->waiting_for_purchase()) << "kept, not resent while paused";

  // Still request number 4 and turn 3, but revision 6 instead of 5. The command was made for an
  // offer that no longer stands, so it is dropped with a verdict instead of being sent again.
  deliver(snapshot(4, 3, 6));
  EXPECT_EQ(client->take_card_reply(),
            (Value{{"ok", false}, {"message", "Витрина изменилась"}, {"table_id", "t7"}, {"shop_turn", 3},
                   {"verb", "sell"}, {"slot", 2}}));
  EXPECT_FALSE(client->waiting_for_purchase());

  act("buy", 3);
  // This buy was made at revision 6, so only the turn differs now, 4 against 3, and the message
  // speaks of time instead of a changed offer.
  deliver(snapshot(4, 4, 6));
  EXPECT_EQ(client->take_card_reply()["message"], "Время покупки истекло");
  EXPECT_FALSE(client->waiting_for_purchase());
  // Gives a wrong resend time to arrive before counting. The three actions are the sale, its
  // resend and the buy.
  settle(20);
  EXPECT_EQ(actions(), 3) << "a dropped command is not resent";
}

TEST_F(ClientReconcile, ResentCommandShowsItsStoredAnswer) {
  act("reroll");
  Value seen = snapshot(5);
  seen["last_receipt"] = receipt(true, "t7/2/5");
  deliver(seen);
  // The reply held no answer of its own; the client fills that field from the matching last
  // receipt, so the owner reads the result in one place.
  EXPECT_EQ(received.back()["answer"], receipt(true, "t7/2/5"));
  EXPECT_EQ(client->take_card_reply(), make_dict()) << "no card verdict for a non-purchase";
  EXPECT_FALSE(client->inflight);
}

TEST_F(ClientReconcile, TechnicalOutEndsTheCommand) {
  act("buy", 2);
  // Request number 4 on the same turn and revision would normally cause a resend. Being out takes
  // precedence, hence the single action at the end.
  Value out = snapshot(4);
  out["technical_out"] = true;
  deliver(out);
  const Value reply = client->take_card_reply();
  EXPECT_EQ(reply, (Value{{"ok", false}, {"message", "Время на возврат истекло"}, {"table_id", "t7"}, {"shop_turn", 3},
                          {"verb", "buy"}}));
  EXPECT_FALSE(client->waiting_for_purchase());
  EXPECT_EQ(actions(), 1);
}

TEST_F(ClientReconcile, AnotherSeatsSnapshotDropsTheCommandSilently) {
  act("buy", 1);
  // The fourth argument is the seat. The request number matches the pending one, but seat 6 is not
  // seat 2, so the receipt must not be credited to this player's buy.
  Value other = snapshot(5, 3, 5, 6);
  other["answer"] = receipt(true, "t7/6/5");
  deliver(other);
  EXPECT_FALSE(client->waiting_for_purchase());
  EXPECT_FALSE(received.back().contains("answer"));
  EXPECT_EQ(client->take_card_reply(), make_dict());
}

TEST_F(ClientReconcile, LostLinkKeepsACommandButNotASwap) {
  act("buy", 1);
  scripted.close_all(Protocol::CLOSE_RESTART);
  ASSERT_TRUE(until([&] { return !lost.empty(); }));
  EXPECT_TRUE(client->waiting_for_purchase()) << "kept for the reconciliation after reconnecting";
  EXPECT_FALSE(client->inflight);
  // A lost link opens a 60-second window for coming back; a deliberate close(), tested below,
  // leaves 0.
  EXPECT_EQ(client->retry_seconds_left(), 60);

  // Set before reconnecting, so the snapshot follows the welcome at once. Its number 4 is below
  // the pending 5, which triggers the resend.
  scripted.after_welcome = {snapshot(4)};
  ASSERT_EQ(client->reconnect_saved("Тест"), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return actions() == 2; })) << "the resume snapshot resends the same nonce";
  EXPECT_EQ(scripted.of_type("action")[1]["n"], 5);
  EXPECT_EQ(scripted.of_type("hello").back()["resume"], std::string(64, 'e'));

  Value bought = snapshot(5);
  bought["answer"] = receipt(true, "t7/2/5");
  deliver(bought);
  act("swap", "0:1");
  scripted.close_all(Protocol::CLOSE_RESTART);
  ASSERT_TRUE(until([&] { return lost.size() == 2; }));
  EXPECT_FALSE(client->waiting_for_purchase());
  EXPECT_TRUE(client->pending_card().empty());
  // The swap was request 6, so this snapshot at 5 would bring a resend if the swap had survived
  // the lost link.
  scripted.after_welcome = {snapshot(5)};
  ASSERT_EQ(client->reconnect_saved("Тест"), Client::StartResult::ok);
  // The third hello counts the sign-in and both reconnects.
  ASSERT_TRUE(until([&] { return scripted.count("hello") == 3 && !received.empty() &&
                                 received.back()["type"] == "match"; }));
  settle(20);
  EXPECT_EQ(actions(), 3) << "the swap was dropped with the link";
}

TEST_F(ClientReconcile, CloseDropsThePendingCommandAndKeepsTheCopies) {
  act("buy", 1);
  client->close();
  EXPECT_FALSE(client->waiting_for_purchase());
  // The last match state stays readable after closing, so it says nothing about whether a link
  // exists.
  EXPECT_FALSE(client->match_state.empty());
  EXPECT_FALSE(client->socket);
  EXPECT_EQ(client->retry_seconds_left(), 0);
}

}  // namespace
}  // namespace velkor
