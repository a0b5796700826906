/*
 * Sends commands to a table through `act` and checks both the reply and what the seat's dictionary
 * holds afterwards. Requests come from the rig, which numbers them one past the seat's `last`; a
 * test may alter one key before passing the request on. Three kinds of refusal are told apart: the
 * gate's, which gives no receipt and uses no number, the stale state's and the verb's own, which
 * do both. Because `last` and `receipts` carry over between commands, the order of sends within a
 * test decides the numbers it expects.
 */
#include <gtest/gtest.h>

#include "run/tournament_seat.h"
#include "server/table.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

using test::TableRig;

std::string message_of(const Value& reply) { return get_string(reply, "message", ""); }

// Takes the lowest slot that is not a mystery, holds a skill and costs no more than the seat's
// gold: with 3 gold and plain offers at 4 and 3 it gives slot 1. With nothing to buy it gives -1,
// so the caller must check before using the result as a slot.
int affordable_slot(const TournamentSeat& p) {
  const std::vector<ShopOffer> offers = p.shop_offers;
  for (std::size_t slot = 0; slot < offers.size(); ++slot) {
    if (!offers[slot].mystery && !offers[slot].skill_id.empty() && offers[slot].cost <= p.gold) {
      return static_cast<int>(slot);
    }
  }
  return -1;
}

// A table of seven humans and one computer seat, in the shop of round 1.
class TableCommands : public testing::Test {
 protected:
  // Seats 0 to 6 are the humans and seat 7 the computer. If the shop is not reached, the fatal
  // assertion here keeps the test body from running.
  void SetUp() override {
    rig.make(7, 1);
    ASSERT_TRUE(rig.run_to("shop"));
  }
  Table& table() { return *rig.table; }
  // The last command number the seat has used, 0 before its first.
  int64_t last(int seat) { return get_int(table().seat(seat), "last", 0); }

  TableRig rig;
};

TEST_F(TableCommands, TheGateRefusesWhatCannotBeThisSeatsCommand) {
  struct Case {
    const char* what;
    int seat;
    const char* key;
    Value value;
    const char* message;
  };
  // Each row spoils one key of an otherwise ordinary freeze request. The last row relies on `last`
  // still being 0 after the rows above it: 101 is then just past the 100 allowed.
  const Case cases[] = {
      {"a computer seat", 7, "n", Value(1), "Место занято ботом"},
      {"another table", 0, "id", Value("m2"), "Матч не найден"},
      {"number 0", 0, "n", Value(0), "Матч не найден"},
      {"number 4.5", 0, "n", Value(4.5), "Матч не найден"},
      {"number as text", 0, "n", Value("1"), "Матч не найден"},
      {"no number", 0, "n", Value(), "Матч не найден"},
      {"more than 100 ahead", 0, "n", Value(101), "Команда устарела"},
  };
  for (const Case& c : cases) {
    Value request = rig.request(c.seat, "freeze");
    // A null value in the row stands for leaving the key out of the request.
    if (c.value.is_null()) {
      request.erase(c.key);
    } else {
      request[c.key] = c.value;
    }
    const Value reply = table().act(c.seat, request);
    EXPECT_EQ(message_of(reply), c.message) << c.what;
    // The gate refuses before the number is used, so there is neither a receipt nor a stored
    // reply, and the seat can still send the same number in a proper request.
    EXPECT_FALSE(reply.contains("receipt")) << c.what;
    EXPECT_EQ(last(c.seat), 0) << c.what;
    EXPECT_TRUE(get_dict(table().seat(c.seat), "receipts").empty()) << c.what;
  }
  Value request = rig.request(0, "freeze");
  request["n"] = 100;  // 100 ahead still passes
  EXPECT_TRUE(get_bool(table().act(0, request), "ok", false));
  EXPECT_EQ(last(0), 100);
  // 50 is below the 100 just used and has no stored reply to repeat, so it is out of date.
  request["n"] = 50;
  EXPECT_EQ(message_of(table().act(0, request)), "Команда устарела");
}

