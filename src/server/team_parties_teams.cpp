/*
 * Picks blocks for a team match and divides their players into teams. Every selection starts by
 * filling a shape, a number of singles, pairs and trios, from the pool in its order. For two
 * teams, all divisions of a selection are compared and a few exchanges with outside blocks are
 * tried. For more teams, the best shape is chosen first and its blocks are then spread over the
 * teams with a random generator. Results are flat user lists in which one team follows the other,
 * and the pool and distances must belong to the same first block.
 */
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "server/team_parties.h"

namespace velkor {

namespace {

constexpr int EXCHANGE_BLOCKS = 3;  // outside blocks tried per shape
// Each pass makes at most one exchange.
constexpr int IMPROVEMENT_PASSES = 3;

// The first block and pool blocks filling a shape of [singles, pairs, trios]
// slots, in pool order; empty when the shape cannot be filled.
std::vector<int> fill_shape(const std::vector<QueueBlock>& blocks, int first, const std::vector<int>& pool,
                            std::array<int, 3> slots) {
  // The slots are a copy, so using them up leaves the caller's shape as it was. A shape without
  // room for the first block's kind is refused.
  int& own = slots[blocks[first].kind()];
  if (own == 0) return {};
  --own;
  std::vector<int> selection{first};
  int remaining = slots[0] + slots[1] + slots[2];
  for (int index : pool) {
    if (remaining == 0) break;
    int& free = slots[blocks[index].kind()];
    // The first block that fits takes the slot and is not reconsidered, so an empty result means
    // this order failed, not that no filling exists.
    if (free == 0 || !TeamParties::_fits(blocks, index, selection)) continue;
    selection.push_back(index);
    --free;
    --remaining;
  }
  return remaining == 0 ? selection : std::vector<int>{};
}

// Lowest and highest player rating and rating sum of one side. The reversed start values let the
// first block set both ends, so width() has a meaning only after at least one add.
struct Range {
  int64_t low = std::numeric_limits<int64_t>::max();
  int64_t high = std::numeric_limits<int64_t>::min();
  int64_t sum = 0;
  void add(const QueueBlock& block) {
    low = std::min(low, block.low);
    high = std::max(high, block.high);
    sum += block.total;
  }
  int64_t width() const { return high - low; }
};

// Walks from the last team down and swaps each with one at or before it, which makes every order
// equally likely if the draws are even. Lists of zero or one team skip the loop.
void shuffle_teams(std::vector<std::vector<std::string>>& teams, SeededRng& rng) {
  for (std::size_t i = teams.size(); i-- > 1;) {
    const auto j = static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(i)));
    std::swap(teams[i], teams[j]);
  }
}

std::vector<std::string> flatten(const std::vector<std::vector<std::string>>& teams) {
  std::vector<std::string> users;
  for (const auto& team : teams) users.insert(users.end(), team.begin(), team.end());
  return users;
}

// Three teams: every assignment of the blocks in order, an empty team tried
// once per block; the smallest sum gap wins, ties chosen with equal chance.
std::vector<std::vector<std::string>> three_teams(const std::vector<QueueBlock>& blocks,
                                                  const std::vector<int>& selection, SeededRng& rng) {
  std::vector<int> team_of(selection.size(), 0);
  std::vector<int> kept;
  std::array<int, 3> seats{};
  std::array<int64_t, 3> sums{};
  int64_t best_gap = std::numeric_limits<int64_t>::max();
  int64_t ties = 0;
  // Places the blocks one by one and undoes each placement after its branch, so seats and sums
  // match the current partial assignment at all times. The function receives itself as an argument
  // because a lambda cannot call itself by name.
  const auto visit = [&](auto&& self, std::size_t at) -> void {
    if (at == selection.size()) {
      const int64_t gap = *std::max_element(sums.begin(), sums.end()) - *std::min_element(sums.begin(), sums.end());
      if (gap < best_gap) {
        best_gap = gap;
        ties = 1;
        kept = team_of;
      } else if (gap == best_gap && rng.randi_range(1, ++ties) == 1) {
        kept = team_of;
      }
      return;
    }
    const QueueBlock& block = blocks[selection[at]];
    bool empty_tried = false;
    for (int team = 0; team < 3; ++team) {
      if (seats[team] + block.size() > TeamParties::TEAM_SIZE) continue;
      // Empty teams are interchangeable at this point, so a second one would only repeat the same
      // divisions under other numbers.
      if (seats[team] == 0) {
        if (empty_tried) continue;
        empty_tried = true;
      }
      team_of[at] = team;
      seats[team] += block.size();
      sums[team] += block.total;
      self(self, at + 1);
      seats[team] -= block.size();
      sums[team] -= block.total;
    }
  };
  visit(visit, 0);
  std::vector<std::vector<std::string>> teams(3);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const auto& users = blocks[selection[i]].users;
    teams[kept[i]].insert(teams[kept[i]].end(), users.begin(), users.end());
  }
  return teams;
}

