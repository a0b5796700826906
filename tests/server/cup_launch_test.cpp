// A confirmed 3 × 3 cup invitation, as matchmaking forms it, becomes a team cup.
#include <gtest/gtest.h>

#include "match_rig.h"
#include "server/services/cup_service_live.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/table.h"
#include "server/team_parties.h"

namespace velkor {
namespace {

using test::MatchRig;

TEST(CupLaunch, ThreeConfirmedTriosStartATeamCupAtTheSemifinals) {
  MatchRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.sign_in_all(0, 8);
  for (int n = 0; n <= 8; ++n) rig.search(n, true);
  rig.settle();
  rig.pass(TeamParties::GATHER_SECONDS + 0.5);
  QueueService& queue = rig.queue();
  ASSERT_EQ(queue.groups.size(), 1u);
  const Value group = queue.groups.begin()->second;
  ASSERT_EQ(group["team_cup"], true);
  ASSERT_EQ(group["users"].size(), 9u);
  for (int n = 0; n <= 8; ++n) rig.confirm(n);
  const ServerState& state = rig.server->state();
  ASSERT_TRUE(rig.pump_until([&] { return !state.team_series.empty(); }));

  EXPECT_TRUE(queue.groups.empty()) << "the invitation is gone";
  EXPECT_TRUE(queue.queues.empty()) << "and every ticket";
  EXPECT_EQ(state.team_members.size(), 9u);
  const LiveCupService& cups = *rig.server->find<LiveCupService>();
  const TeamCupSeries& cup = *cups.team_cup(state.team_series.begin()->first);
  EXPECT_EQ(cup.stage, 1) << "three trios start at the semifinals";
  ASSERT_EQ(cup.matches.size(), 2u);
  EXPECT_FALSE(cup.matches[0].bye);
  EXPECT_TRUE(cup.matches[1].bye);
  std::vector<std::string> users;
  for (const Value& user : group["users"]) users.push_back(as_string(user, ""));
  for (std::size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(cup.teams[t], (std::vector<std::string>{users[3 * t], users[3 * t + 1], users[3 * t + 2]}))
        << "teams are the consecutive threes of the group";
  }
  ASSERT_EQ(state.tables.size(), 1u);
  const Table* table = rig.server->find<LiveTableService>()->table(state.tables.begin()->first);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->teams());
  EXPECT_EQ(get_int(table->d, "team_game", -1), 0);
  EXPECT_FALSE(rig.log.has_error("not launched"));
}

}  // namespace
}  // namespace velkor