TEST_F(TableCommands, AStaleStateIsRefusedWithAReceiptAndUsesTheNumber) {
  struct Case {
    const char* what;
    const char* key;
    Value value;
    const char* verb;
  };
  const int64_t turn = table().turn();
  const Case cases[] = {
      {"older turn", "turn", Value(turn - 1), "freeze"},
      {"older revision", "rev", Value(0), "freeze"},
      {"deal one behind", "deal", Value(-1), "buy"},
      {"deal one behind on a sale", "deal", Value(-1), "sell"},
  };
  for (const Case& c : cases) {
    // Read again for each row, because these refusals do use up numbers: the four rows get the
    // receipts m1/1/1 to m1/1/4.
    const int64_t before = last(1);
    // Buying takes a slot number, the other verbs here get a text. Making one side a std::string
    // compares the characters; two bare pointers would compare addresses.
    Value request = rig.request(1, c.verb, c.verb == std::string("buy") ? Value(0) : Value("x:0"));
    request[c.key] = c.value;
    const TournamentSeat seat_before = table().participant(1);
    const Value reply = table().act(1, request);
    EXPECT_EQ(message_of(reply), "Этап или витрина изменились") << c.what;
    EXPECT_EQ(get_string(reply, "receipt", ""), "m1/1/" + std::to_string(before + 1)) << c.what;
    EXPECT_EQ(last(1), before + 1) << c.what;
    EXPECT_EQ(table().participant(1).to_value(), seat_before.to_value()) << c.what;
  }
  // Whole reals count as whole numbers.
  Value request = rig.request(1, "freeze");
  request["turn"] = static_cast<double>(turn);
  // The four rows above used numbers 1 to 4, so this sends 5.0.
  request["n"] = static_cast<double>(last(1) + 1);
  EXPECT_TRUE(get_bool(table().act(1, request), "ok", false));

  // An eliminated seat gets the same text as an outdated request, while a technical one has its
  // own and still receives a receipt.
  table().participant(2).eliminated = true;
  EXPECT_EQ(message_of(rig.send(2, "freeze")), "Этап или витрина изменились");
  table().seat(3)["technical"] = true;
  const Value late = rig.send(3, "freeze");
  EXPECT_EQ(message_of(late), "Время на возврат истекло");
  EXPECT_EQ(get_string(late, "receipt", ""), "m1/3/1");
}

TEST_F(TableCommands, ARepeatedNumberGetsTheStoredReplyAndRunsOnce) {
  const int slot = affordable_slot(table().participant(0));
  ASSERT_GE(slot, 0);
  // The same request object is sent again further down, so its number stays 1 and the table must
  // answer from what it stored. A second run would show as more gold spent or a second log entry.
  const Value request = rig.request(0, "buy", slot);
  const int64_t gold = table().participant(0).gold;
  const Value first = table().act(0, request);
  ASSERT_TRUE(get_bool(first, "ok", false)) << first.dump();
  const int64_t paid = gold - table().participant(0).gold;
  EXPECT_GT(paid, 0);
  EXPECT_EQ(table().act(0, request), first);
  EXPECT_EQ(gold - table().participant(0).gold, paid);
  EXPECT_EQ(get_array(table().seat(0), "log").size(), 1u);
  EXPECT_EQ(get_string(first, "receipt", ""), "m1/0/1");
  EXPECT_TRUE(table().dirty);

  // Seventy numbers later the purchase is still answered; a plain command is not.
  const Value freeze = rig.request(0, "freeze");
  ASSERT_TRUE(get_bool(table().act(0, freeze), "ok", false));
  // The purchase was number 1 and the freeze number 2, so these are 3 to 72. The receipts stay at
  // their limit and number 2 drops out, yet the purchase keeps its answer.
  for (int i = 0; i < 70; ++i) rig.send(0, "freeze");
  EXPECT_EQ(get_dict(table().seat(0), "receipts").size(), Table::RECEIPT_LIMIT);
  EXPECT_EQ(table().act(0, request), first);
  EXPECT_EQ(message_of(table().act(0, freeze)), "Команда устарела");
  // And after the phase changed.
  ASSERT_TRUE(rig.run_to("battle"));
  // The stored reply has to be found before the phase is looked at, or a late repeat of a purchase
  // would be refused in battle.
  EXPECT_EQ(table().act(0, request), first);
}