// Four to eight teams: rooms of two or three are teams of their own; singles
// go strongest first to the team furthest below its share, then up to three
// passes exchange the singles whose swap narrows the sums most.
std::vector<std::vector<std::string>> greedy_teams(const std::vector<QueueBlock>& blocks,
                                                   const std::vector<int>& selection, int team_count,
                                                   SeededRng& rng) {
  // The lot is a random number that settles ties, so equal teams or singles are not favoured by
  // queue order.
  struct Team {
    std::vector<std::string> users;
    int64_t sum = 0;
    int64_t lot = 0;
  };
  struct Single {
    std::string key;
    int64_t rating = 0;
    int64_t lot = 0;
    int team = -1;
    std::size_t seat = 0;
  };
  std::vector<Team> teams;
  std::vector<Single> singles;
  int64_t all = 0;
  for (int index : selection) {
    const QueueBlock& block = blocks[index];
    all += block.total;
    if (block.size() >= 2) teams.push_back({block.users, block.total, 0});
  }
  while (static_cast<int>(teams.size()) < team_count) teams.push_back({});
  for (Team& team : teams) team.lot = rng.randi();
  for (int index : selection) {
    const QueueBlock& block = blocks[index];
    if (block.size() == 1) singles.push_back({block.users.front(), block.total, static_cast<int64_t>(rng.randi())});
  }
  std::stable_sort(singles.begin(), singles.end(), [](const Single& a, const Single& b) {
    if (a.rating != b.rating) return a.rating > b.rating;
    return a.lot < b.lot;
  });
  const int64_t seats_total = static_cast<int64_t>(team_count) * TeamParties::TEAM_SIZE;
  for (Single& single : singles) {
    int chosen = -1;
    int64_t chosen_deviation = 0;
    for (int t = 0; t < static_cast<int>(teams.size()); ++t) {
      if (static_cast<int>(teams[t].users.size()) >= TeamParties::TEAM_SIZE) continue;
      // Compares the team's sum with its share of the whole for the players it has, multiplied out
      // to stay in integers. With 12 seats and 12000 in all, a pair totalling 1800 gives 12 * 1800
      // - 12000 * 2 = -2400 and is served before an empty team at 0; a pair totalling 2200 gives
      // 2400 and comes after it.
      const int64_t deviation = seats_total * teams[t].sum - all * static_cast<int64_t>(teams[t].users.size());
      if (chosen < 0 || deviation < chosen_deviation ||
          (deviation == chosen_deviation && teams[t].lot < teams[chosen].lot)) {
        chosen = t;
        chosen_deviation = deviation;
      }
    }
    if (chosen < 0) break;  // more singles than seats cannot come from a filled shape
    single.team = chosen;
    // The seat is remembered so that an exchange can replace exactly this player.
    single.seat = teams[chosen].users.size();
    teams[chosen].users.push_back(single.key);
    teams[chosen].sum += single.rating;
  }
  for (int pass = 0; pass < IMPROVEMENT_PASSES; ++pass) {
    int64_t best = 0;
    std::size_t best_a = 0;
    std::size_t best_b = 0;
    for (std::size_t a = 0; a < singles.size(); ++a) {
      for (std::size_t b = a + 1; b < singles.size(); ++b) {
        if (singles[a].team == singles[b].team) continue;
        const int64_t d = singles[a].rating - singles[b].rating;
        const int64_t g = teams[singles[a].team].sum - teams[singles[b].team].sum;
        // Swapping two singles whose ratings differ by d turns a team gap of g into g - 2d. The
        // product d * (g - d) is positive exactly when that gap is narrower. For g = 300 and d =
        // 100 it is 20000 and the gap falls to 100; for d = 350 it is negative, as the gap would
        // become 400 the other way.
        if (d * (g - d) > best) {
          best = d * (g - d);
          best_a = a;
          best_b = b;
        }
      }
    }
    if (best <= 0) break;
    Single& x = singles[best_a];
    Single& y = singles[best_b];
    const int64_t d = x.rating - y.rating;
    teams[x.team].users[x.seat] = y.key;
    teams[y.team].users[y.seat] = x.key;
    teams[x.team].sum -= d;
    teams[y.team].sum += d;
    // Team and seat must follow the players, or the next pass would overwrite the wrong seats.
    std::swap(x.team, y.team);
    std::swap(x.seat, y.seat);
  }
  std::vector<std::vector<std::string>> out;
  for (Team& team : teams) out.push_back(std::move(team.users));
  return out;
}

}  // namespace

