/*
 * Builds lobby records on a live server and checks their fields. Tickets and groups are written
 * straight into the rig's queue instead of being requested by a client, so a test picks a ticket's
 * exact age and flags before LobbyService reads them. Ages are relative to the server's clock,
 * which spares real waiting. A test that needs other switches calls start again; this replaces the
 * whole rig, so tickets must be queued after it.
 */
#include <gtest/gtest.h>

#include "live_rig.h"
#include "server/services/lobby_service.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::TestClient;

class LobbyRecordTest : public testing::Test {
 protected:
  void SetUp() { start({}); }
  // The old server goes away with the old rig, so the service pointer is fetched again here. The
  // return type has to be void because the ASSERT macros leave with a bare return.
  void start(ServerSwitches::Settings settings) {
    rig = std::make_unique<LiveRig>(settings);
    ASSERT_EQ(rig->start(true, false), Error::ok);
    rig->sign_in(LiveRig::hello(TestClient::token('a'), "Я"));
    lobby = test::service_of<LobbyService>(*rig->server);
    ASSERT_NE(lobby, nullptr);
  }
  // Backdates the start instead of sleeping: a ticket that waited 30 starts 30 seconds before the
  // server's present time.
  Value ticket(double waited, bool teams = false, bool cup = false) {
    Value ticket = make_dict();
    ticket["start"] = rig->server->now() - waited;
    ticket["cup"] = cup;
    ticket["teams"] = teams;
    ticket["group"] = "";
    ticket["checked"] = false;
    return ticket;
  }
  Value record() { return lobby->lobby_record(me); }

  std::unique_ptr<LiveRig> rig;
  LobbyService* lobby = nullptr;
  // Account key of the client that start signs in; it serves both as the queue key and as the key
  // in the account state.
  const std::string me = TestClient::key_of('a');
};

TEST_F(LobbyRecordTest, TheWindowWidensEveryFiveSecondsAndOpensAtTwoMinutes) {
  // The window starts at 100 and gains 25 for each full five seconds: at 119 there are 23 full
  // steps, so 100 + 23 * 25 = 675. From 120 on it is -1, which means no limit.
  const std::pair<double, int64_t> cases[] = {{0, 100}, {4, 100}, {5, 125}, {119, 675}, {120, -1}, {600, -1}};
  for (const auto& [waited, window] : cases) {
    SCOPED_TRACE(waited);
    rig->queue->ticket_map[me] = ticket(waited);
    const Value lobby_record = record();
    EXPECT_EQ(get_int(lobby_record, "window", 0), window);
    EXPECT_EQ(get_int(lobby_record, "wait", -1), static_cast<int64_t>(waited));
    EXPECT_EQ(get_string(lobby_record, "status", ""), "queue");
  }
  rig->queue->ticket_map[me] = ticket(30, false, true);  // a 1 × 1 cup ticket
  // By age alone, 30 seconds would give 100 + 6 * 25 = 250; the cup flag opens the window
  // regardless of the wait.
  EXPECT_EQ(get_int(record(), "window", 0), -1);
  EXPECT_EQ(get_string(record(), "wait_reason", "?"), "");
}

TEST_F(LobbyRecordTest, AGatheringOfTeamsShowsItsCaption) {
  Value gathering = ticket(10, true);
  gathering["team_count"] = 3;
  // The fraction shows the rounding: 11.5 seconds left are reported as 12, in the caption and in
  // gather_left alike.
  gathering["gather_until"] = rig->server->now() + 11.5;
  rig->queue->ticket_map[me] = gathering;
  const Value lobby_record = record();
  EXPECT_EQ(get_string(lobby_record, "wait_reason", ""), "Готовы 3 из 8 команд   ·   Добор ещё 12 с");
  EXPECT_EQ(get_int(lobby_record, "capacity", 0), 24);
  EXPECT_EQ(get_int(lobby_record, "gather_left", 0), 12);
  // Changes the queued ticket, not the local copy. The gathering time is still set, yet with one
  // team the caption falls back to the search text.
  rig->queue->ticket_map[me]["team_count"] = 1;
  EXPECT_EQ(get_string(record(), "wait_reason", ""), "ищем 1");
}

TEST_F(LobbyRecordTest, CountsAndTheFillClockComeFromTheOldestTicketOfTheKind) {
  ServerSwitches::Settings fill;
  fill.fill_after = 30;
  start(fill);
  rig->queue->ticket_map[me] = ticket(0);
  Value oldest = ticket(10);
  oldest["checked"] = true;
  rig->queue->ticket_map["other"] = oldest;
  rig->queue->ticket_map["team"] = ticket(50, true);  // another kind
  const Value lobby_record = record();
  // The queue holds three tickets, but the team ticket is another kind and is left out. Were it
  // counted, its 50 seconds would already exceed the fill time of 30.
  EXPECT_EQ(get_int(lobby_record, "count", 0), 2);
  EXPECT_EQ(get_int(lobby_record, "ready", 0), 1);
  EXPECT_EQ(get_int(lobby_record, "fill_after", 0), 30);
  // 30 - 10 = 20: the clock runs from the other player's older ticket, although this player's own
  // has just started.
  EXPECT_EQ(get_int(lobby_record, "fill_left", 0), 20);
  EXPECT_TRUE(has_member(lobby_record, "compatible"));
}

TEST_F(LobbyRecordTest, AnInvitationCountsWhoIsBackAndReady) {
  Value group = make_dict();
  group["id"] = "g1";
  group["users"] = make_array();
  group["users"].push_back(me);
  group["users"].push_back("away");
  group["deadline"] = rig->server->now() + 9.5;
  rig->queue->groups["g1"] = group;
  Value mine = ticket(3);
  mine["group"] = "g1";
  mine["confirmed"] = true;
  // A copy, so both members are confirmed in the same group. They differ in one point: "away"
  // never signed in, so it adds to count but not to returning or ready.
  Value theirs = mine;
  rig->queue->ticket_map[me] = mine;
  rig->queue->ticket_map["away"] = theirs;
  const Value lobby_record = record();
  EXPECT_EQ(get_string(lobby_record, "status", ""), "confirm");
  EXPECT_EQ(get_string(lobby_record, "id", ""), "g1");
  EXPECT_EQ(get_int(lobby_record, "count", 0), 2);
  EXPECT_EQ(get_int(lobby_record, "returning", 0), 1);
  EXPECT_EQ(get_int(lobby_record, "ready", 0), 1);  // only the confirmed who are online
  EXPECT_DOUBLE_EQ(get_real(lobby_record, "left", 0), 9.5);
}

TEST_F(LobbyRecordTest, GrandCupsWidenTheCapacityOnlyWithoutComputerFill) {
  // No ticket is queued in either half, so the capacity follows from the switches alone.
  EXPECT_EQ(get_int(record(), "capacity", 0), 8);
  ServerSwitches::Settings grand;
  grand.grand = true;
  start(grand);
  EXPECT_EQ(get_int(record(), "capacity", 0), 64);
}

TEST_F(LobbyRecordTest, AnUnreadResultShowsOnlyWithoutATicket) {
  rig->server->state().accounts.at(me).rest["unread_result"] = make_dict();
  EXPECT_TRUE(has_member(record(), "unread_result"));
  rig->queue->ticket_map[me] = ticket(1);
  EXPECT_FALSE(has_member(record(), "unread_result"));
}

}  // namespace
}  // namespace velkor