TEST_F(TableCommands, ARefusedCommandChangesNothingButItsNumber) {
  const Value seat_before = table().seat(0);
  const Value participant_before = table().participant(0).to_value();
  const Value reply = rig.send(0, "buy", 9);
  EXPECT_EQ(message_of(reply), "Слот пуст.");
  EXPECT_EQ(table().participant(0).to_value(), participant_before);
  Value seat_after = table().seat(0);
  EXPECT_EQ(get_int(seat_after, "last", 0), 1);
  EXPECT_EQ(get_int(seat_after, "rev", 0), get_int(seat_before, "rev", 0));
  // These two keys are what a refusal may change. With them taken out of both copies, the rest of
  // the seat must compare equal, its revision included.
  for (const char* key : {"last", "receipts"}) {
    seat_after.erase(key);
  }
  Value expected = seat_before;
  expected.erase("last");
  expected.erase("receipts");
  EXPECT_EQ(seat_after, expected);
  EXPECT_FALSE(get_bool(table().seat(0), "participated", false));
}

TEST_F(TableCommands, TheVerbTableRefusesWhatItCannotRun) {
  struct Case {
    const char* what;
    const char* verb;
    Value value;
    const char* message;
  };
  // Text is not converted to a number, so "0" and "1" fail where a slot or branch is needed. A
  // known verb in the wrong place, such as a hero choice in the shop, gets the same text as an
  // unknown one.
  const Case cases[] = {
      {"slot past the row", "buy", Value(3), "Слот пуст."},
      {"slot as text", "buy", Value("0"), "Слот пуст."},
      {"awakening as text", "awaken", Value("1"), "Выберите вариант ульты."},
      {"branch as text", "path", Value("1"), "Путь недоступен"},
      {"branch below level 3", "path", Value(1), "Путь недоступен"},
      {"order by number", "order", Value(5), "Команда не поддерживается"},
      {"too long a text", "recipe", Value(std::string(65, 'a')), "Команда не поддерживается"},
      {"a verb of the 3 × 3 table", "pledge", Value("fire"), "Команда не поддерживается"},
      {"no such verb", "dance", Value(0), "Команда не поддерживается"},
      {"a relic without a draft", "relic", Value("clover"), "Выберите реликвию из текущего набора."},
      {"a hero in the shop", "hero", Value("ignis"), "Команда не поддерживается"},
  };
  for (const Case& c : cases) {
    const Value reply = rig.send(1, c.verb, c.value);
    // The fallback is true, so a reply that lacks `ok` fails here instead of passing as a refusal.
    EXPECT_FALSE(get_bool(reply, "ok", true)) << c.what;
    EXPECT_EQ(message_of(reply), c.message) << c.what;
    EXPECT_TRUE(reply.contains("receipt")) << c.what;
  }
  // A whole real is the whole number: branch 1.0 is branch 1.
  table().participant(1).level = 3;
  // The branch was refused in the rows above while the level was too low; with level 3 set
  // directly on the participant it is accepted.
  const Value path = rig.send(1, "path", 1.0);
  EXPECT_TRUE(get_bool(path, "ok", false));
  EXPECT_EQ(message_of(path), "Путь героя выбран");
  EXPECT_EQ(table().participant(1).path, 1);

  // A ready seat must un-ready first; "ready" twice leaves it unready.
  EXPECT_TRUE(get_bool(rig.send(2, "ready"), "ok", false));
  EXPECT_EQ(message_of(rig.send(2, "freeze")), "Сначала снимите готовность");
  EXPECT_TRUE(get_bool(rig.send(2, "ready"), "ok", false));
  // The second "ready" undid the first, but `participated` stays set once a command has been
  // accepted.
  EXPECT_FALSE(get_bool(table().seat(2), "ready", true));
  EXPECT_TRUE(get_bool(table().seat(2), "participated", false));
}

