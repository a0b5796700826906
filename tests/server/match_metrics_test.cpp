/*
 * Feeds hand-made match records, queue tickets and account histories to the metrics and compares
 * the counters they produce. The counters live in one value that starts from empty() and is added
 * to by each call, so a test that makes two calls sees their sum. Seating is measured from search
 * times; settled tables are judged by the matches their players have in common.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "party_rig.h"
#include "server/match_metrics.h"

namespace velkor::test {
namespace {

// The extra fields go in last, so they override the defaults set here.
Value record(const std::string& id, bool teams, Value extra = make_dict()) {
  Value out = make_dict();
  out["id"] = id;
  out["cup"] = false;
  out["teams"] = teams;
  out.update(extra);
  return out;
}

void give_history(AccountBook& accounts, const std::string& key, const std::vector<std::string>& ids) {
  AccountRecord account;
  account.nick = key;
  for (const std::string& id : ids) account.history.push_back(record(id, false));
  accounts.put(key, std::move(account));
}

TEST(MatchMetrics, RecentSkipsTheOtherModeRepeatsCupsAndDuplicates) {
  Value history = make_array();
  history.push_back(record("t1", true));
  history.push_back(record("s1", false));
  history.push_back(record("rep", false, Value{{"technical_repeat", true}}));
  history.push_back(record("cup", false, Value{{"cup", true}}));
  history.push_back(Value{{"teams", false}});
  // A second s1 must not take one of the five places. With the repeat, the cup and the record
  // without an id also passed over, the solo list runs s1 to s5 and s6 no longer fits.
  history.push_back(record("s1", false));
  for (const char* id : {"s2", "s3", "s4", "s5", "s6"}) history.push_back(record(id, false));
  EXPECT_EQ(MatchMetrics::recent(history, false), (std::vector<std::string>{"s1", "s2", "s3", "s4", "s5"}));
  EXPECT_EQ(MatchMetrics::recent(history, true), (std::vector<std::string>{"t1"}));
}

TEST(MatchMetrics, APartyWaitCountsOncePerRoom) {
  PartyRig rig;
  for (const char* key : {"a", "b", "c", "d"}) rig.add_account(key);
  rig.room({"a", "b", "c"}, true);
  rig.search({"a", "b", "c"}, true, 100.0);
  rig.search({"d"}, true, 110.0);
  Value stats = MatchMetrics::empty();
  Value group = make_dict();
  group["users"] = Value::array({"a", "b", "c", "d"});
  // The party began at 100.0 and is seated at 112.4, which is 12.4 s or 12400 ms. It is filed once
  // under its size, 3, and not three times. The lone player waited from 110.0, hence 2400 ms under
  // size 1.
  MatchMetrics::seated(stats, group, rig.queues, rig.parties, 112.4);
  EXPECT_EQ(stats["team_wait"]["3"]["groups"], 1);
  EXPECT_EQ(stats["team_wait"]["3"]["total_ms"], 12400);
  EXPECT_EQ(stats["team_wait"]["3"]["max_ms"], 12400);
  EXPECT_EQ(stats["team_wait"]["1"]["total_ms"], 2400);
  EXPECT_EQ(stats["team_wait"]["2"]["groups"], 0);
}

TEST(MatchMetrics, SoloTablesCountFrequentPairsAndRepeatedTables) {
  AccountBook accounts;
  give_history(accounts, "p0", {"m1", "m2", "m3", "x1", "x2"});
  give_history(accounts, "p1", {"m1", "m2", "m3", "y1", "y2"});
  give_history(accounts, "p2", {"m1", "m2", "z1"});
  // These five share just m1 with anyone, and one common match does not make a pair frequent.
  for (const char* key : {"p3", "p4", "p5", "p6", "p7"}) give_history(accounts, key, {"m1"});
  Value d = make_dict();
  d["users"] = Value::array({"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"});
  d["cup"] = false;
  d["friend_rooms"] = Value{{"00000A", Value::array({"p0", "p1"})}};
  Value stats = MatchMetrics::empty();
  MatchMetrics::settled(stats, d, accounts);
  EXPECT_EQ(stats["solo_tables"], 1);
  EXPECT_EQ(stats["solo_closed"], 0);
  // p0 and p1 share three matches, and p2 shares m1 and m2 with each of them, so two in common are
  // enough.
  EXPECT_EQ(stats["solo_frequent_pairs"], 3);  // p0-p1, then p2 with both
  EXPECT_EQ(stats["solo_repeated"], 1);
  EXPECT_EQ(stats["solo_full_repeat"], 1);    // m1 everywhere
  // Only 3 of the 28 pairs at the table are frequent.
  EXPECT_EQ(stats["solo_full_frequent"], 0);
  EXPECT_EQ(stats["team_matches"], 0);

  Value closed = d;
  // One friend room now holds all eight, while the room of two above did not close the table.
  closed["friend_rooms"] = Value{{"00000B", Value::array({"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"})}};
  MatchMetrics::settled(stats, closed, accounts);
  EXPECT_EQ(stats["solo_closed"], 1);
}

TEST(MatchMetrics, CupTablesCountNothingAndTeamTablesOnlyTheirOwn) {
  AccountBook accounts;
  Value stats = MatchMetrics::empty();
  const Value before = stats;
  Value cup = make_dict();
  cup["users"] = Value::array({"a", "b"});
  cup["cup"] = true;
  MatchMetrics::settled(stats, cup, accounts);
  EXPECT_EQ(stats, before);

  Value team = make_dict();
  team["teams"] = true;
  team["users"] = Value::array({"a", "b", "c", "d", "e", "f"});
  // Two seats were drafted automatically, and seat 4 is also the first in the order, so it counts
  // in first_auto too.
  team["draft"] = Value{{"order", Value::array({4, 1, 0})}, {"auto", Value::array({4, 2})}};
  team["winner"] = 1;
  team["seats"] = Value::array({Value{{"intercepted", true}}, Value{{"intercepted", false}}, Value{{"intercepted", true}}});
  MatchMetrics::settled(stats, team, accounts);
  EXPECT_EQ(stats["team_matches"], 1);
  EXPECT_EQ(stats["team_auto"], 2);
  EXPECT_EQ(stats["first_auto"], 1);
  EXPECT_EQ(stats["first_team_wins"], 1);
  EXPECT_EQ(stats["intercepted_seats"], 2);
  EXPECT_EQ(stats["solo_tables"], 0);
  // The account book is empty, so there are no earlier matches to repeat.
  EXPECT_EQ(stats["team_full_repeat"], 0);
}

}  // namespace
}  // namespace velkor::test
