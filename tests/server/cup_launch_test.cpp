// Cup invitations, as matchmaking forms them, become cups: a confirmed 3 × 3
// cup invitation a team cup, and the scheduled draw of 64 checked-in players
// on a server with 64-player cups a series of eight pool tables.
#include <gtest/gtest.h>

#include "match_rig.h"
#include "server/championship.h"
#include "server/services/cup_service_live.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/table.h"
#include "server/team_parties.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::MatchRig;
using test::request;
using test::TestClient;

// Follows nine players from search to a launched cup: they gather into one invitation, all
// confirm, and the invitation and tickets give way to a team cup with its first table.
TEST(CupLaunch, ThreeConfirmedTriosStartATeamCupAtTheSemifinals) {
  MatchRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.sign_in_all(0, 8);
  for (int n = 0; n <= 8; ++n) rig.search(n, true);
  rig.settle();
  // Half a second beyond the gathering time, so the wait is surely over when the group is looked
  // for.
  rig.pass(TeamParties::GATHER_SECONDS + 0.5);
  QueueService& queue = rig.queue();
  ASSERT_EQ(queue.groups.size(), 1u);
  // Taken by value, because the invitation leaves the queue once the cup starts, while its user
  // list is still needed to check the teams.
  const Value group = queue.groups.begin()->second;
  ASSERT_EQ(group["team_cup"], true);
  ASSERT_EQ(group["users"].size(), 9u);
  for (int n = 0; n <= 8; ++n) rig.confirm(n);
  const ServerState& state = rig.server->state();
  ASSERT_TRUE(rig.pump_until([&] { return !state.team_series.empty(); }));

  EXPECT_TRUE(queue.groups.empty()) << "the invitation is gone";
  EXPECT_TRUE(queue.queues.empty()) << "and every ticket";
  EXPECT_EQ(state.team_members.size(), 9u);
  const LiveCupService& cups = *test::service_of<LiveCupService>(*rig.server);
  const TeamCupSeries& cup = *cups.team_cup(state.team_series.begin()->first);
  EXPECT_EQ(cup.stage, 1) << "three trios start at the semifinals";
  // Three teams fill two semifinals: one is played, and the other is a bye that passes the third
  // team on. That is why just one table is expected further down.
  ASSERT_EQ(cup.matches.size(), 2u);
  EXPECT_FALSE(cup.matches[0].bye);
  EXPECT_TRUE(cup.matches[1].bye);
  std::vector<std::string> users;
  for (const Value& user : group["users"]) users.push_back(as_string(user, ""));
  for (std::size_t t = 0; t < 3; ++t) {
    // For t = 1 these are users 3, 4 and 5 of the group.
    EXPECT_EQ(cup.teams[t], (std::vector<std::string>{users[3 * t], users[3 * t + 1], users[3 * t + 2]}))
        << "teams are the consecutive threes of the group";
  }
  ASSERT_EQ(state.tables.size(), 1u);
  const Table* table = test::service_of<LiveTableService>(*rig.server)->table(state.tables.begin()->first);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->teams());
  // The default of -1 keeps a missing field from passing as game 0.
  EXPECT_EQ(get_int(table->d, "team_game", -1), 0);
  EXPECT_FALSE(rig.log.has_error("not launched"));
}