TEST(TableHeroCommands, OnlyAHeroChoiceRunsInTheHeroPhase) {
  TableRig rig;
  Table& table = rig.make(8, 0);
  // The phase is checked before the value, so an unknown hero gets the phase's refusal and not one
  // about heroes.
  EXPECT_EQ(get_string(rig.send(0, "buy", 0), "message", ""), "Сейчас нельзя изменить сборку");
  EXPECT_EQ(get_string(rig.send(0, "hero", "nobody"), "message", ""), "Сейчас нельзя изменить сборку");
  EXPECT_EQ(get_string(rig.send(0, "ready"), "message", ""), "Сейчас нельзя изменить сборку");
  const Value chosen = rig.send(0, "hero", "selene");
  // The three refusals took numbers 1 to 3. Comparing the whole reply also shows that it carries
  // no message.
  EXPECT_EQ(chosen, (Value{{"ok", true}, {"receipt", "m1/0/4"}}));
  EXPECT_EQ(table.participant(0).hero_id, "selene");
  EXPECT_EQ(table.participant(0).hero_name, GameDatabase::hero("selene").name);
  EXPECT_TRUE(get_bool(table.seat(0), "ready", false));
  EXPECT_TRUE(get_bool(table.seat(0), "participated", false));
  // Two seats may choose the same hero, and a seat may choose again.
  EXPECT_TRUE(get_bool(rig.send(1, "hero", "selene"), "ok", false));
  EXPECT_TRUE(get_bool(rig.send(0, "hero", "ignis"), "ok", false));
  // Choosing marks a seat ready, but with only two of eight seats done the countdown is still at
  // its full length.
  EXPECT_DOUBLE_EQ(table.left(), Table::HERO_SECONDS);
}

TEST(TableRelicCommands, AnOpenDraftComesFirstAndIsGoneTwoRoundsLater) {
  TableRig rig;
  Table& table = rig.make(8, 0);
  // Starts in the hero phase of round 1. Each pass ends one round and enters the next shop, so two
  // passes lead to round 3, where the draft opens.
  for (int round = 1; round < 3; ++round) {
    ASSERT_TRUE(rig.run_to("results"));
    ASSERT_TRUE(rig.run_to("shop"));
  }
  ASSERT_EQ(table.game.round, 3);
  const Value draft = get_array(table.seat(0), "relics");
  ASSERT_EQ(draft.size(), 3u);
  EXPECT_EQ(get_int(table.seat(0), "expires", 0), 4);
  // Equal seats are shown the same three relics.
  EXPECT_EQ(get_array(table.seat(1), "relics"), draft);
  EXPECT_EQ(get_string(rig.send(0, "ready"), "message", ""), "Сначала выберите реликвию");
  EXPECT_EQ(get_string(rig.send(0, "freeze"), "message", ""), "Сначала выберите реликвию");
  EXPECT_EQ(get_string(rig.send(0, "relic", "no_such_relic"), "message", ""), "Выберите реликвию из текущего набора.");
  EXPECT_EQ(get_string(rig.send(0, "relic_refresh", 3), "message", ""), "Набор реликвий недоступен.");

  // `draft` is a copy of the seat's list, so it can still be read after the claim has emptied that
  // list.
  const std::string chosen = draft[1].get<std::string>();
  const Value claim = rig.send(0, "relic", chosen);
  EXPECT_TRUE(get_bool(claim, "ok", false)) << claim.dump();
  EXPECT_EQ(get_string(claim, "relic_id", ""), chosen);
  EXPECT_TRUE(get_array(table.seat(0), "relics").empty());
  EXPECT_EQ(table.participant(0).relics, std::vector<std::string>{chosen});
  // The four refused commands above were numbers 1 to 4, which makes the claim number 5, the key
  // it is filed under.
  EXPECT_TRUE(get_dict(table.seat(0), "purchases").contains("5"));
  EXPECT_TRUE(get_bool(rig.send(0, "freeze"), "ok", false));

  // Seat 1 leaves its draft open: still blocking in round 4, gone in round 5.
  ASSERT_TRUE(rig.run_to("results"));
  ASSERT_TRUE(rig.run_to("shop"));
  EXPECT_EQ(get_array(table.seat(1), "relics"), draft);
  EXPECT_EQ(get_string(rig.send(1, "freeze"), "message", ""), "Сначала выберите реликвию");
  ASSERT_TRUE(rig.run_to("results"));
  ASSERT_TRUE(rig.run_to("shop"));
  EXPECT_TRUE(get_array(table.seat(1), "relics").empty());
  EXPECT_TRUE(get_bool(rig.send(1, "freeze"), "ok", false));
}

}  // namespace
}  // namespace velkor