// Tries every division of the selection into two sides, with the first block fixed on side A so
// that mirrored divisions are not tried twice. A set bit in the mask puts the matching other block
// on side A. The selection must not be empty and should fill exactly two teams, because only side
// A's seats are checked. The smallest rating gap wins, then the closest match in rating width.
TeamParties::Split TeamParties::_split(const std::vector<QueueBlock>& blocks, const std::vector<int>& selection) {
  Split best;
  const std::size_t others = selection.size() - 1;
  for (uint32_t mask = 0; mask < (1u << others); ++mask) {
    int seats = blocks[selection[0]].size();
    for (std::size_t i = 0; i < others; ++i) {
      if (mask & (1u << i)) seats += blocks[selection[i + 1]].size();
    }
    if (seats != TEAM_SIZE) continue;
    Range side_a;
    Range side_b;
    side_a.add(blocks[selection[0]]);
    for (std::size_t i = 0; i < others; ++i) ((mask & (1u << i)) ? side_a : side_b).add(blocks[selection[i + 1]]);
    const int64_t gap = std::llabs(side_a.sum - side_b.sum);
    const int64_t spread = std::llabs(side_a.width() - side_b.width());
    // A full tie keeps the earlier division.
    if (best.found && (gap > best.gap || (gap == best.gap && spread >= best.spread))) continue;
    best.found = true;
    best.gap = gap;
    best.spread = spread;
    best.users = blocks[selection[0]].users;
    // Side A's blocks are added before side B's, so the first TEAM_SIZE users form one team and
    // the rest the other.
    for (int pick = 1; pick >= 0; --pick) {
      for (std::size_t i = 0; i < others; ++i) {
        const bool on_a = (mask & (1u << i)) != 0;
        if (on_a != (pick == 1)) continue;
        const auto& users = blocks[selection[i + 1]].users;
        best.users.insert(best.users.end(), users.begin(), users.end());
      }
    }
    if (gap == 0 && spread == 0) break;
  }
  if (!best.found) return best;
  // Priority and distance depend on which blocks were selected, not on how they are divided, so
  // they are summed once. Both are weighted by seats.
  for (std::size_t i = 0; i < selection.size(); ++i) {
    const QueueBlock& block = blocks[selection[i]];
    if (block.priority) best.priority += block.size();
    if (i > 0) best.distance += block.distance * block.size();
  }
  return best;
}

// Ranks by more priority players, then smaller rating gap, then smaller distance, then spread. A
// tie is not better, so the candidate found first stays.
bool TeamParties::_better(const Split& candidate, const Split& best) {
  if (!candidate.found) return false;
  if (!best.found) return true;
  if (candidate.priority != best.priority) return candidate.priority > best.priority;
  if (candidate.gap != best.gap) return candidate.gap < best.gap;
  if (candidate.distance != best.distance) return candidate.distance < best.distance;
  return candidate.spread < best.spread;
}

