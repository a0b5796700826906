/*
 * Tests which waiting players are put together: windows that widen with time, limits on tables and
 * cups, priority, captions for those who wait, and the exchange of recent opponents. Some tests
 * call static helpers on hand-made blocks, others queue accounts in a rig and pop groups from it.
 * The property tests pop group after group from seeded queues, with invite between the pops so
 * that the next one meets a changed queue. A search can be cut at a deadline; deferred() is then
 * true and a later pop goes on with it.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "queue_fixture.h"
#include "server/services/queue_service.h"

namespace velkor::test {
namespace {

// Builds a block as it stands after waited seconds, with one rating for all its users. A negative
// window means no limit, and the lag limit then falls away too. start, priority and order keep
// their defaults unless a test sets them afterwards.
QueueBlock block(std::vector<std::string> users, int64_t rating, double waited, double lag = 0.05) {
  QueueBlock b;
  b.users = std::move(users);
  b.rating = rating;
  b.total = rating * b.size();
  b.low = b.high = rating;
  const int64_t radius = TeamParties::window(waited);
  b.radius = radius < 0 ? QueueBlock::UNLIMITED : static_cast<double>(radius);
  b.maxlag = radius < 0 ? QueueBlock::UNLIMITED : TeamParties::lag_window(waited);
  b.lag = lag;
  return b;
}

// The rating window starts at 100 and gains 25 for each full 5 seconds: 119.9 seconds hold 23
// steps, and 100 + 575 = 675. From 120.0 the answer is -1, a mark for no limit and not a distance.
TEST(Selection, WindowsWidenWithTheWait) {
  EXPECT_EQ(TeamParties::window(0.0), 100);
  EXPECT_EQ(TeamParties::window(4.9), 100);
  EXPECT_EQ(TeamParties::window(5.0), 125);
  EXPECT_EQ(TeamParties::window(119.0), 675);
  EXPECT_EQ(TeamParties::window(119.9), 675);
  EXPECT_EQ(TeamParties::window(120.0), -1);
  EXPECT_DOUBLE_EQ(TeamParties::lag_window(0.0), 0.15);
  EXPECT_DOUBLE_EQ(TeamParties::lag_window(60.0), 1.35);
  EXPECT_EQ(QueueService::window(7), 125);
}

TEST(Selection, BothWindowsMustAllowAPair) {
  // The ratings are 300 apart. The narrower window decides, so 600 on one side does not make up
  // for 100 on the other.
  EXPECT_FALSE(block({"a"}, 1000, 0.0).compatible(block({"b"}, 1300, 100.0)));   // 100 against 600
  EXPECT_TRUE(block({"a"}, 1000, 80.0).compatible(block({"b"}, 1300, 100.0)));   // 500 and 600
  EXPECT_FALSE(block({"a"}, 1000, 0.0, 0.05).compatible(block({"b"}, 1000, 60.0, 0.25)));  // lag 0.15 allows 0.2 not
  EXPECT_TRUE(block({"a"}, 1000, 5.0, 0.05).compatible(block({"b"}, 1000, 60.0, 0.25)));
  EXPECT_TRUE(block({"a"}, 0, 120.0, 0.0).compatible(block({"b"}, 9000, 500.0, 5.0)));  // unlimited
}

TEST(Selection, TeamBoundsAndBandLimit) {
  // The arguments count singles, pairs and trios. A pair needs a single, so two pairs alone give
  // 0; thirty singles would fill ten teams, but 8 is the cap.
  EXPECT_EQ(TeamParties::_max_teams(6, 0, 0), 2);
  EXPECT_EQ(TeamParties::_max_teams(2, 2, 0), 2);
  EXPECT_EQ(TeamParties::_max_teams(0, 2, 0), 0);
  EXPECT_EQ(TeamParties::_max_teams(1, 0, 1), 1);
  EXPECT_EQ(TeamParties::_max_teams(30, 0, 0), 8);
  std::vector<QueueBlock> far_apart;
  for (int i = 0; i < 30; ++i) far_apart.push_back(block({numbered("p", i)}, 1000 + 1000 * i, 0.0));
  // Neighbours 1000 points apart lie far outside a window of 100, so no band forms. With the first
  // eight at 1000 to 1070 there are 8 seats for duels, but only 2 whole teams of three.
  EXPECT_EQ(TeamParties::_band_limit(far_apart, false, 8), 0);
  std::vector<QueueBlock> clustered = far_apart;
  for (int i = 0; i < 8; ++i) clustered[i].rating = 1000 + 10 * i;
  EXPECT_EQ(TeamParties::_band_limit(clustered, false, 8), 8);
  EXPECT_EQ(TeamParties::_band_limit(clustered, true, 8), 2);
}

// In lag, a is 0.40 away from b and 0.80 from c. Widening a's window from 0.2 to 0.3 reaches
// nobody new, so the draw is the same; 0.45 reaches b. A shrunken window or a rating moved by one
// point also makes it a different draw.
TEST(Selection, AGrownLagWindowThatReachesANewLagChangesTheDraw) {
  std::vector<QueueBlock> saved = {block({"a"}, 1000, 0.0, 0.10), block({"b"}, 1000, 0.0, 0.50),
                                   block({"c"}, 1000, 0.0, 0.90)};
  saved[0].maxlag = 0.2;
  std::vector<QueueBlock> fresh = saved;
  fresh[0].maxlag = 0.3;
  EXPECT_TRUE(TeamParties::_same_draw(saved, fresh));
  fresh[0].maxlag = 0.45;
  EXPECT_FALSE(TeamParties::_same_draw(saved, fresh));
  fresh = saved;
  fresh[1].maxlag = 0.1;  // shrunk
  EXPECT_FALSE(TeamParties::_same_draw(saved, fresh));
  fresh = saved;
  fresh[2].rating = 1001;
  EXPECT_FALSE(TeamParties::_same_draw(saved, fresh));
}

// Five and four make nine, too many for a table of eight, so nobody is drawn at first. With the
// room of three, 5 + 3 = 8 works and 4 + 3 = 7 does not, so the oldest room is passed over.
TEST(Selection, BlocksOfFiveAndFourNeverShareATable) {
  PartyRig rig;
  std::vector<std::string> five = {"f1", "f2", "f3", "f4", "f5"};
  std::vector<std::string> four = {"q1", "q2", "q3", "q4"};
  std::vector<std::string> three = {"t1", "t2", "t3"};
  for (const auto* room : {&five, &four, &three}) {
    for (const std::string& key : *room) rig.add_account(key);
    rig.room(*room, false);
  }
  rig.search(four, false, 0.0);  // the oldest
  rig.search(five, false, 1.0);
  EXPECT_TRUE(rig.parties.pop_solo(rig.queues, rig.accounts, rig.online, rig.clients, 2.0).empty());
  rig.search(three, false, 2.0);
  std::vector<std::string> group = rig.parties.pop_solo(rig.queues, rig.accounts, rig.online, rig.clients, 3.0);
  std::sort(group.begin(), group.end());
  EXPECT_EQ(group, (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "t1", "t2", "t3"}));
}

TEST(Selection, SevenPlayersFormNothingButSeeTheirCompatibleSeats) {
  PartyRig rig;
  std::vector<std::string> keys;
  for (int i = 0; i < 7; ++i) {
    keys.push_back(numbered("s", i));
    rig.add_account(keys.back(), 1000 + i);
  }
  rig.search(keys, false, 0.0);
  EXPECT_TRUE(rig.parties.pop_solo(rig.queues, rig.accounts, rig.online, rig.clients, 1.0, 0).empty());
  // An empty answer can also mean a search that was cut. deferred() is false here, so this one ran
  // to its end.
  EXPECT_FALSE(rig.parties.deferred());
  const Value info = rig.parties.search_info("s3", rig.queues, rig.accounts, rig.online, rig.clients, 1.0);
  // The count includes the asker: s3 and six others make 7. A key without a ticket gets 0.
  EXPECT_EQ(info["compatible"], 7);
  EXPECT_EQ(rig.parties.search_info("none", rig.queues, rig.accounts, rig.online, rig.clients, 1.0)["compatible"], 0);
}

TEST(Selection, PriorityBlocksAreSeatedFirst) {
  PartyRig rig;
  std::vector<std::string> keys;
  for (int i = 0; i < 12; ++i) {
    keys.push_back(numbered("s", i));
    rig.add_account(keys.back(), 1000 + i);
    rig.search({keys.back()}, false, static_cast<double>(i));
  }
  // The two priority tickets are the youngest of twelve, so by waiting time alone s0 would come
  // first and both could miss the eight seats.
  rig.queues.at("s10")["priority"] = true;
  rig.queues.at("s11")["priority"] = true;
  const std::vector<std::string> group = rig.parties.pop_solo(rig.queues, rig.accounts, rig.online, rig.clients, 20.0);
  ASSERT_EQ(group.size(), 8u);
  EXPECT_EQ(group.front(), "s10");
  EXPECT_NE(std::find(group.begin(), group.end(), "s11"), group.end());
}

TEST(Selection, ThreeByThreeSearchInfoCountsTheSolosPairsNeed) {
  PartyRig rig;
  for (const char* key : {"a1", "a2", "b1", "b2", "c"}) rig.add_account(key);
  rig.room({"a1", "a2"}, true);
  rig.room({"b1", "b2"}, true);
  rig.search({"a1", "a2", "b1", "b2", "c"}, true, 0.0);
  const Value info = rig.parties.search_info("a1", rig.queues, rig.accounts, rig.online, rig.clients, 1.0);
  EXPECT_EQ(info["compatible"], 5);
  // Two pairs call for two singles and c is one of them, so one is still wanted.
  EXPECT_EQ(info["need_solos"], 1);
}

TEST(Selection, WaitingCaptionsFollowTheQueue) {
  using P = TeamParties;
  PartyRig rig;
  EXPECT_EQ(rig.parties.wait_reason(false, 8, rig.queues), P::TEXT_SOLO_SEARCH);
  EXPECT_EQ(rig.parties.wait_reason(false, 7, rig.queues), "");
  EXPECT_EQ(rig.parties.wait_reason(true, 5, rig.queues), P::TEXT_TWO_TRIOS);
  // A party of one searches without a room; larger ones get a 3 x 3 room first.
  const auto team_queue = [](std::vector<std::vector<std::string>> rooms) {
    auto made = std::make_unique<PartyRig>();
    for (const auto& room : rooms) {
      for (const std::string& key : room) made->add_account(key);
      if (room.size() > 1) made->room(room, true);
      made->search(room, true);
    }
    return made;
  };
  // Enough seats may still not form teams. Three pairs lack two singles, and with g they lack one;
  // a trio with two pairs can go on with a single or another trio.
  auto pairs = team_queue({{"a", "b"}, {"c", "d"}, {"e", "f"}});
  EXPECT_EQ(pairs->parties.wait_reason(true, 6, pairs->queues), P::TEXT_PAIRS_TWO);
  auto one = team_queue({{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g"}});
  EXPECT_EQ(one->parties.wait_reason(true, 7, one->queues), P::TEXT_PAIRS_ONE);
  auto trio = team_queue({{"a", "b", "c"}, {"d", "e"}, {"f", "g"}});
  EXPECT_EQ(trio->parties.wait_reason(true, 7, trio->queues), P::TEXT_PAIRS_OR_TRIO);
  auto full = team_queue({{"a", "b", "c"}, {"d", "e", "f"}});
  EXPECT_EQ(full->parties.wait_reason(true, 6, full->queues), P::TEXT_FULL_TRIOS);
}

// The selection's promises over many seeded queues: whole rooms, exact
// tables or whole trios, pairwise compatible blocks.
void check_groups(PartyRig& rig, bool teams, double now, std::vector<std::vector<std::string>>& groups) {
  // The loop ends at an empty pop, so it counts on invite to keep seated players from being drawn
  // again. A failed ASSERT returns from this function alone, and it needs a void function, which
  // is why the groups go out through a reference.
  for (int number = 0;; ++number) {
    // Read before the pop, so that the rooms are known as they were when the group was chosen.
    const std::vector<QueueBlock> blocks = rig.parties._blocks(rig.queues, rig.accounts, rig.online, rig.clients, now, teams);
    const std::vector<std::string> group =
        teams ? rig.parties.pop_team_cup(rig.queues, rig.accounts, rig.online, rig.clients, now)
              : rig.parties.pop_solo(rig.queues, rig.accounts, rig.online, rig.clients, now);
    if (group.empty()) break;
    const std::set<std::string> seated(group.begin(), group.end());
    ASSERT_EQ(seated.size(), group.size());
    if (teams) {
      ASSERT_EQ(group.size() % 3, 0u);
      ASSERT_GE(group.size(), 6u);
      ASSERT_LE(group.size(), 24u);
    } else {
      ASSERT_EQ(group.size(), 8u);
    }
    std::vector<const QueueBlock*> used;
    for (const QueueBlock& b : blocks) {
      const auto in = std::count_if(b.users.begin(), b.users.end(), [&](const std::string& k) { return seated.contains(k); });
      ASSERT_TRUE(in == 0 || in == b.size()) << "a room was split";
      if (in > 0) used.push_back(&b);
    }
    for (std::size_t i = 0; i < used.size(); ++i) {
      for (std::size_t j = i + 1; j < used.size(); ++j) ASSERT_TRUE(used[i]->compatible(*used[j]));
    }
    if (teams) {
      for (const QueueBlock* b : used) {
        const auto at = std::find(group.begin(), group.end(), b->users.front()) - group.begin();
        for (const std::string& member : b->users) {
          const auto other = std::find(group.begin(), group.end(), member) - group.begin();
          ASSERT_EQ(at / 3, other / 3) << "a room was split over teams";
        }
      }
    }
    invite(rig, group, number);
    groups.push_back(group);
  }
}

TEST(SelectionProperty, GroupsAreWholeCompatibleAndExact) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    for (const bool teams : {false, true}) {
      PartyRig rig;
      fill_queue(rig, seed, 60, teams, 200.0);
      std::vector<std::vector<std::string>> groups;
      check_groups(rig, teams, 200.0, groups);
      // The checks run on popped groups alone, so a selection that formed none would otherwise
      // pass.
      EXPECT_FALSE(groups.empty()) << "seed " << seed << " teams " << teams;
    }
  }
}

// Both rigs hold the same queue. whole searches without a limit, while cut is stopped over and
// over and resumed. The groups must match one by one, in the same order of seats, so the result
// may not depend on where a search was stopped.
TEST(SelectionProperty, ASearchCutAtRandomDeadlinesEqualsTheUncutOne) {
  std::mt19937_64 cuts(99);
  for (uint64_t seed = 20; seed < 28; ++seed) {
    for (const bool teams : {false, true}) {
      PartyRig whole;
      PartyRig cut;
      fill_queue(whole, seed, 72, teams, 200.0, 500);
      fill_queue(cut, seed, 72, teams, 200.0, 500);
      cut.step_us = 1;
      const auto pop = [&](PartyRig& rig, int64_t deadline) {
        return teams ? rig.parties.pop_team_cup(rig.queues, rig.accounts, rig.online, rig.clients, 200.0, deadline)
                     : rig.parties.pop_solo(rig.queues, rig.accounts, rig.online, rig.clients, 200.0, deadline);
      };
      int resumed = 0;
      for (int number = 0; number < 12; ++number) {
        const std::vector<std::string> expected = pop(whole, 0);
        std::vector<std::string> got;
        while (true) {
          // The deadline is set 1 to 6 past the present ticks, so a retry has time left to move
          // on.
          got = pop(cut, cut.ticks + 1 + static_cast<int64_t>(cuts() % 6));
          if (!cut.parties.deferred()) break;
          ++resumed;
          ASSERT_TRUE(got.empty());
        }
        ASSERT_EQ(got, expected) << "seed " << seed << " group " << number;
        if (expected.empty()) break;
        // Both queues take the same invitation, or the next two pops would search different
        // players.
        invite(whole, expected, number);
        invite(cut, got, number);
      }
      // Shows that at least one search was really cut; without that the comparison would prove
      // nothing.
      EXPECT_GT(resumed, 0) << "seed " << seed;
    }
  }
}

TEST(SelectionProperty, ANewTicketStartsANewJob) {
  PartyRig whole;
  PartyRig cut;
  fill_queue(whole, 5, 40, false, 200.0, 500);
  fill_queue(cut, 5, 40, false, 200.0, 500);
  cut.step_us = 1;
  // This pop can leave a half-done search behind. The late ticket then joins both queues, and
  // carrying on with the old work would overlook it, while whole searches from the start.
  cut.parties.pop_solo(cut.queues, cut.accounts, cut.online, cut.clients, 200.0, cut.ticks + 2);
  for (PartyRig* rig : {&whole, &cut}) {
    rig->add_account("late", 1000);
    rig->search({"late"}, false, 150.0);
  }
  std::vector<std::string> got;
  do {
    got = cut.parties.pop_solo(cut.queues, cut.accounts, cut.online, cut.clients, 200.0, cut.ticks + 3);
  } while (cut.parties.deferred());
  EXPECT_EQ(got, whole.parties.pop_solo(whole.queues, whole.accounts, whole.online, whole.clients, 200.0));
}

// Fresher opponents: a block that met the rest recently gives its place to
// an equal block that did not.
struct FreshRig {
  AccountBook accounts;
  std::vector<QueueBlock> blocks;

  // Players have met when the same id stands in both histories.
  void player(const std::string& key, std::vector<std::string> matches) {
    AccountRecord record;
    record.nick = key;
    for (const std::string& id : matches) {
      Value entry = make_dict();
      entry["id"] = id;
      entry["teams"] = false;
      record.history.push_back(entry);
    }
    accounts.put(key, std::move(record));
  }
};

TEST(Selection, FresherOpponentsReplaceOnlyAnEqualBlock) {
  // The order of adding fixes the indices: head 0, old 1, the six fillers 2 to 7, spare 8. old
  // shares m1 with head and spare shares nothing, so old is the one to give way.
  const auto build = [](int64_t spare_rating, double spare_start, bool old_priority) {
    FreshRig rig;
    rig.player("head", {"m1", "m2"});
    rig.player("old", {"m1"});
    rig.player("spare", {});
    for (int i = 0; i < 6; ++i) rig.player(numbered("x", i), {});
    rig.blocks.push_back(block({"head"}, 1000, 10.0));
    rig.blocks.push_back(block({"old"}, 1010, 10.0));
    rig.blocks.back().priority = old_priority;
    for (int i = 0; i < 6; ++i) rig.blocks.push_back(block({numbered("x", i)}, 1000, 10.0));
    rig.blocks.push_back(block({"spare"}, spare_rating, 10.0));
    rig.blocks.back().start = spare_start;
    return rig;
  };
  struct Case {
    int64_t rating;
    double start;
    bool priority;
    bool swapped;
  };
  // Only the first case swaps, with equal ratings of 1010 and a start of 3.0. One rating point
  // more, a start of 5.1, or priority on old prevents it.
  for (const Case& c : {Case{1010, 3.0, false, true}, Case{1011, 3.0, false, false}, Case{1010, 5.1, false, false},
                        Case{1010, 0.0, true, false}}) {
    FreshRig rig = build(c.rating, c.start, c.priority);
    std::vector<int> pool = TeamParties::_nearby(rig.blocks, 0);
    const std::vector<int> chosen = TeamParties::_duel_group(rig.blocks, 0, pool);
    ASSERT_EQ(chosen.size(), 8u);
    ASSERT_NE(std::find(chosen.begin(), chosen.end(), 1), chosen.end());
    const std::vector<int> fresh = TeamParties::_fresh_duel(rig.blocks, 0, pool, chosen, rig.accounts);
    ASSERT_EQ(fresh.size(), chosen.size());
    const bool swapped = std::find(fresh.begin(), fresh.end(), 8) != fresh.end();
    EXPECT_EQ(swapped, c.swapped) << c.rating << " " << c.start;
    // Without a swap the group must keep its order as well as its members.
    if (!swapped) {
      EXPECT_EQ(fresh, chosen);
    }
  }
}

TEST(SelectionProperty, FresherOpponentsKeepSeatsPriorityAndMeans) {
  std::mt19937_64 gen(7);
  for (int round = 0; round < 200; ++round) {
    FreshRig rig;
    const int count = 14;
    for (int i = 0; i < count; ++i) {
      // Three ids out of four for each player make shared matches frequent, and just three
      // possible ratings leave many equal blocks to exchange.
      std::vector<std::string> matches;
      for (int m = 0; m < 3; ++m) matches.push_back(numbered("m", gen() % 4));
      rig.player(numbered("p", i), matches);
      rig.blocks.push_back(block({numbered("p", i)}, 1000 + 10 * static_cast<int64_t>(gen() % 3), 10.0));
      rig.blocks.back().start = static_cast<double>(gen() % 8);
      rig.blocks.back().priority = gen() % 4 == 0;
      rig.blocks.back().order = i;
    }
    const std::vector<int> pool = TeamParties::_nearby(rig.blocks, 0);
    const std::vector<int> chosen = TeamParties::_duel_group(rig.blocks, 0, pool);
    if (chosen.empty()) continue;
    const std::vector<int> fresh = TeamParties::_fresh_duel(rig.blocks, 0, pool, chosen, rig.accounts);
    // Equal multisets of rating and priority mean equal sums and means. The seat count goes in as
    // a negative number, -8 for eight seats, so it cannot be taken for a rating.
    const auto profile = [&](const std::vector<int>& group) {
      std::multiset<std::pair<int64_t, bool>> out;
      int seats = 0;
      for (int index : group) {
        out.insert({rig.blocks[index].rating, rig.blocks[index].priority});
        seats += rig.blocks[index].size();
      }
      out.insert({-seats, false});
      return out;
    };
    ASSERT_EQ(profile(fresh), profile(chosen));
    // Block 0 is the one the table is gathered around, so it is not exchanged and stays in front.
    ASSERT_EQ(fresh.front(), 0);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      for (std::size_t j = i + 1; j < fresh.size(); ++j) {
        ASSERT_TRUE(rig.blocks[fresh[i]].compatible(rig.blocks[fresh[j]]));
      }
    }
  }
}

}  // namespace
}  // namespace velkor::test
