/*
 * Turns queue tickets into blocks, each a lone player or a whole room, and searches them for one
 * full duel or one set of teams. Each block in turn serves as the first block, the blocks
 * compatible with it form a pool, and a group is built from that pool. A pool that looked
 * sufficient but gave no group is split into smaller pools that wait on a stack. A search may stop
 * at its deadline, so its state stays in a lane as a job, and a later call resumes it if the
 * blocks still match. The waiting-info functions read the same blocks but leave the lanes alone.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "run/seasons.h"
#include "server/account_roster.h"
#include "server/match_metrics.h"
#include "server/team_parties.h"

namespace velkor {

namespace {

// From this wait on, window() reports no rating limit, and _blocks then lifts the lag limit as
// well.
constexpr double WINDOW_OPEN_SECONDS = 120.0;
// With the step below, a 10 second wait allows a lag of 0.15 + 0.02 * 10 = 0.35.
constexpr double LAG_START = 0.15;
constexpr double LAG_STEP = 0.02;   // per second waited
constexpr int TEAM_SEATS_MAX = 24;  // eight teams of three

// Counts blocks by kind, used as the index: singles, pairs, trios. The first block is added
// separately because a pool leaves it out.
std::array<int, 3> kind_counts(const std::vector<QueueBlock>& blocks, int first, const std::vector<int>& pool) {
  std::array<int, 3> counts{};
  ++counts[blocks[first].kind()];
  for (int index : pool) ++counts[blocks[index].kind()];
  return counts;
}

std::vector<std::string> users_of(const std::vector<QueueBlock>& blocks, const std::vector<int>& selection) {
  std::vector<std::string> users;
  for (int index : selection) users.insert(users.end(), blocks[index].users.begin(), blocks[index].users.end());
  return users;
}

// Match ids shared by two players' recent lists.
int shared_matches(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  int shared = 0;
  for (const std::string& id : a) shared += static_cast<int>(std::count(b.begin(), b.end(), id));
  return shared;
}

}  // namespace

// Rating radius for a wait: 100 at first, 25 more for each full 5 seconds. A wait of 37 seconds
// has 7 full steps and gives 275. The result -1 means no limit, so callers must test for a
// negative value before using it as a width.
int64_t TeamParties::window(double seconds) {
  if (seconds >= WINDOW_OPEN_SECONDS) return -1;
  const auto steps = static_cast<int64_t>(std::floor(std::max(0.0, seconds) / 5.0));
  return 100 + 25 * steps;
}

double TeamParties::lag_window(double seconds) { return LAG_START + LAG_STEP * std::max(0.0, seconds); }

// A key without an account counts as START_RATING, so new players can be matched and averaged like
// others.
int64_t TeamParties::rating_of(const AccountBook& accounts, const std::string& key, bool teams) {
  const AccountRecord* account = accounts.find(key);
  if (account == nullptr) return AccountRecord::START_RATING;
  // The season rules read through a mutable view; matchmaking only reads.
  return Seasons::matchmaking(AccountRoster::view(const_cast<AccountRecord&>(*account)), teams);
}

// An empty list gives 0, which also avoids a division by zero. Halves round away from zero: 1000
// and 1001 average to 1001.
int64_t TeamParties::average(const std::vector<std::string>& ids, const AccountBook& accounts, bool teams) {
  if (ids.empty()) return 0;
  int64_t total = 0;
  for (const std::string& id : ids) total += rating_of(accounts, id, teams);
  return std::llround(static_cast<double>(total) / static_cast<double>(ids.size()));
}

// Builds one block per searching room or lone player for the given mode, sorted by priority, then
// longest wait. A block's index in this list is what the search functions pass around, so the list
// must not be reordered while such indexes are in use.
std::vector<QueueBlock> TeamParties::_blocks(const Queues& queues, const AccountBook& accounts, const Online& online,
                                             const Clients& clients, double now, bool teams) const {
  std::vector<QueueBlock> blocks;
  for (const auto& [key, ticket] : queues) {
    if (get_bool(ticket, "teams", false) != teams || get_bool(ticket, "cup", false)) continue;
    if (!get_string(ticket, "group", "").empty()) continue;
    const PartyRoom* room = room_of(key);
    // Every member of a room has a ticket, but the room is built from its front member's ticket
    // alone. Without this test a room of three would appear three times.
    if (room != nullptr && (room->friendly || room->members.front() != key)) continue;
    QueueBlock block;
    block.users = room != nullptr ? room->members : std::vector<std::string>{key};
    bool searchable = true;
    // Reversed extremes, so the first member's rating sets both low and high.
    block.low = INT64_MAX;
    block.high = INT64_MIN;
    for (const std::string& user : block.users) {
      const auto held = queues.find(user);
      const auto socket = online.find(user);
      // One member without a free ticket or a connection rules out the whole room, since a room is
      // matched together or not at all.
      if (held == queues.end() || !get_string(held->second, "group", "").empty() || socket == online.end()) {
        searchable = false;
        break;
      }
      const auto record = clients.find(socket->second);
      // The slowest member sets the lag of the block. A member without a client record leaves it
      // unchanged.
      if (record != clients.end()) block.lag = std::max(block.lag, record->second.rtt);
      const int64_t rating = rating_of(accounts, user, teams);
      block.total += rating;
      block.low = std::min(block.low, rating);
      block.high = std::max(block.high, rating);
    }
    if (!searchable) continue;
    block.rating = std::llround(static_cast<double>(block.total) / block.size());
    block.spread = block.high - block.low;
    // A ticket without a start time counts as queued just now, so its windows are at their
    // narrowest.
    block.start = get_real(ticket, "start", now);
    const double waited = std::max(0.0, now - block.start);
    const int64_t radius = window(waited);
    block.radius = radius < 0 ? QueueBlock::UNLIMITED : static_cast<double>(radius);
    block.maxlag = radius < 0 ? QueueBlock::UNLIMITED : lag_window(waited);
    block.priority = get_bool(ticket, "priority", false);
    // Position at creation. It settles equal priority and start in the sorts, which keeps the
    // result repeatable for the same queue order.
    block.order = static_cast<int>(blocks.size());
    blocks.push_back(std::move(block));
  }
  std::stable_sort(blocks.begin(), blocks.end(), [](const QueueBlock& a, const QueueBlock& b) {
    if (a.priority != b.priority) return a.priority;
    if (a.start != b.start) return a.start < b.start;
    return a.order < b.order;
  });
  return blocks;
}

// Same blocks as _blocks, minus those whose front ticket holds gather_until, and with the wait
// ranked above priority instead of below it.
std::vector<QueueBlock> TeamParties::fill_blocks(const Queues& queues, const AccountBook& accounts,
                                                 const Online& online, const Clients& clients, double now,
                                                 bool teams) const {
  std::vector<QueueBlock> blocks = _blocks(queues, accounts, online, clients, now, teams);
  std::erase_if(blocks, [&](const QueueBlock& block) {
    // at() finds its key here because _blocks kept only blocks whose users all have tickets.
    return has_member(queues.at(block.users.front()), "gather_until");
  });
  std::stable_sort(blocks.begin(), blocks.end(), [](const QueueBlock& a, const QueueBlock& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.priority != b.priority) return a.priority;
    return a.order < b.order;
  });
  return blocks;
}

// Stores each block's rating distance and spread gap to the first block. The values hold for that
// first block only, so this must run again before another one is tried; the choice of duel swaps
// and of teams reads them.
void TeamParties::_relate(std::vector<QueueBlock>& blocks, int first) {
  const QueueBlock& head = blocks[first];
  const int64_t rating = head.rating;
  const int64_t spread = head.spread;
  const bool unlimited = head.unlimited();
  for (QueueBlock& block : blocks) {
    block.distance = std::llabs(block.rating - rating);
    // Once either block has waited long enough to be unlimited, the difference in spread no longer
    // counts against it.
    block.spread_gap = unlimited || block.unlimited() ? 0 : std::llabs(block.spread - spread);
  }
}

std::vector<int> TeamParties::_nearby(std::vector<QueueBlock>& blocks, int first) {
  _relate(blocks, first);
  return _neighbourhood(blocks, first);
}

// Indexes of the blocks compatible with the first one, best partner first: priority, then closest
// rating, closest spread, longest wait. Members of the pool are checked against the first block
// but not against each other; _fits does that later. It computes its own distances, so it also
// works on blocks that _relate has not touched.
std::vector<int> TeamParties::_neighbourhood(const std::vector<QueueBlock>& blocks, int first) {
  const QueueBlock& head = blocks[first];
  struct Entry {
    int index;
    int64_t distance;
    int64_t spread_gap;
  };
  std::vector<Entry> entries;
  for (int index = 0; index < static_cast<int>(blocks.size()); ++index) {
    const QueueBlock& block = blocks[index];
    if (index == first || !block.compatible(head)) continue;
    const int64_t gap = head.unlimited() || block.unlimited() ? 0 : std::llabs(block.spread - head.spread);
    entries.push_back({index, std::llabs(block.rating - head.rating), gap});
  }
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    const QueueBlock& x = blocks[a.index];
    const QueueBlock& y = blocks[b.index];
    if (x.priority != y.priority) return x.priority;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.spread_gap != b.spread_gap) return a.spread_gap < b.spread_gap;
    if (x.start != y.start) return x.start < y.start;
    return x.order < y.order;
  });
  std::vector<int> pool;
  pool.reserve(entries.size());
  for (const Entry& entry : entries) pool.push_back(entry.index);
  return pool;
}

// Tells whether a candidate is compatible with every block already taken. Compatibility with one
// block says nothing about the others, so each addition has to pass this. An empty list accepts
// any candidate.
bool TeamParties::_fits(const std::vector<QueueBlock>& blocks, int candidate, const std::vector<int>& taken) {
  return std::all_of(taken.begin(), taken.end(),
                     [&](int other) { return blocks[other].compatible(blocks[candidate]); });
}

// Most teams the block counts allow, ignoring compatibility. A pair needs a single, and the
// singles left over form teams in threes. With 5 singles, 2 pairs and 1 trio: 1 trio, 2 completed
// pairs and 3 / 3 = 1 team of singles give 4. Pairs without a single add nothing.
int TeamParties::_max_teams(int singles, int pairs, int trios) {
  const int pairs_used = std::min(singles, pairs);
  return std::min(TEAM_MAX, trios + pairs_used + (singles - pairs_used) / 3);
}

// Lowers the maximum to what one band of ratings, and then one band of lags, can hold. The band is
// as wide as the widest window of any block, so the result is a generous upper bound and not a
// promise that a group exists. For singles rated 1000, 1100 and 1600 with a widest radius of 250,
// the best band holds 2 seats. Too few for one match gives 0.
int TeamParties::_band_limit(const std::vector<QueueBlock>& blocks, bool teams, int maximum) {
  for (int axis = 0; axis < 2 && !blocks.empty(); ++axis) {
    const auto value = [axis](const QueueBlock& b) { return axis == 0 ? static_cast<double>(b.rating) : b.lag; };
    const auto width = [axis](const QueueBlock& b) { return axis == 0 ? b.radius : b.maxlag; };
    double span = 0.0;
    double lowest = value(blocks.front());
    double highest = lowest;
    for (const QueueBlock& block : blocks) {
      span = std::max(span, width(block));
      lowest = std::min(lowest, value(block));
      highest = std::max(highest, value(block));
    }
    // All values lie in one band, so this axis cannot lower the maximum.
    if (highest - lowest <= span) continue;
    std::vector<int> order(blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return value(blocks[a]) < value(blocks[b]); });
    int best = 0;
    std::size_t end = 0;
    int seats = 0;
    std::array<int, 3> counts{};
    // Slides the band over the sorted values. The end index moves forward only, so each block
    // enters the totals once and leaves them once. Reaching the maximum stops the scan, as more
    // would not change the result.
    for (std::size_t begin = 0; begin < order.size() && best < maximum; ++begin) {
      while (end < order.size() && value(blocks[order[end]]) - value(blocks[order[begin]]) <= span) {
        seats += blocks[order[end]].size();
        ++counts[blocks[order[end]].kind()];
        ++end;
      }
      best = std::max(best, teams ? _max_teams(counts[0], counts[1], counts[2]) : seats);
      seats -= blocks[order[begin]].size();
      --counts[blocks[order[begin]].kind()];
    }
    maximum = std::min(maximum, best);
  }
  return maximum < (teams ? 2 : DUEL_SIZE) ? 0 : maximum;
}

// Splits a failed pool in two around an extreme rating or lag that some block cannot reach. One
// part leaves out the blocks at the extreme; the other keeps just the blocks whose own window
// reaches it. Both are smaller than the pool, so repeated splitting ends. With ratings 1000, 1100
// and 1400, equal lags and a radius of 250, 1000 cannot reach 1400: the parts are {1000, 1100} and
// {1400}.
void TeamParties::_alternatives(const std::vector<QueueBlock>& blocks, const std::vector<int>& pool,
                                std::vector<std::vector<int>>& stack) {
  if (pool.size() < 2) return;
  double low_rating = static_cast<double>(blocks[pool.front()].rating);
  double high_rating = low_rating;
  double low_lag = blocks[pool.front()].lag;
  double high_lag = low_lag;
  for (int index : pool) {
    low_rating = std::min(low_rating, static_cast<double>(blocks[index].rating));
    high_rating = std::max(high_rating, static_cast<double>(blocks[index].rating));
    low_lag = std::min(low_lag, blocks[index].lag);
    high_lag = std::max(high_lag, blocks[index].lag);
  }
  int axis = -1;
  double point = 0.0;
  // The first block in pool order with an extreme out of reach decides the split, and for each
  // block rating is tested before lag.
  for (int index : pool) {
    const QueueBlock& b = blocks[index];
    const auto rating = static_cast<double>(b.rating);
    if (rating - low_rating > b.radius) {
      axis = 0, point = low_rating;
    } else if (high_rating - rating > b.radius) {
      axis = 0, point = high_rating;
    } else if (b.lag - low_lag > b.maxlag) {
      axis = 1, point = low_lag;
    } else if (high_lag - b.lag > b.maxlag) {
      axis = 1, point = high_lag;
    }
    if (axis >= 0) break;
  }
  // Every window covers the whole pool on both axes, so a split would only take away blocks.
  if (axis < 0) return;
  std::vector<int> without;
  std::vector<int> within;
  for (int index : pool) {
    const QueueBlock& b = blocks[index];
    const double value = axis == 0 ? static_cast<double>(b.rating) : b.lag;
    const double width = axis == 0 ? b.radius : b.maxlag;
    if (value != point) without.push_back(index);
    if (std::fabs(value - point) <= width) within.push_back(index);
  }
  // The part holding the best partner is pushed last and so tried first. When both parts hold it,
  // the one around the extreme goes first. The other part waits below it on the stack.
  const int lead = pool.front();
  const bool within_leads = std::find(within.begin(), within.end(), lead) != within.end();
  std::vector<int>& popped_first = within_leads ? within : without;
  std::vector<int>& popped_later = within_leads ? without : within;
  if (!popped_later.empty()) stack.push_back(std::move(popped_later));
  if (!popped_first.empty()) stack.push_back(std::move(popped_first));
}

// Tells whether a saved search is still valid for newly built blocks. Everything compared must be
// equal except the lag window, which grows with every moment of waiting; it may differ as long as
// it brings no new lag into reach. Without that allowance almost every later call would start
// over.
bool TeamParties::_same_draw(const std::vector<QueueBlock>& saved, const std::vector<QueueBlock>& fresh) {
  if (saved.size() != fresh.size()) return false;
  double narrowest = QueueBlock::UNLIMITED;
  double low_lag = QueueBlock::UNLIMITED;
  double high_lag = -QueueBlock::UNLIMITED;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const QueueBlock& a = saved[i];
    const QueueBlock& b = fresh[i];
    if (a.users != b.users || a.start != b.start || a.priority != b.priority || a.order != b.order ||
        a.rating != b.rating || a.spread != b.spread || a.total != b.total || a.radius != b.radius || a.lag != b.lag ||
        b.maxlag < a.maxlag) {
      return false;
    }
    if (b.maxlag > a.maxlag) narrowest = std::min(narrowest, a.maxlag);
    low_lag = std::min(low_lag, a.lag);
    high_lag = std::max(high_lag, a.lag);
  }
  const double span = saved.empty() ? 0.0 : high_lag - low_lag;
  // Even the narrowest window that grew already covered all lags before, so growth opened nothing
  // new.
  if (span <= narrowest) return true;
  // A grown lag window must not have reached a lag it did not reach before.
  std::vector<double> lags;
  for (const QueueBlock& block : saved) lags.push_back(block.lag);
  std::sort(lags.begin(), lags.end());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const double old_window = saved[i].maxlag;
    const double new_window = fresh[i].maxlag;
    // Skips windows that did not grow and those that already spanned every lag.
    if (!(new_window > old_window) || !(old_window < span)) continue;
    const double lag = saved[i].lag;
    // Finds the nearest lag just outside the old window on each side. With lags 0.05 and 0.40 and
    // an old window of 0.30, growing to 0.34 changes nothing, while 0.36 reaches over the gap of
    // 0.35 and ends the saved search.
    const auto below = std::lower_bound(lags.begin(), lags.end(), lag - old_window);
    if (below != lags.begin() && lag - *std::prev(below) <= new_window) return false;
    const auto above = std::upper_bound(lags.begin(), lags.end(), lag + old_window);
    if (above != lags.end() && *above - lag <= new_window) return false;
  }
  return true;
}

// Fills the duel's remaining seats by recording, for each seat count, the first compatible
// selection that reaches it. The pool order decides which blocks get in, so better partners are
// favoured. With partial set, the fullest selection found is returned instead of nothing; a first
// block larger than a duel still gives an empty group.
std::vector<int> TeamParties::_duel_group(const std::vector<QueueBlock>& blocks, int first,
                                          const std::vector<int>& pool, bool partial) {
  const int need = DUEL_SIZE - blocks[first].size();
  if (need < 0) return {};
  // selections[c]: the first selection that reached c seats beyond the first block.
  std::vector<std::vector<int>> selections(need + 1);
  std::vector<bool> reached(need + 1, false);
  reached[0] = true;
  for (int index : pool) {
    if (reached[need]) break;
    const int size = blocks[index].size();
    // Counting down keeps a block from being used twice. Counting up, a single would extend the
    // empty selection to one seat and then extend that same selection to two. A block larger than
    // the need starts below zero and is skipped.
    for (int count = need - size; count >= 0; --count) {
      // Only the selection is checked, as every pool block is already compatible with the first
      // block.
      if (!reached[count] || reached[count + size] || !TeamParties::_fits(blocks, index, selections[count])) continue;
      selections[count + size] = selections[count];
      selections[count + size].push_back(index);
      reached[count + size] = true;
    }
  }
  int count = need;
  if (!reached[need]) {
    // The zero count is always reached, so the walk down ends, at worst with the first block
    // alone.
    if (!partial) return {};
    while (!reached[count]) --count;
  }
  std::vector<int> group{first};
  group.insert(group.end(), selections[count].begin(), selections[count].end());
  return group;
}

// Replaces chosen blocks by equally good spare ones whose players share fewer recent matches with
// the rest of the group. The first block stays. If no replacement helps, the chosen group is
// returned as it was.
std::vector<int> TeamParties::_fresh_duel(const std::vector<QueueBlock>& blocks, int first,
                                          const std::vector<int>& pool, const std::vector<int>& chosen,
                                          const AccountBook& accounts) {
  std::vector<int> picked;
  std::vector<int> spares;
  for (int index : pool) {
    (std::find(chosen.begin(), chosen.end(), index) != chosen.end() ? picked : spares).push_back(index);
  }
  if (spares.empty() || picked.empty()) return chosen;
  std::unordered_map<std::string, std::vector<std::string>> recent;
  // Loads each player's list once. The returned reference must survive further insertions, because
  // a meeting count holds two of them at a time; unordered_map keeps references to its elements
  // valid when it grows.
  const auto recent_of = [&](const std::string& key) -> const std::vector<std::string>& {
    auto found = recent.find(key);
    if (found == recent.end()) {
      const AccountRecord* account = accounts.find(key);
      found = recent.emplace(key, account != nullptr ? MatchMetrics::recent(*account, false)
                                                     : std::vector<std::string>{}).first;
    }
    return found->second;
  };
  const auto meetings = [&](int block, const std::vector<int>& others) {
    int count = 0;
    for (const std::string& member_key : blocks[block].users) {
      for (int other : others) {
        for (const std::string& other_key : blocks[other].users) {
          count += shared_matches(recent_of(member_key), recent_of(other_key));
        }
      }
    }
    return count;
  };
  bool changed = false;
  // Goes from the end of the pool order to its front, so the less preferred partners get first
  // pick of the spares.
  for (std::size_t k = picked.size(); k-- > 0;) {
    std::vector<int> others{first};
    for (std::size_t j = 0; j < picked.size(); ++j) {
      if (j != k) others.push_back(picked[j]);
    }
    const QueueBlock& current = blocks[picked[k]];
    int fewest = meetings(picked[k], others);
    if (fewest == 0) continue;
    auto best = spares.end();
    for (auto spare = spares.begin(); spare != spares.end() && fewest > 0; ++spare) {
      const QueueBlock& candidate = blocks[*spare];
      // A spare must equal the current block in size, priority, rating and spread gap, have a
      // similar start and fit the others, so the swap does not trade match quality for variety.
      if (candidate.size() != current.size() || candidate.priority != current.priority ||
          candidate.rating != current.rating || candidate.spread_gap != current.spread_gap ||
          std::fabs(candidate.start - current.start) > FRESH_WINDOW || !TeamParties::_fits(blocks, *spare, others)) {
        continue;
      }
      const int count = meetings(*spare, others);
      if (count < fewest) {
        fewest = count;
        best = spare;
      }
    }
    if (best == spares.end()) continue;
    picked[k] = *best;
    // The spare is used up, and the block it replaced is not put back, so neither can be picked
    // for another seat.
    spares.erase(best);
    changed = true;
  }
  if (!changed) return chosen;
  std::vector<int> group{first};
  group.insert(group.end(), picked.begin(), picked.end());
  return group;
}

// Tries one pool for the job's current first block, either the full one or the next split part. An
// empty result means nothing was found in this pool; the job then already points to the next thing
// to try. The retry flag reports that the pool came from the stack.
std::vector<std::string> TeamParties::_attempt(SearchJob& job, const AccountBook& accounts, bool& retry) {
  const int first = static_cast<int>(job.at);
  std::vector<QueueBlock>& blocks = job.blocks;
  std::vector<int> pool;
  retry = !job.stack.empty();
  if (retry) {
    pool = std::move(job.stack.back());
    job.stack.pop_back();
    _relate(blocks, first);
  } else {
    pool = _nearby(blocks, first);
  }
  bool possible = false;
  std::vector<std::string> group;
  if (job.limit == 0) {
    // Reachable seat counts by block sizes alone, compatibility aside.
    uint32_t reach = 1u << std::min(blocks[first].size(), DUEL_SIZE + 1);
    for (int index : pool) reach |= (reach << blocks[index].size()) & ((1u << (DUEL_SIZE + 1)) - 1);
    possible = (reach & (1u << DUEL_SIZE)) != 0;
    if (possible) {
      const std::vector<int> chosen = _duel_group(blocks, first, pool);
      if (!chosen.empty()) group = users_of(blocks, _fresh_duel(blocks, first, pool, chosen, accounts));
    }
  } else {
    const std::array<int, 3> counts = kind_counts(blocks, first, pool);
    possible = _max_teams(counts[0], counts[1], counts[2]) >= job.size;
    const int head_kind = blocks[first].kind();
    // The counts include the first block, which must itself find a place: a pair needs one single,
    // and a single needs two more singles or a pair.
    if (head_kind == 1 && counts[0] < 1) possible = false;
    if (head_kind == 0 && counts[0] < 3 && counts[1] < 1) possible = false;
    if (possible) {
      group = job.size == 2 ? _two_groups(blocks, first, pool) : _cup_group(blocks, first, pool, counts, job.size);
    }
  }
  if (group.empty()) {
    // Splitting only removes blocks, so it is pointless when the full pool was already too small.
    if (possible) _alternatives(blocks, pool, job.stack);
    // The next first block comes up only after all split parts of this one are used.
    if (job.stack.empty()) ++job.at;
  }
  return group;
}

// Starts a saved search unless simple seat and team counts already rule it out. A limit of 0 means
// a duel, any other value the largest number of teams. On success the blocks are moved into the
// job, so the caller's list must not be used afterwards.
bool TeamParties::_open_job(Lane& lane, std::vector<QueueBlock>& blocks, int limit) {
  SearchJob job;
  job.limit = limit;
  const bool teams = limit != 0;
  // The band check needs sorting, so it is kept for longer lists.
  const bool banded = static_cast<int>(blocks.size()) > BAND_LIMIT_BLOCKS;
  if (!teams) {
    int seats = 0;
    for (const QueueBlock& block : blocks) seats += block.size();
    if (seats < DUEL_SIZE || (banded && _band_limit(blocks, false, DUEL_SIZE) < DUEL_SIZE)) return false;
  } else {
    std::array<int, 3> counts{};
    for (const QueueBlock& block : blocks) ++counts[block.kind()];
    job.size = std::min(limit, _max_teams(counts[0], counts[1], counts[2]));
    if (job.size >= 2 && banded) job.size = _band_limit(blocks, true, job.size);
    if (job.size < 2) return false;
  }
  // Read before the move below empties the list.
  const std::size_t count = blocks.size();
  job.blocks = std::move(blocks);
  lane.insert_or_assign(count, std::move(job));
  return true;
}

// Runs or resumes the search for one group. An empty result has two meanings: with _deferred set,
// time ran out and the job waits for the next call; otherwise these blocks give no group.
// _alternative reports that the group came from a split pool. Jobs are keyed by block count, and a
// job with another limit or differing blocks is dropped.
std::vector<std::string> TeamParties::_select(std::vector<QueueBlock> blocks, const AccountBook& accounts, int limit,
                                              int64_t deadline) {
  _deferred = false;
  _alternative = false;
  Lane& lane = _lanes[limit == 0 ? 0 : 1];
  const std::size_t count = blocks.size();
  auto found = lane.find(count);
  if (found != lane.end() && (found->second.limit != limit || !_same_draw(found->second.blocks, blocks))) {
    lane.erase(found);
    found = lane.end();
  }
  if (found == lane.end()) {
    if (!_open_job(lane, blocks, limit)) return {};
    found = lane.find(count);
  } else if (found->second.has_result) {
    // A finished job answers repeated calls for the same blocks without searching again.
    _alternative = found->second.alternative;
    return found->second.result;
  }
  SearchJob& job = found->second;
  while (true) {
    if (job.at >= job.blocks.size()) {
      // With every first block tried, the search restarts with one team fewer. A job for 4 teams
      // goes through all blocks for 4, then 3, then 2 before it gives up.
      if (job.size <= 2) {
        lane.erase(found);
        return {};
      }
      --job.size;
      job.at = 0;
      continue;
    }
    bool retry = false;
    std::vector<std::string> group = _attempt(job, accounts, retry);
    if (!group.empty()) {
      _alternative = retry;
      // A timed team search below the largest size keeps its result for later calls.
      if (limit != 0 && deadline > 0 && job.size < TEAM_MAX) {
        job.has_result = true;
        job.result = group;
        job.alternative = retry;
        job.stack.clear();
      } else {
        // This destroys the job that the reference names; the group is a separate local and can
        // still be returned.
        lane.erase(found);
      }
      return group;
    }
    // Checked after an attempt and not before, so even a call with a passed deadline makes some
    // progress.
    if (_search_clock_passed(deadline)) {
      _deferred = true;
      return {};
    }
  }
}

// Proposes the players of one duel, or none. The queue is read only, so their tickets are still
// there afterwards.
std::vector<std::string> TeamParties::pop_solo(const Queues& queues, const AccountBook& accounts, const Online& online,
                                               const Clients& clients, double now, int64_t deadline) {
  return _select(_blocks(queues, accounts, online, clients, now, false), accounts, 0, deadline);
}

std::vector<std::string> TeamParties::pop_team_cup(const Queues& queues, const AccountBook& accounts,
                                                   const Online& online, const Clients& clients, double now,
                                                   int64_t deadline) {
  return _select(_blocks(queues, accounts, online, clients, now, true), accounts, TEAM_MAX, deadline);
}

// Drops unfinished searches and kept results of one mode, so the next call starts from new blocks.
void TeamParties::end_pass(bool teams) { _lanes[teams ? 1 : 0].clear(); }

Value TeamParties::search_info(const std::string& key, const Queues& queues, const AccountBook& accounts,
                               const Online& online, const Clients& clients, double now) const {
  const auto ticket = queues.find(key);
  const bool teams = ticket != queues.end() && get_bool(ticket->second, "teams", false);
  if (ticket == queues.end()) return _search_info(key, teams, {});
  return _search_info(key, teams, _blocks(queues, accounts, online, clients, now, teams));
}

// Describes how far the player's own block could get now. Both numbers stay 0 if no block holds
// the player, for example while a room member is offline.
Value TeamParties::_search_info(const std::string& key, bool teams, const std::vector<QueueBlock>& blocks) {
  Value info = make_dict();
  info["compatible"] = 0;
  info["need_solos"] = 0;
  const auto own = std::find_if(blocks.begin(), blocks.end(), [&](const QueueBlock& block) {
    return std::find(block.users.begin(), block.users.end(), key) != block.users.end();
  });
  if (own == blocks.end()) return info;
  const int first = static_cast<int>(own - blocks.begin());
  const std::vector<int> pool = _neighbourhood(blocks, first);
  if (!teams) {
    int seats = 0;
    for (int index : _duel_group(blocks, first, pool, true)) seats += blocks[index].size();
    info["compatible"] = seats;
    return info;
  }
  std::vector<int> taken{first};
  std::array<int, 3> counts{};
  ++counts[blocks[first].kind()];
  int seats = blocks[first].size();
  for (int index : pool) {
    if (seats == TEAM_SEATS_MAX) break;
    const QueueBlock& block = blocks[index];
    const int kind = block.kind();
    if (seats + block.size() > TEAM_SEATS_MAX) continue;
    // Each pair or trio needs a team of its own, so together they may not exceed TEAM_MAX.
    if (kind > 0 && counts[1] + counts[2] + 1 > TEAM_MAX) continue;
    if (!TeamParties::_fits(blocks, index, taken)) continue;
    taken.push_back(index);
    ++counts[kind];
    seats += block.size();
  }
  info["compatible"] = seats;
  // Singles still missing to complete two teams. Two pairs with one single and no trio give min(2,
  // 2) - 1 = 1; with two trios the result is 0.
  info["need_solos"] = std::max(0, std::min(2 - counts[2], counts[1]) - counts[0]);
  return info;
}

// Picks the waiting text from ticket counts alone, without checking connections or compatibility.
std::string TeamParties::wait_reason(bool teams, int64_t count, const Queues& queues) const {
  if (!teams) return count >= DUEL_SIZE ? std::string(TEXT_SOLO_SEARCH) : std::string();
  if (count < 2 * TEAM_SIZE) return std::string(TEXT_TWO_TRIOS);
  int singles = 0;
  int trio_players = 0;
  for (const auto& [key, ticket] : queues) {
    if (!get_bool(ticket, "teams", false) || get_bool(ticket, "cup", false)) continue;
    if (!get_string(ticket, "group", "").empty()) continue;
    const PartyRoom* room = room_of(key);
    const std::size_t size = room != nullptr ? room->members.size() : 1;
    if (size == 1) ++singles;
    // Counts tickets, not rooms, so a trio whose members are all queued adds 3. The test for 3
    // below therefore means a single trio.
    if (size == 3) ++trio_players;
  }
  if (trio_players == 0 && singles < 2) return std::string(singles == 0 ? TEXT_PAIRS_TWO : TEXT_PAIRS_ONE);
  if (trio_players == 3 && singles == 0) return std::string(TEXT_PAIRS_OR_TRIO);
  return std::string(TEXT_FULL_TRIOS);
}

}  // namespace velkor
