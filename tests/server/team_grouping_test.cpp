/*
 * Checks how queue blocks are seated in teams of three, for a match of two teams and for cups of
 * three or more. Blocks are built by hand without rating or lag limits, and the first one is the
 * block a group is gathered around. Seating comes back as a flat list of users whose consecutive
 * threes are the teams, so the tests compare sets of teams or divide a position by three. The
 * random tests use fixed seeds, so a failure can be repeated.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "party_rig.h"

namespace velkor::test {
namespace {

// Takes one rating for each user. ratings must not be empty, since its minimum is dereferenced and
// its size is a divisor. The mean is cut to a whole number: 900 and 1101 give total 2001, rating
// 1000 and spread 201.
QueueBlock team_block(std::vector<std::string> users, std::vector<int64_t> ratings, bool priority = false) {
  QueueBlock b;
  b.users = std::move(users);
  b.low = *std::min_element(ratings.begin(), ratings.end());
  b.high = *std::max_element(ratings.begin(), ratings.end());
  for (int64_t r : ratings) b.total += r;
  b.rating = b.total / static_cast<int64_t>(ratings.size());
  b.spread = b.high - b.low;
  b.radius = QueueBlock::UNLIMITED;
  b.maxlag = QueueBlock::UNLIMITED;
  b.priority = priority;
  return b;
}

std::vector<int> pool_of(std::vector<QueueBlock>& blocks) { return TeamParties::_nearby(blocks, 0); }

// The size must be a multiple of three, or the indexing runs past the end. Sets drop the order of
// seats and teams and leave only who plays with whom.
std::set<std::set<std::string>> teams_of(const std::vector<std::string>& users) {
  std::set<std::set<std::string>> teams;
  for (std::size_t i = 0; i < users.size(); i += 3) teams.insert({users[i], users[i + 1], users[i + 2]});
  return teams;
}

// Two pairs and two singles allow one shape only, a single beside each pair, because two pairs
// together would need four seats.
TEST(TeamGrouping, APairIsNeverSeatedWithoutASingle) {
  std::vector<QueueBlock> blocks = {team_block({"p1", "p2"}, {1000, 1000}), team_block({"q1", "q2"}, {1000, 1000}),
                                    team_block({"s"}, {1000}), team_block({"t"}, {1000})};
  const std::vector<std::string> match = TeamParties::_two_groups(blocks, 0, pool_of(blocks));
  ASSERT_EQ(match.size(), 6u);
  EXPECT_EQ(match[0], "p1");
  EXPECT_EQ(match[1], "p2");
  const std::set<std::string> second(match.begin() + 3, match.end());
  EXPECT_TRUE(second.contains("q1") && second.contains("q2"));
  // Four seats cannot fill two teams; the answer is an empty list, not a partial one.
  std::vector<QueueBlock> pairs_only = {blocks[0], blocks[1]};
  EXPECT_TRUE(TeamParties::_two_groups(pairs_only, 0, pool_of(pairs_only)).empty());
}

TEST(TeamGrouping, ATrioAndThreeSinglesMakeAMatchAndThreeTriosACup) {
  std::vector<QueueBlock> match_blocks = {team_block({"s1"}, {1000}), team_block({"a", "b", "c"}, {1000, 1000, 1000}),
                                          team_block({"s2"}, {1000}), team_block({"s3"}, {1000})};
  const std::vector<std::string> match = TeamParties::_two_groups(match_blocks, 0, pool_of(match_blocks));
  ASSERT_EQ(match.size(), 6u);
  EXPECT_EQ(match[0], "s1");  // the first block's team comes first
  EXPECT_EQ(teams_of(match), (std::set<std::set<std::string>>{{"s1", "s2", "s3"}, {"a", "b", "c"}}));

  std::vector<QueueBlock> trios = {team_block({"a1", "a2", "a3"}, {1, 1, 1}), team_block({"b1", "b2", "b3"}, {1, 1, 1}),
                                   team_block({"c1", "c2", "c3"}, {1, 1, 1})};
  TeamParties parties;
  // The counts {0, 0, 3} agree with the pool, which holds three trios and nothing smaller.
  const std::vector<std::string> cup = parties._cup_group(trios, 0, pool_of(trios), {0, 0, 3}, 3);
  EXPECT_EQ(teams_of(cup), (std::set<std::set<std::string>>{{"a1", "a2", "a3"}, {"b1", "b2", "b3"}, {"c1", "c2", "c3"}}));
}

// The split is the lexicographic least (gap, spread) over every division
// that seats the first block's side with exactly three.
TEST(TeamGrouping, ASplitPrefersAZeroSumGapOverCloserRanges) {
  // Even rounds have six singles, odd ones a pair and four singles. Ratings run from 900 to 1100
  // in steps of 50, so equal gaps are common and the spread has to decide.
  std::mt19937_64 gen(3);
  for (int round = 0; round < 300; ++round) {
    std::vector<QueueBlock> blocks;
    const bool with_pair = round % 2 == 1;
    if (with_pair) blocks.push_back(team_block({"p1", "p2"}, {900 + 50 * int64_t(gen() % 5), 900 + 50 * int64_t(gen() % 5)}));
    while (blocks.size() < (with_pair ? 5u : 6u)) {
      blocks.push_back(team_block({numbered("s", blocks.size())}, {900 + 50 * int64_t(gen() % 5)}));
    }
    std::vector<int> selection(blocks.size());
    for (std::size_t i = 0; i < selection.size(); ++i) selection[i] = static_cast<int>(i);
    const TeamParties::Split split = TeamParties::_split(blocks, selection);
    ASSERT_TRUE(split.found);
    std::pair<int64_t, int64_t> least{INT64_MAX, INT64_MAX};
    // A set bit puts that block on the side of block 0, whose own bit stays clear because the mask
    // grows by two. Six singles leave 10 divisions of three against three, a pair with four
    // singles leaves 4.
    for (uint32_t mask = 0; mask < (1u << blocks.size()); mask += 2) {
      int64_t seats = blocks[0].size();
      for (std::size_t i = 1; i < blocks.size(); ++i) seats += (mask >> i & 1) ? blocks[i].size() : 0;
      if (seats != 3) continue;
      int64_t sum[2] = {0, 0}, low[2] = {INT64_MAX, INT64_MAX}, high[2] = {INT64_MIN, INT64_MIN};
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int side = i > 0 && (mask >> i & 1) ? 0 : (i == 0 ? 0 : 1);
        sum[side] += blocks[i].total;
        low[side] = std::min(low[side], blocks[i].low);
        high[side] = std::max(high[side], blocks[i].high);
      }
      // Pairs compare by gap first, so (0, 200) beats (50, 0).
      least = std::min(least, {std::llabs(sum[0] - sum[1]), std::llabs((high[0] - low[0]) - (high[1] - low[1]))});
    }
    ASSERT_EQ(std::make_pair(split.gap, split.spread), least);
  }
  // Found outranks not found, priority outranks the gap (400 wins against 50), and the gap
  // outranks the distance (40 wins against 50 despite 900).
  TeamParties::Split none;
  TeamParties::Split some;
  some.found = true;
  some.gap = 50;
  EXPECT_TRUE(TeamParties::_better(some, none));
  TeamParties::Split priority = some;
  priority.priority = 1;
  priority.gap = 400;
  EXPECT_TRUE(TeamParties::_better(priority, some));
  TeamParties::Split closer = some;
  closer.gap = 40;
  closer.distance = 900;
  EXPECT_TRUE(TeamParties::_better(closer, some));
}

// The trio is a team already, so the draw divides six singles: C(6,3) / 2 = 10 ways, all tied on
// rating. 4000 seeds give about 400 each; with a standard deviation near 19, the margin of 90 is
// more than four of them.
TEST(TeamGrouping, EquallyGoodThreeTeamDrawsComeWithEqualChance) {
  std::vector<QueueBlock> blocks = {team_block({"a", "b", "c"}, {1000, 1000, 1000})};
  for (int i = 0; i < 6; ++i) blocks.push_back(team_block({numbered("s", i)}, {1000}));
  const std::vector<int> selection = {0, 1, 2, 3, 4, 5, 6};
  std::map<std::set<std::set<std::string>>, int> seen;
  constexpr int DRAWS = 4000;
  for (int seed = 0; seed < DRAWS; ++seed) {
    SeededRng rng(seed);
    const std::vector<std::string> users = TeamParties::_draw_teams(blocks, selection, 3, rng);
    ASSERT_EQ(users.size(), 9u);
    ++seen[teams_of(users)];
  }
  ASSERT_EQ(seen.size(), 10u);  // six singles into two teams of three
  for (const auto& [teams, count] : seen) {
    EXPECT_TRUE(teams.contains({"a", "b", "c"}));
    EXPECT_GT(count, DRAWS / 10 - 90);
    EXPECT_LT(count, DRAWS / 10 + 90);
  }
}

TEST(TeamGrouping, LargerCupsKeepRoomsWholeAndTeamsOfThree) {
  std::mt19937_64 gen(11);
  for (int round = 0; round < 200; ++round) {
    const int team_count = 4 + static_cast<int>(gen() % 5);
    std::vector<QueueBlock> blocks;
    int seats = 0;
    int number = 0;
    const auto key = [&] { return numbered("u", number++); };
    // A pair always brings a single along, so a division into whole teams exists. With one or two
    // seats left only a single is added, which makes the total end exactly at 3 * team_count.
    while (seats < 3 * team_count) {
      const int left = 3 * team_count - seats;
      const int kind = static_cast<int>(gen() % 3);
      const auto rating = [&] { return 800 + int64_t(gen() % 800); };
      if (kind == 2 && left >= 3) {
        blocks.push_back(team_block({key(), key(), key()}, {rating(), rating(), rating()}));
        seats += 3;
      } else if (kind == 1 && left >= 3) {
        blocks.push_back(team_block({key(), key()}, {rating(), rating()}));
        blocks.push_back(team_block({key()}, {rating()}));
        seats += 3;
      } else {
        blocks.push_back(team_block({key()}, {rating()}));
        seats += 1;
      }
    }
    std::vector<int> selection(blocks.size());
    for (std::size_t i = 0; i < selection.size(); ++i) selection[i] = static_cast<int>(i);
    SeededRng rng(round);
    const std::vector<std::string> users = TeamParties::_draw_teams(blocks, selection, team_count, rng);
    ASSERT_EQ(users.size(), static_cast<std::size_t>(3 * team_count));
    ASSERT_EQ(std::set<std::string>(users.begin(), users.end()).size(), users.size());
    for (const QueueBlock& b : blocks) {
      // Position divided by three is the team number. A pair at 2 and 3 would fall in teams 0 and
      // 1 and fail.
      const auto at = std::find(users.begin(), users.end(), b.users.front()) - users.begin();
      for (const std::string& member : b.users) {
        ASSERT_EQ((std::find(users.begin(), users.end(), member) - users.begin()) / 3, at / 3);
      }
    }
  }
}

// Four strong players for four teams, so one in each is the even placing. The names carry the
// index into ratings: s0 to s3 are rated 1700 and up.
TEST(TeamGrouping, TheGreedyCupPlacesStrongSinglesApart) {
  std::vector<QueueBlock> blocks;
  const std::vector<int64_t> ratings = {2000, 1900, 1800, 1700, 1000, 1000, 1000, 1000, 500, 500, 500, 500};
  for (std::size_t i = 0; i < ratings.size(); ++i) blocks.push_back(team_block({numbered("s", i)}, {ratings[i]}));
  std::vector<int> selection(blocks.size());
  for (std::size_t i = 0; i < selection.size(); ++i) selection[i] = static_cast<int>(i);
  SeededRng rng(5);
  const std::vector<std::string> users = TeamParties::_draw_teams(blocks, selection, 4, rng);
  for (std::size_t team = 0; team < 4; ++team) {
    int strong = 0;
    for (std::size_t seat = 0; seat < 3; ++seat) {
      const std::string& key = users[team * 3 + seat];
      strong += std::stoi(key.substr(1)) < 4 ? 1 : 0;
    }
    EXPECT_EQ(strong, 1) << "team " << team;
  }
}

}  // namespace
}  // namespace velkor::test