// Tries every shape and, unless its split is already perfect, exchanges single blocks with those
// the filling passed over. Each exchange starts from the original selection, so exchanges do not
// add up. The exchange index starts at 1 to keep the first block in the match.
std::vector<std::string> TeamParties::_two_groups(const std::vector<QueueBlock>& blocks, int first,
                                                  const std::vector<int>& pool) {
  Split best;
  const auto perfect = [](const Split& split) { return split.found && split.gap == 0 && split.spread == 0; };
  for (const std::array<int, 3>& shape : SHAPES) {
    const std::vector<int> selection = fill_shape(blocks, first, pool, shape);
    if (selection.empty()) continue;
    const Split split = _split(blocks, selection);
    if (_better(split, best)) best = split;
    // Moves on to the next shape instead of returning, since another one may still hold more
    // priority players, which ranks above the gap.
    if (perfect(split)) continue;
    int outside_tried = 0;
    for (int outside : pool) {
      if (outside_tried == EXCHANGE_BLOCKS || perfect(best)) break;
      if (std::find(selection.begin(), selection.end(), outside) != selection.end()) continue;
      // Counted before the size and compatibility checks, so unsuitable blocks also use up the
      // allowance.
      ++outside_tried;
      for (std::size_t taken = 1; taken < selection.size() && !perfect(best); ++taken) {
        if (blocks[selection[taken]].size() != blocks[outside].size()) continue;
        std::vector<int> rest = selection;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(taken));
        if (!TeamParties::_fits(blocks, outside, rest)) continue;
        std::vector<int> exchanged = selection;
        exchanged[taken] = outside;
        const Split alternative = _split(blocks, exchanged);
        if (_better(alternative, best)) best = alternative;
      }
    }
  }
  return best.found ? best.users : std::vector<std::string>{};
}

// Goes through all mixes of trios and pairs for the wanted number of teams and keeps the filled
// shape with the most priority players, then the smallest distance, then the smallest spread gap.
// Ties keep the earlier shape, which has more trios, or more pairs for equal trios.
std::vector<std::string> TeamParties::_cup_group(const std::vector<QueueBlock>& blocks, int first,
                                                 const std::vector<int>& pool, const std::array<int, 3>& counts,
                                                 int team_count) {
  std::vector<int> best;
  int64_t best_priority = 0;
  int64_t best_distance = 0;
  int64_t best_spread = 0;
  for (int trios = std::min(team_count, counts[2]); trios >= 0; --trios) {
    for (int pairs = std::min(team_count - trios, counts[1]); pairs >= 0; --pairs) {
      // Four teams with 1 trio and 2 pairs need 12 - 3 - 4 = 5 singles: two complete the pairs and
      // three form a team. Pairs never exceed the teams left over by trios, so there is at least
      // one single per pair.
      const int singles = TEAM_SIZE * team_count - TEAM_SIZE * trios - 2 * pairs;
      if (singles > counts[0]) continue;
      const std::vector<int> selection = fill_shape(blocks, first, pool, {singles, pairs, trios});
      if (selection.empty()) continue;
      int64_t priority = 0;
      int64_t distance = 0;
      int64_t spread = 0;
      for (std::size_t i = 1; i < selection.size(); ++i) {
        const QueueBlock& block = blocks[selection[i]];
        if (block.priority) priority += block.size();
        distance += block.size() * block.distance;
        spread += block.size() * block.spread_gap;
      }
      const bool better = best.empty() || priority > best_priority ||
                          (priority == best_priority &&
                           (distance < best_distance || (distance == best_distance && spread < best_spread)));
      if (!better) continue;
      best = selection;
      best_priority = priority;
      best_distance = distance;
      best_spread = spread;
    }
  }
  if (best.empty()) return {};
  SeededRng rng = _draw_generator();
  return _draw_teams(blocks, best, team_count, rng);
}

// Three teams are few enough to try every division; larger counts use the greedy method. The
// shuffle afterwards hides the building order, in which greedy teams from pairs and trios come
// first.
std::vector<std::string> TeamParties::_draw_teams(const std::vector<QueueBlock>& blocks, std::vector<int> selection,
                                                  int team_count, SeededRng& rng) {
  std::vector<std::vector<std::string>> teams =
      team_count == 3 ? three_teams(blocks, selection, rng) : greedy_teams(blocks, selection, team_count, rng);
  shuffle_teams(teams, rng);
  return flatten(teams);
}

}  // namespace velkor
