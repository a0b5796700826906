// The support signals of a 3 × 3 table's shop.
#include <gtest/gtest.h>

#include "battle/battle_engine.h"
#include "battle/team_opening.h"
#include "team_table_rig.h"

namespace velkor {
namespace {

using test::TeamRig;

// Two cards of different schools that strike an enemy and may open a fight.
std::vector<std::string> striking_cards() {
  // Fewer than two cards come back if the database holds no such pair, so the opening signal test
  // asserts the count before it indexes them.
  std::vector<std::string> cards;
  std::string school;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    BuildEntry entry;
    entry.id = skill.id;
    if (!BattleEngine::can_prepare_first(skill) || TeamOpening::hit_school(entry).empty()) continue;
    // With one card already taken, a card of the same school is passed over. The two results
    // therefore always differ in school, and a signal for one cannot be mistaken for the other.
    if (!cards.empty() && TeamOpening::hit_school(entry) == school) continue;
    school = TeamOpening::hit_school(entry);
    cards.push_back(skill.id);
    if (cards.size() == 2) break;
  }
  return cards;
}

// Puts the card straight into the seat's build without a shop command, so a test does not depend
// on what the shop offers or what it costs.
void give(TeamTable& table, int seat, const std::string& card) {
  BuildEntry entry;
  entry.id = card;
  table.participant(seat).build.push_back(entry);
}

// Every test here starts in the first shop with seat 2 played by the computer. Seats 0, 1 and 2
// form one team and seats 3, 4 and 5 the other. The fatal assertion in SetUp keeps a test body
// from running in any other phase.
class TeamShop : public testing::Test {
 protected:
  void SetUp() override {
    rig.make({2});
    rig.to_shop();
    ASSERT_EQ(table().phase(), "shop");
  }
  TeamTable& table() { return rig.team(); }
  // Sends the command as the seat's player and returns the reply's message, which is what these
  // tests compare.
  std::string say(int seat, std::string_view verb, const Value& value) {
    return TeamRig::message(rig.send(seat, verb, value));
  }
  TeamRig rig;
};

TEST_F(TeamShop, SupportChoosesALivingTeamMateOrAuto) {
  const std::string unavailable = "Союзник недоступен";
  // In order: a number sent as text, the seat itself, an enemy, a seat past the last one, a number
  // below the -1 that means auto, a fraction and a boolean. For seat 0 that leaves 1, 2 and -1 as
  // possible choices.
  for (const Value& value : {Value("1"), Value(0), Value(3), Value(6), Value(-2), Value(1.5), Value(true)}) {
    EXPECT_EQ(say(0, "support", value), unavailable) << value.dump();
  }
  // Seat 1 is a proper team mate, but one out on a technical loss cannot be chosen until the mark
  // is gone.
  table().seat(1)["technical"] = true;
  EXPECT_EQ(say(0, "support", 1), unavailable);
  table().seat(1)["technical"] = false;
  EXPECT_EQ(say(0, "support", 1), "Приоритет помощи   ·   Игрок1");
  EXPECT_EQ(table().snapshot(0)["participants"][0]["support"], 1);
  EXPECT_EQ(say(0, "support", -1), "Приоритет помощи   ·   Авто");

  // A relic list that is not empty stands for an open relic draft, which blocks both support
  // commands. It is emptied again so that the next refusals can only come from readiness.
  table().seat(0)["relics"] = Value::array({"x"});
  EXPECT_EQ(say(0, "support", 1), "Сначала выберите реликвию");
  EXPECT_EQ(say(0, "support_request", true), "Сначала выберите реликвию");
  table().seat(0)["relics"] = make_array();
  rig.send(0, "ready");
  EXPECT_EQ(say(0, "support", 1), "Выберите союзника до подтверждения готовности");
  EXPECT_EQ(say(0, "support_request", true), "Выберите союзника до подтверждения готовности");
}

TEST_F(TeamShop, AHelpRequestChangesAtMostOncePerSecond) {
  // The request must be a boolean, so the number 1 is refused. The refusal starts no wait, because
  // the proper request right after it is accepted.
  EXPECT_EQ(say(0, "support_request", 1), "Запрос недоступен");
  EXPECT_EQ(say(0, "support_request", true), "Просьба о помощи");
  EXPECT_EQ(say(0, "support_request", true), "Просьба о помощи");  // no change, no wait
  // 0.9 seconds is still too early, and the further 0.1 reaches exactly one second, which is
  // enough.
  rig.clock.advance(0.9);
  EXPECT_EQ(say(0, "support_request", false), "Подождите секунду перед изменением просьбы");
  rig.clock.advance(0.1);
  EXPECT_EQ(say(0, "support_request", false), "Просьба снята");
  // A seat out on a technical loss is refused at the gate; its computer-side
  // command is refused here.
  table().seat(1)["technical"] = true;
  EXPECT_EQ(TeamRig::message(table()._execute(1, "support_request", Value(true))), "Запрос недоступен");
}

TEST_F(TeamShop, ComputerTeamMatesAimAtTheAskers) {
  // Reads the stored choice of the computer seat. The default of -9 tells a missing field apart
  // from -1, which means auto.
  const auto aim = [&] { return get_int(table().participant(2).extra, "support", -9); };
  ASSERT_EQ(aim(), -1);
  rig.send(0, "support_request", true);
  EXPECT_EQ(aim(), 0);
  rig.send(1, "support_request", true);
  // Two askers: round 1 goes to the second, round 2 to the first.
  EXPECT_EQ(aim(), 1);
  // Seat 1 has just changed its request, so a full second must pass before it can take it back.
  rig.clock.advance(1.0);
  rig.send(1, "support_request", false);
  EXPECT_EQ(aim(), 0);
  rig.clock.advance(1.0);
  rig.send(0, "support_request", false);
  EXPECT_EQ(aim(), -1);
  // The packet sent out must agree with the stored choice once nobody asks any more.
  EXPECT_EQ(table().support_packet(2)["support_intent"], -1);
}

TEST_F(TeamShop, TwoAskersAreHelpedInTurnRoundByRound) {
  rig.ready_humans();
  // The second shop is reached only through the first round's battle and results, so the round is
  // played out here.
  ASSERT_TRUE(rig.run_to("results"));
  ASSERT_TRUE(rig.run_to("shop"));
  ASSERT_EQ(table().game.round, 2);
  // The draft is over by now, so this call only reaches the shop and settles a relic draft that
  // may have opened. An open one would block the requests below.
  rig.to_shop();
  rig.send(0, "support_request", true);
  rig.send(1, "support_request", true);
  // The same two seats ask as in the first round, but now seat 0 is helped and not seat 1.
  EXPECT_EQ(get_int(table().participant(2).extra, "support", -9), 0);
}

TEST_F(TeamShop, AnOpeningSignalShowsTheCardsSchoolToTheTrio) {
  const std::vector<std::string> cards = striking_cards();
  ASSERT_EQ(cards.size(), 2u);
  give(table(), 0, cards[0]);
  give(table(), 0, cards[1]);
  // A value that is not text and a text of 65 characters are both turned down before any card is
  // looked up.
  EXPECT_EQ(say(0, "share_opening", 5), "Отметка недоступна");
  EXPECT_EQ(say(0, "share_opening", std::string(65, 'a')), "Отметка недоступна");
  // An unknown card gets the same answer as the plain first_move command. The qualified call
  // reaches the base class directly, so the text is compared without being repeated here.
  EXPECT_EQ(say(0, "share_opening", "unknown_card"),
            TeamRig::message(table().Table::_execute(0, "first_move", Value("unknown_card"))));

  BuildEntry entry;
  entry.id = cards[0];
  const std::string school = TeamOpening::hit_school(entry);
  EXPECT_EQ(say(0, "share_opening", cards[0]), "Команда видит школу   ·   " + GameDatabase::school_name(school));
  // Sharing a card also makes it the seat's first move, so the signal and the planned opening
  // agree.
  EXPECT_EQ(table().participant(0).first_move, cards[0]);
  // The key is the school's name, with a plus sign added when the card's actions count as an
  // opening strike.
  const bool direct = BattleEngine::is_opening_strike(GameDatabase::skill(cards[0]).actions);
  EXPECT_EQ(table().signal_key(0), school + (direct ? "+" : ""));
  // Allies see it; the other team does not.
  EXPECT_EQ(table().snapshot(1)["participants"][0]["opening_school"], school);
  // For the other team the field is absent and not merely empty, so the snapshot does not even
  // hint at a signal.
  EXPECT_FALSE(table().snapshot(3)["participants"][0].contains("opening_school"));

  // After 0.3 seconds another card is still refused, while repeating the current one is accepted.
  // That repeat does not restart the wait, because at 0.4 seconds in total the other card is no
  // longer held back.
  rig.clock.advance(0.3);
  EXPECT_EQ(say(0, "share_opening", cards[1]), "Подождите немного перед новой отметкой");
  EXPECT_EQ(say(0, "share_opening", cards[0]), "Команда видит школу   ·   " + GameDatabase::school_name(school));
  rig.clock.advance(0.1);
  EXPECT_NE(say(0, "share_opening", cards[1]), "Подождите немного перед новой отметкой");
  // The change just accepted starts a wait of its own, so another 0.4 seconds pass before the next
  // one.
  rig.clock.advance(0.4);
  EXPECT_EQ(say(0, "share_opening", ""), "Отметка снята");
  EXPECT_EQ(table().signal_key(0), "");

  rig.send(0, "ready");
  EXPECT_EQ(say(0, "share_opening", cards[0]), "Сначала завершите выбор и снимите готовность");
}

TEST_F(TeamShop, ALaterCommandThatMovesTheFirstMoveAwayWithdrawsTheSignal) {
  const std::vector<std::string> cards = striking_cards();
  give(table(), 0, cards[0]);
  give(table(), 0, cards[1]);
  rig.send(0, "share_opening", cards[0]);
  ASSERT_NE(table().signal_key(0), "");
  // Naming the shared card again keeps the signal; only the move to the other card below withdraws
  // it.
  EXPECT_TRUE(get_bool(rig.send(0, "first_move", cards[0]), "ok", false));
  EXPECT_NE(table().signal_key(0), "");
  EXPECT_TRUE(get_bool(rig.send(0, "first_move", cards[1]), "ok", false));
  EXPECT_EQ(table().signal_key(0), "");
}

TEST_F(TeamShop, TheSupportPacketShowsTheSeatsSignalsAndPresence) {
  // Seat 1 points at seat 0 and also asks for help, so the packet has to carry the two signals
  // side by side.
  rig.send(1, "support", 0);
  rig.send(1, "support_request", true);
  Value packet = table().support_packet(1);
  EXPECT_EQ(packet["type"], "support_update");
  EXPECT_EQ(packet["id"], TeamRig::ID);
  EXPECT_EQ(packet["turn"], table().turn());
  EXPECT_EQ(packet["seat"], 1);
  EXPECT_EQ(packet["support_request"], true);
  EXPECT_EQ(packet["support_intent"], 0);
  EXPECT_EQ(packet["disconnected"], false);
  table().set_dropped(1, true);
  EXPECT_EQ(table().support_packet(1)["disconnected"], true);
  // The others see the seat as disconnected, while its own snapshot still says it is not.
  EXPECT_EQ(table().snapshot(0)["participants"][1]["disconnected"], true);
  EXPECT_EQ(table().snapshot(1)["participants"][1]["disconnected"], false);
  EXPECT_FALSE(table().can_signal(2));  // a computer seat
  // Checked while seat 1 is still marked as dropped: being away does not take away a player's
  // right to signal, only a computer seat lacks it.
  EXPECT_TRUE(table().can_signal(1));
  table().set_dropped(1, false);
  EXPECT_EQ(table().support_packet(1)["disconnected"], false);
}

TEST_F(TeamShop, EveryShopStartWithdrawsSignalsAndResetsChoicesThatNoLongerHold) {
  const std::vector<std::string> cards = striking_cards();
  // Seat 3 belongs to the other team, so the reset is checked on both sides of the table.
  give(table(), 3, cards[0]);
  rig.send(3, "share_opening", cards[0]);
  rig.send(0, "support_request", true);
  rig.send(0, "support", 1);
  rig.send(4, "support", 5);
  // Seat 0 is the only asker, so the computer seat aims at it. This makes the later return to -1 a
  // real change.
  ASSERT_EQ(get_int(table().participant(2).extra, "support", -9), 0);
  ASSERT_NE(table().signal_key(3), "");
  rig.ready_humans();
  ASSERT_TRUE(rig.run_to("battle"));
  // Set during the battle, after the choice was accepted, so the next shop start is the first
  // chance to drop it.
  table().seat(1)["technical"] = true;  // seat 0's choice no longer holds
  ASSERT_TRUE(rig.run_to("shop"));
  EXPECT_EQ(get_int(table().participant(0).extra, "support", -9), -1);
  // Seat 5 is still a valid team mate of seat 4, so this choice survives the reset.
  EXPECT_EQ(get_int(table().participant(4).extra, "support", -9), 5);
  // The requests were withdrawn, so the computer seat has nobody left to aim at.
  EXPECT_EQ(get_int(table().participant(2).extra, "support", -9), -1);
  EXPECT_FALSE(get_bool(table().participant(0).extra, "support_request", true));
  EXPECT_EQ(table().signal_key(3), "");
  // The round-start rows the other seats see are taken after the reset.
  EXPECT_EQ(table().snapshot(3)["participants"][0]["support"], -1);
  EXPECT_EQ(table().snapshot(3)["participants"][4]["support"], 5);
}

// All six seats belong to players here, and the table is built by hand because the rig's make()
// creates an ordinary match.
TEST(TeamShopPractice, APracticeTableTakesChoicesButNoSignals) {
  TeamRig rig;
  rig.table = std::make_unique<TeamTable>(rig.clock, [](std::size_t count) { return Bytes(count, 1); });
  Value accounts = make_dict();
  std::vector<std::string> users;
  for (const char* user : {"0", "1", "2", "3", "4", "5"}) {
    users.emplace_back(user);
    accounts[user] = Value{{"nick", std::string("N") + user}};
    rig.online[user] = true;
  }
  rig.team().create_training(TeamRig::ID, users, accounts, 3);
  ASSERT_TRUE(rig.table->training());
  // The seeds must know about the practice mode too, not only the table.
  ASSERT_TRUE(rig.team().seeds().training());
  rig.draft();
  ASSERT_TRUE(rig.run_to("shop"));
  // Settles open relic drafts, which would otherwise give their own refusal and hide the ones
  // checked below.
  for (int i = 0; i < 6; ++i) {
    const Value relics = get_array(rig.table->seat(i), "relics");
    if (!relics.empty()) rig.send(i, "relic", relics[0]);
  }
  EXPECT_EQ(TeamRig::message(rig.send(0, "support_request", true)), "Запрос недоступен");
  EXPECT_EQ(TeamRig::message(rig.send(0, "share_opening", "")), "Отметка недоступна");
  // Choosing a team mate still works in practice, unlike the two signals above.
  EXPECT_EQ(TeamRig::message(rig.send(0, "support", 2)), "Приоритет помощи   ·   N2");
  const Value row = rig.table->snapshot(0)["participants"][1];
  EXPECT_EQ(row["training"], true);
  EXPECT_EQ(row["team"], 0);
  // The field is left out of the row, not sent as false.
  EXPECT_FALSE(row.contains("support_request"));
}

}  // namespace
}  // namespace velkor
