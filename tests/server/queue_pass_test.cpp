/*
 * Drives a running server through its clients and checks how searches become invitations and
 * invitations become tables. A search leaves a ticket in the queue service, a pass gathers tickets
 * into a group with a deadline, and the table that follows the last confirmation takes over the
 * group's id. A decline or a time-out dissolves the group and decides ticket by ticket who leaves
 * and who searches on. Requests travel over real links, so a test has to settle or pump before it
 * reads the server's state. Waiting periods are crossed by moving the rig's time forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_rig.h"
#include "server/services/live_table_service.h"
#include "server/table.h"
#include "server/team_table.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::last_of;
using test::MatchRig;
using test::request;

// Works on a group as well as on a table's state, since both keep their keys under "users". The
// order is kept, so comparing two results also compares the seating.
std::vector<std::string> users_of(const Value& group) {
  std::vector<std::string> users;
  for (const Value& user : group["users"]) users.push_back(user.get<std::string>());
  return users;
}

// Eight 1 × 1 players searching on one server.
class ReadyCheck : public testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no test runs against a
  // server that did not start.
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    rig.sign_in_all(0, 7);
  }
  // Both ends are included. All the requests go out before the single settle, so a test sees the
  // queue only after the whole range has asked.
  void search_all(int first = 0, int last = 7) {
    for (int n = first; n <= last; ++n) rig.search(n);
    rig.settle();
  }
  QueueService& queue() { return rig.queue(); }

  MatchRig rig;
};

TEST_F(ReadyCheck, EightConfirmedPlayersStartInThePollThatReadsTheLastConfirmation) {
  search_all();
  ASSERT_EQ(queue().groups.size(), 1u);
  const std::string id = queue().groups.begin()->first;
  // A copy, because the group is erased when its table starts and its order of users is still
  // needed for the comparison with the seats.
  const Value group = queue().groups.begin()->second;
  EXPECT_EQ(id.size(), 24u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(group["users"].size(), 8u);
  EXPECT_DOUBLE_EQ(group["deadline"].get<double>(), rig.server->now() + QueueService::CONFIRM_SECONDS);
  EXPECT_EQ(group["cup"], false);
  EXPECT_EQ(group["team_cup"], false);
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(rig.status(n), "confirm");
    EXPECT_EQ(get_string(*last_of(rig.player(n), "lobby"), "id", ""), id);
  }

  for (int n = 0; n < 7; ++n) rig.confirm(n);
  rig.settle();
  rig.pass(1.0);  // a pulse shows everyone the count
  // Seven of eight confirmations must not seat anyone: membership is filled only once a table
  // exists.
  EXPECT_TRUE(rig.server->state().membership.empty());
  EXPECT_EQ(get_int(*last_of(rig.player(0), "lobby"), "ready", 0), 7);

  // The last confirmation gets no lobby record of its own: the table follows at once.
  const int lobbies_before = rig.player(7).count("lobby");
  rig.confirm(7);
  ASSERT_TRUE(rig.pump_until([&] { return rig.player(7).count("match") > 0; }));
  EXPECT_EQ(rig.player(7).count("lobby"), lobbies_before);
  EXPECT_TRUE(queue().groups.empty());
  EXPECT_TRUE(queue().queues.empty());
  Table* table = test::service_of<LiveTableService>(*rig.server)->table(id);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(users_of(table->d), users_of(group));  // seats in group order
  // The default is the opposite of the expected value, so a table that lacks the field fails here
  // as well.
  EXPECT_FALSE(get_bool(table->d, "cup", true));
  EXPECT_FALSE(table->filled());
  for (const std::string& key : users_of(group)) EXPECT_EQ(rig.server->state().membership.at(key), id);
  EXPECT_EQ(get_string(*last_of(rig.player(3), "match"), "phase", ""), "hero");
}

TEST_F(ReadyCheck, ADeclineSendsTheDeclinerOutAndTheOthersBackWithPriority) {
  search_all();
  ASSERT_EQ(queue().groups.size(), 1u);
  for (int n = 0; n < 4; ++n) rig.confirm(n);
  rig.settle();
  rig.player(5).send(request("cancel"));
  EXPECT_TRUE(rig.pump_until([&] { return queue().groups.empty(); }));
  rig.settle();
  EXPECT_TRUE(rig.ticket(5).is_null());
  EXPECT_EQ(rig.status(5), "idle");
  // Those who had confirmed (0 to 3) and those who had not (4, 6 and 7) are treated alike: they
  // keep their tickets with priority, but lose the group and the confirmation. Seven searches are
  // one short of a new group, so this state holds while it is read.
  for (int n : {0, 1, 2, 3, 4, 6, 7}) {
    const Value ticket = rig.ticket(n);
    ASSERT_FALSE(ticket.is_null()) << n;
    EXPECT_EQ(ticket["priority"], true);
    EXPECT_EQ(ticket["group"], "");
    EXPECT_EQ(ticket["confirmed"], false);
    EXPECT_EQ(rig.status(n), "queue") << n;
  }
  // An eighth player brings the priority searches their next invitation.
  rig.sign_in(8);
  rig.search(8);
  rig.settle();
  ASSERT_EQ(queue().groups.size(), 1u);
}

// Players 0 and 1 share a room, and only 0 stays silent. The test shows that the room is judged as
// a whole, while the six confirmed players outside it go back to searching.
TEST_F(ReadyCheck, ATimeOutSendsTheSilentPlayersRoomOutWithItsMark) {
  rig.room({0, 1});
  search_all();
  ASSERT_EQ(queue().groups.size(), 1u);
  for (int n = 2; n < 8; ++n) rig.confirm(n);
  rig.confirm(1);  // player 0 never confirms
  rig.settle();
  // Half a second beyond the deadline, so that the check has surely run out.
  rig.pass(QueueService::CONFIRM_SECONDS + 0.5);
  EXPECT_TRUE(queue().groups.empty());
  EXPECT_TRUE(rig.ticket(0).is_null());
  EXPECT_TRUE(rig.ticket(1).is_null());  // confirmed, but its room is out
  for (int n = 2; n < 8; ++n) EXPECT_EQ(rig.ticket(n)["priority"], true);
  EXPECT_EQ(queue().invite_stop(MatchRig::key(1)), "timeout");
  // The same mark also reaches the client, inside the party part of its lobby record.
  EXPECT_EQ(get_string(member(*last_of(rig.player(1), "lobby"), "party"), "invite_stop", ""), "timeout");
  // The mark is temporary: another 61 seconds later it reads as empty again.
  rig.pass(61.0, 1.0);
  EXPECT_EQ(queue().invite_stop(MatchRig::key(1)), "");
}

TEST_F(ReadyCheck, ARoomOfThreeLeavesTogetherWhenOneOfItDeclines) {
  rig.room({0, 1, 2});
  search_all();
  ASSERT_EQ(queue().groups.size(), 1u);
  rig.player(1).send(request("cancel"));
  // One cancel has to remove three tickets, so the wait ends only when all of them are gone.
  ASSERT_TRUE(rig.pump_until(
      [&] { return rig.ticket(0).is_null() && rig.ticket(1).is_null() && rig.ticket(2).is_null(); }));
  for (int n = 3; n < 8; ++n) EXPECT_EQ(rig.ticket(n)["priority"], true);
  // Player 0 did not decline, yet carries the reason, because it is kept for the members of the
  // room that fell out.
  EXPECT_EQ(queue().invite_stop(MatchRig::key(0)), "decline");
}

TEST_F(ReadyCheck, ADroppedPlayerMustConfirmAgainOnItsNewConnection) {
  search_all();
  ASSERT_EQ(queue().groups.size(), 1u);
  const std::string id = queue().groups.begin()->first;
  for (int n = 0; n < 8; ++n) rig.confirm(n);
  rig.player(4).close();  // its confirmation races the close: either way it is withdrawn
  rig.settle();
  // If the server read all eight confirmations before it noticed the close, the table has already
  // started and only the last check applies. Otherwise membership is empty and the invitation
  // still waits for player 4.
  if (rig.server->state().membership.empty()) {
    EXPECT_EQ(rig.server->metrics().invite_drops, 1);
    EXPECT_EQ(rig.ticket(4)["confirmed"], false);
    EXPECT_EQ(queue().groups.size(), 1u);  // the check waits for its deadline
    rig.sign_in(4);
    // Signing in again counts as a return to the invitation but does not restore the confirmation,
    // as the next line shows.
    EXPECT_EQ(rig.server->metrics().invite_returns, 1);
    EXPECT_EQ(rig.ticket(4)["confirmed"], false);
    rig.confirm(4);
    // The other seven confirmations still stand, so the one from player 4 is enough to start the
    // table.
    ASSERT_TRUE(rig.pump_until([&] { return !rig.server->state().membership.empty(); }));
  }
  EXPECT_EQ(rig.server->state().membership.at(MatchRig::key(4)), id);
}

TEST_F(ReadyCheck, TheDrainDropsEveryInvitation) {
  search_all();
  ASSERT_EQ(queue().groups.size(), 1u);
  // Called directly on the service. Both the groups and the tickets must be gone, so that no
  // invitation and no search outlives the start of the drain.
  queue().drain_began();
  EXPECT_TRUE(queue().groups.empty());
  EXPECT_TRUE(queue().queues.empty());
}

// ---- 3 × 3 gathering --------------------------------------------------------

class TeamGathering : public testing::Test {
 protected:
  // Nobody signs in here, because the tests need different crowds: six players for two teams, or
  // 24 for eight.
  void SetUp() override { ASSERT_EQ(rig.start(), Error::ok); }
  void search(int first, int last) {
    for (int n = first; n <= last; ++n) rig.search(n, true);
    rig.settle();
  }
  QueueService& queue() { return rig.queue(); }

  MatchRig rig;
};

TEST_F(TeamGathering, TwoTeamsWaitThirtySecondsForMore) {
  rig.sign_in_all(0, 5);
  // Read before the searches, because the gathering time is counted from them. The exact
  // comparison below relies on no time passing in between.
  const double started = rig.server->now();
  search(0, 5);
  EXPECT_TRUE(queue().groups.empty());
  EXPECT_DOUBLE_EQ(get_real(rig.ticket(0), "gather_until", 0.0), started + TeamParties::GATHER_SECONDS);
  EXPECT_EQ(get_int(rig.ticket(0), "team_count", 0), 2);
  rig.pass(TeamParties::GATHER_SECONDS - 1.0);
  EXPECT_TRUE(queue().groups.empty());
  // Together with the step before, this lands half a second past the end of the gathering: -1.0 +
  // 1.5 = 0.5.
  rig.pass(1.5);
  ASSERT_EQ(queue().groups.size(), 1u);
  const Value group = queue().groups.begin()->second;
  EXPECT_EQ(group["users"].size(), 6u);
  EXPECT_EQ(group["team_cup"], false);
  // The gathering fields belong to the wait only and must leave the ticket once its player is
  // invited.
  EXPECT_FALSE(rig.ticket(0).contains("gather_until"));
  EXPECT_FALSE(rig.ticket(0).contains("team_count"));
}

TEST_F(TeamGathering, TwoConfirmedTeamsStartATeamTable) {
  rig.sign_in_all(0, 5);
  search(0, 5);
  rig.pass(TeamParties::GATHER_SECONDS + 0.5);
  ASSERT_EQ(queue().groups.size(), 1u);
  const std::string id = queue().groups.begin()->first;
  const Value group = queue().groups.begin()->second;
  for (int n = 0; n < 6; ++n) rig.confirm(n);
  ASSERT_TRUE(rig.pump_until([&] { return rig.player(5).count("match") > 0; }));
  Table* table = test::service_of<LiveTableService>(*rig.server)->table(id);
  ASSERT_NE(table, nullptr);
  // The service hands out a plain Table pointer, so the cast is what proves that a team table was
  // built.
  EXPECT_NE(dynamic_cast<TeamTable*>(table), nullptr);
  EXPECT_EQ(users_of(table->d), users_of(group));
  EXPECT_TRUE(get_bool(table->d, "teams", false));
  EXPECT_FALSE(get_bool(table->d, "cup", true));
  EXPECT_EQ(get_string(*last_of(rig.player(0), "match"), "phase", ""), "hero");
}

TEST_F(TeamGathering, EightTeamsAreInvitedAtOnceAsACup) {
  rig.sign_in_all(0, 23);
  search(0, 23);
  // No time is passed before this check: 24 players make eight teams of three, and that many need
  // no gathering.
  ASSERT_EQ(queue().groups.size(), 1u);
  const Value group = queue().groups.begin()->second;
  EXPECT_EQ(group["users"].size(), 24u);
  EXPECT_EQ(group["team_cup"], true);
}

TEST_F(TeamGathering, AFailedInvitationKeepsTheGatheringTimeThatWasLeft) {
  rig.sign_in_all(0, 23);
  search(0, 5);
  rig.pass(20.0);
  search(6, 23);  // eight teams now: invited with ten seconds left for the first six
  ASSERT_EQ(queue().groups.size(), 1u);
  // The first six have used 20 of their 30 seconds, so 10 are left, while the newcomers still have
  // the full time. The tolerance allows for the little time that passes while messages are pumped.
  EXPECT_NEAR(get_real(rig.ticket(0), "gather_left", 0.0), 10.0, 0.3);
  EXPECT_NEAR(get_real(rig.ticket(23), "gather_left", 0.0), TeamParties::GATHER_SECONDS, 0.3);
  rig.player(23).send(request("cancel"));
  // 23 players make at most seven teams: the next gathering waits only what was left.
  ASSERT_TRUE(rig.pump_until([&] { return queue().groups.empty(); }));
  // The ticket holds an absolute server time here, unlike the span in gather_left, so the current
  // time is taken off before comparing.
  EXPECT_NEAR(get_real(rig.ticket(0), "gather_until", 0.0) - rig.server->now(), 10.0, 0.3);
}

// ---- Computer fill ----------------------------------------------------------

TEST(SeatFillPass, ALonePlayerIsFilledWithComputerSeatsAfterTheDelay) {
  ServerSwitches::Settings settings;
  // The delay is crossed in two steps below: at 19 seconds nothing may happen yet, at 20.5 the
  // group must be there.
  settings.fill_after = 20;
  MatchRig rig(settings);
  ASSERT_EQ(rig.start(), Error::ok);
  rig.sign_in(0);
  rig.search(0);
  rig.settle();
  rig.pass(19.0);
  EXPECT_TRUE(rig.queue().groups.empty());
  rig.pass(1.5);
  ASSERT_EQ(rig.queue().groups.size(), 1u);
  const Value group = rig.queue().groups.begin()->second;
  EXPECT_EQ(group["filled"], true);
  EXPECT_EQ(group["sides"].size(), 1u);
  EXPECT_EQ(rig.status(0), "confirm");
  // One of eight seats is taken by the player, which leaves seven for the computer. Only the
  // player has to confirm.
  EXPECT_EQ(get_int(*last_of(rig.player(0), "lobby"), "bot_count", 0), 7);
  rig.confirm(0);
  ASSERT_TRUE(rig.pump_until([&] { return rig.player(0).count("match") > 0; }));
  Table* table = test::service_of<LiveTableService>(*rig.server)->table(group["id"].get<std::string>());
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->filled());
  EXPECT_EQ(table->seat_count(), 8);
  EXPECT_EQ(table->d["users"][0], MatchRig::key(0));
  for (int seat = 1; seat < 8; ++seat) EXPECT_TRUE(table->is_bot(seat)) << seat;
}

// ---- The scheduled cup --------------------------------------------------------

class CupDraw : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    slot = rig.server->cup_start();
  }
  void register_player(int n) {
    rig.player(n).send(request("join", Value{{"hero", "ignis"}, {"cup", true}}));
    rig.settle();
  }
  // The cup follows the calendar clock, not the time that the gathering uses. The clock is
  // therefore set one second past the slot first, and the pass then lets the server act on it.
  void reach_slot() {
    rig.clock.set_unix_seconds(slot + 1);
    rig.pass(1.0);
  }
  QueueService& queue() { return rig.queue(); }

  MatchRig rig;
  int64_t slot = 0;
};

TEST_F(CupDraw, EightOfNineCheckedInAreDrawnAndTheNinthKeepsTheSlot) {
  // At 300 seconds before the slot a registration counts as checked in at once; the next test
  // registers 700 seconds before and does not get the mark.
  rig.clock.set_unix_seconds(slot - 300);
  rig.sign_in_all(0, 8);
  for (int n = 0; n <= 8; ++n) register_player(n);
  for (int n = 0; n <= 8; ++n) ASSERT_EQ(rig.ticket(n)["checked"], true) << n;
  EXPECT_TRUE(queue().groups.empty());  // not before the slot
  reach_slot();
  ASSERT_EQ(queue().groups.size(), 1u);
  const Value group = queue().groups.begin()->second;
  EXPECT_EQ(group["cup"], true);
  EXPECT_EQ(group["users"].size(), 8u);
  int waiting = 0;
  // Counts the players without an invitation. Nine registered and eight are drawn, so exactly one
  // must remain, and the test does not depend on which one.
  for (int n = 0; n <= 8; ++n) waiting += rig.invitation(n).empty() ? 1 : 0;
  EXPECT_EQ(waiting, 1);
  EXPECT_EQ(rig.server->cup_start(), slot);
  // The drawn eight confirm: their table is a cup table.
  for (int n = 0; n <= 8; ++n) {
    // The player left over has no invitation to confirm and is passed by.
    if (!rig.invitation(n).empty()) rig.confirm(n);
  }
  rig.settle();
  Table* table = test::service_of<LiveTableService>(*rig.server)->table(group["id"].get<std::string>());
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(get_bool(table->d, "cup", false));
  EXPECT_EQ(table->seat_count(), 8);
}

TEST_F(CupDraw, AnUncheckedRegistrantIsNotDrawnAndHoldsTheSlot) {
  rig.clock.set_unix_seconds(slot - 700);
  rig.sign_in(0);
  register_player(0);
  // Registered too early for the mark, and nothing checks the player in later, so the draw has to
  // leave this ticket out.
  EXPECT_EQ(rig.ticket(0)["checked"], false);
  reach_slot();
  EXPECT_TRUE(queue().groups.empty());
  EXPECT_EQ(rig.server->cup_start(), slot);
  // Once no cup ticket is left, the next slot becomes current.
  rig.player(0).send(request("cancel"));
  rig.settle();
  rig.pass(1.0);
  EXPECT_EQ(rig.server->cup_start(), slot + Server::CUP_INTERVAL);
}

}  // namespace
}  // namespace velkor