// Moves the calendar by hand around the cup's slot: check-in before it, the draw just after it,
// then 64 confirmations that turn the one invitation into a series.
TEST(CupLaunch, TheScheduledDrawOfSixtyFourStartsASeriesOfEightPoolTables) {
  ServerSwitches::Settings settings;
  settings.grand = true;
  MatchRig rig(settings);
  ASSERT_EQ(rig.start(), Error::ok);
  const int64_t slot = rig.server->cup_start();
  rig.clock.set_unix_seconds(slot - 300);  // check-in is open
  // The number of the last player, 63 for 64 players; the loops below include it.
  const int last = static_cast<int>(Championship::PLAYERS) - 1;
  rig.sign_in_all(0, last);
  for (int n = 0; n <= last; ++n) rig.player(n).send(request("join", Value{{"hero", "ignis"}, {"cup", true}}));
  QueueService& queue = rig.queue();
  // Every ticket must be checked in before the calendar moves on, otherwise a join still on its
  // way could miss the draw.
  ASSERT_TRUE(rig.pump_until([&] {
    for (int n = 0; n <= last; ++n) {
      if (!get_bool(rig.ticket(n), "checked", false)) return false;
    }
    return true;
  }));
  EXPECT_TRUE(queue.groups.empty()) << "nobody is drawn before the slot";
  // Setting the calendar only changes the date; the second that passes next lets the server act on
  // it.
  rig.clock.set_unix_seconds(slot + 1);
  rig.pass(1.0);
  ASSERT_EQ(queue.groups.size(), 1u);
  ASSERT_EQ(queue.groups.begin()->second["users"].size(), Championship::PLAYERS);
  for (int n = 0; n <= last; ++n) rig.confirm(n);
  const ServerState& state = rig.server->state();
  ASSERT_TRUE(rig.pump_until([&] { return !state.series.empty(); }));

  EXPECT_TRUE(queue.groups.empty());
  EXPECT_EQ(state.grand_members.size(), Championship::PLAYERS);
  const std::string series_id = state.series.begin()->first;
  const Championship* series = test::service_of<LiveCupService>(*rig.server)->championship(series_id);
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->d.stage, 0);
  EXPECT_TRUE(series->d.playing);
  // 64 players at eight seats a table make eight tables, and the loop below checks the eight seats
  // of each.
  ASSERT_EQ(state.tables.size(), 8u) << "every pool of the qualification gets its table";
  for (const auto& [id, saved] : state.tables) {
    // The saved state supplies the ids; the live table is asked of the table service, which must
    // know every one of them.
    const Table* table = test::service_of<LiveTableService>(*rig.server)->table(id);
    ASSERT_NE(table, nullptr);
    // The fallbacks "" and false differ from what is expected, so a table without these fields
    // fails.
    EXPECT_EQ(get_string(table->d, "series", ""), series_id);
    EXPECT_TRUE(get_bool(table->d, "cup", false));
    EXPECT_EQ(table->seat_count(), 8);
  }
  EXPECT_FALSE(rig.log.has_error("not launched"));
}

// The cups play their games on whichever table service the server was put
// together with, not only on the one this build has.
TEST(CupLaunch, ATeamCupStartsItsTablesOnTheServersTableService) {
  // This rig has a table service of its own, whose started tables are read below.
  LiveRig rig;
  ASSERT_EQ(rig.start(false, true), Error::ok);
  std::vector<std::string> users;
  // Nine digits give nine tokens, hence nine players in three trios.
  for (const char digit : std::string("123456789")) {
    TestClient& client = rig.sign_in(LiveRig::hello(TestClient::token(digit)));
    ASSERT_EQ(client.count("welcome"), 1);
    users.push_back(TestClient::key_of(digit));
  }
  // The cup is launched directly through the general CupService, without queue or invitation, so
  // only the way from cup to table is under test.
  CupService& cups = *test::service_of<CupService>(*rig.server);
  ASSERT_TRUE(cups.launch_team_cup(users));

  const ServerState& state = rig.server->state();
  ASSERT_EQ(state.team_series.size(), 1u);
  ASSERT_EQ(rig.tables->started.size(), 1u) << "three trios play one semifinal, the third waits";
  const Table& table = *rig.tables->started.begin()->second;
  EXPECT_EQ(get_string(table.d, "team_series", ""), state.team_series.begin()->first);
  // Compares addresses: the table the cup started must be the very object the service hands out
  // for its id.
  EXPECT_EQ(rig.tables->table(table.id()), &table);
  EXPECT_FALSE(rig.log.has_error("booked without its game"));
}

}  // namespace
}  // namespace velkor
