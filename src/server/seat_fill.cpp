/*
 * Fills the free seats of a waiting group with computer players. arrange spreads the queued blocks
 * over one or two sides, roster turns the stored sides into a seat list with profiles, and preview
 * shows a player the same result in the lobby. roster draws from a generator seeded with the group
 * id, so preview and a later call agree as long as the sides and the humans' heroes stay the same.
 * humans goes the other way and picks the people out of a restored table.
 */
#include "server/seat_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "catalog/game_database.h"
#include "core/seeded_rng.h"
#include "core/value_hash.h"
#include "run/player_profile.h"
#include "server/bot_profile.h"
#include "server/team_parties.h"

namespace velkor {

namespace {

constexpr std::string_view SWITCH = "--fill-after";
constexpr std::string_view SWITCH_VALUE = "--fill-after=";
constexpr std::size_t MAX_DIGITS = 3;

// A group without "sides" is read as one side made of its "users", so callers can tell a duel from
// a team group by the number of lists alone.
std::vector<std::vector<std::string>> side_lists(const Value& group) {
  std::vector<std::vector<std::string>> sides;
  const Value& saved = get_array(group, "sides");
  if (saved.empty()) {
    sides.emplace_back();
    for (const Value& user : get_array(group, "users")) sides.back().push_back(as_string(user, ""));
    return sides;
  }
  for (const Value& side : saved) {
    sides.emplace_back();
    // A side that is not an array stays as an empty list, which keeps the side count and the index
    // of the other side unchanged.
    if (!side.is_array()) continue;
    for (const Value& user : side) sides.back().push_back(as_string(user, ""));
  }
  return sides;
}

// One reachable seat count of the arrangement, with the blocks on each side.
struct Reach {
  std::array<int, 2> seats{};
  std::array<std::vector<int>, 2> sides;
  int total() const { return seats[0] + seats[1]; }
  int difference() const { return std::abs(seats[0] - seats[1]); }
};

}  // namespace

// 0 can only mean that the switch is absent, since a parsed value below MIN_DELAY is refused:
// "--fill-after=4" gives -1 and "--fill-after=030" gives 30.
int SeatFill::delay(const std::vector<std::string>& args) {
  int found = 0;
  int value = 0;
  for (const std::string& arg : args) {
    if (arg == SWITCH) return -1;
    if (!arg.starts_with(SWITCH_VALUE)) continue;
    if (++found > 1) return -1;
    const std::string_view digits = std::string_view(arg).substr(SWITCH_VALUE.size());
    // The digits are checked before std::stoi, which would throw on an empty or non-numeric text
    // and on a number too large for int.
    if (digits.empty() || digits.size() > MAX_DIGITS ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return -1;
    }
    value = std::stoi(std::string(digits));
    if (value < MIN_DELAY || value > MAX_DELAY) return -1;
  }
  return value;
}

std::string SeatFill::cpu_key(std::string_view id, int seat) {
  return std::string(CPU_PREFIX) + std::string(id) + ":" + std::to_string(seat);
}

// Searches the reachable seat counts in queue order, starting from the first block on side 0. With
// three seats a side and block sizes 2, 2, 1 it goes from {2,0} to {2,2} and then {3,2}: blocks 0
// and 2 on side 0, block 1 on side 1.
std::vector<std::vector<std::string>> SeatFill::arrange(const std::vector<QueueBlock>& blocks, bool teams) {
  const int side_size = teams ? TeamParties::TEAM_SIZE : TeamParties::DUEL_SIZE;
  const int table = teams ? 2 * TeamParties::TEAM_SIZE : TeamParties::DUEL_SIZE;
  const int side_count = teams ? 2 : 1;
  if (blocks.empty()) return {};
  const int head = blocks.front().size();
  // In a duel the head may fill the whole side but not the whole table, so a block of two is
  // refused there because no seat would be left for a computer player.
  if (head == 0 || head > side_size || head >= table) return {};
  std::vector<Reach> reached(1);
  reached[0].seats = {head, 0};
  reached[0].sides[0] = {0};
  std::size_t best = 0;
  // Each pair of seat counts is kept once, with the first blocks that reached it, so later blocks
  // do not displace earlier ones for the same counts. An added block of size 0 changes no count
  // and is skipped here too.
  const auto known = [&](const std::array<int, 2>& seats) {
    return std::any_of(reached.begin(), reached.end(), [&](const Reach& r) { return r.seats == seats; });
  };
  for (std::size_t index = 1; index < blocks.size(); ++index) {
    // With one seat left nothing better can follow: in teams the counts are then 3 and 2, already
    // the smallest possible difference.
    if (reached[best].total() == table - 1) break;
    const int size = blocks[index].size();
    // Only the entries from before this block are extended, otherwise the same block could be
    // seated twice.
    const std::size_t before = reached.size();
    for (std::size_t r = 0; r < before; ++r) {
      for (int side = 0; side < side_count; ++side) {
        std::array<int, 2> seats = reached[r].seats;
        seats[side] += size;
        if (seats[0] + seats[1] > table - 1 || seats[side] > side_size || known(seats)) continue;
        Reach next = reached[r];
        next.seats = seats;
        next.sides[side].push_back(static_cast<int>(index));
        const Reach& leader = reached[best];
        // More humans win first, then the more even sides; a full tie keeps the earlier entry.
        // This is decided before push_back, which may reallocate the vector and leave `leader`
        // dangling.
        const bool better = next.total() > leader.total() ||
                            (next.total() == leader.total() && next.difference() < leader.difference());
        reached.push_back(std::move(next));
        if (better) best = reached.size() - 1;
      }
    }
  }
  std::vector<std::vector<std::string>> sides(side_count);
  for (int side = 0; side < side_count; ++side) {
    for (int index : reached[best].sides[side]) {
      sides[side].insert(sides[side].end(), blocks[index].users.begin(), blocks[index].users.end());
    }
  }
  if (teams && !sides[1].empty()) _balance(blocks, sides);
  return sides;
}

// Three to five arranged blocks may be divided again, keeping the first block
// on side 0 and the same size difference, for the closest mean ratings.
void SeatFill::_balance(const std::vector<QueueBlock>& blocks, std::vector<std::vector<std::string>>& sides) {
  std::unordered_set<std::string> arranged;
  for (const auto& side : sides) arranged.insert(side.begin(), side.end());
  std::vector<int> involved;
  std::size_t players = 0;
  for (std::size_t index = 0; index < blocks.size(); ++index) {
    if (!arranged.contains(blocks[index].users.front())) continue;
    involved.push_back(static_cast<int>(index));
    players += blocks[index].users.size();
  }
  // Two blocks leave no choice, since the first is fixed and side 1 may not be empty. A player
  // count above the number of distinct keys means that a key occurs in more than one block. Block
  // 0 must be the first involved one because bit 0 of the masks stands for it.
  if (involved.size() < 3 || involved.size() > 5 || players != arranged.size() || involved.front() != 0) return;
  const int difference = std::abs(static_cast<int>(sides[0].size()) - static_cast<int>(sides[1].size()));
  // |total_a / size_a - total_b / size_b| as a fraction, compared exactly.
  struct Gap {
    int64_t numerator = 0;
    int64_t denominator = 1;
    // Cross-multiplying keeps the order only while both denominators are positive, which gap_of
    // ensures with its minimum of 1.
    bool operator<(const Gap& other) const { return numerator * other.denominator < other.numerator * denominator; }
  };
  const auto gap_of = [&](uint32_t mask, bool& valid) {
    std::array<int64_t, 2> totals{};
    std::array<int64_t, 2> seats{};
    for (std::size_t i = 0; i < involved.size(); ++i) {
      const int side = (i > 0 && (mask & (1u << i))) ? 1 : 0;
      totals[side] += blocks[involved[i]].total;
      seats[side] += blocks[involved[i]].size();
    }
    valid = seats[1] > 0 && seats[0] <= TeamParties::TEAM_SIZE && seats[1] <= TeamParties::TEAM_SIZE &&
            std::llabs(seats[0] - seats[1]) == difference;
    // Totals of 3000 over 2 seats and 4200 over 3 give |9000 - 8400| / 6 = 100, the distance
    // between the means 1500 and 1400.
    return Gap{std::llabs(totals[0] * seats[1] - totals[1] * seats[0]), std::max<int64_t>(1, seats[0] * seats[1])};
  };
  // The arrangement itself as a mask: the blocks whose head sits on side 1.
  uint32_t arranged_mask = 0;
  const std::unordered_set<std::string> side_one(sides[1].begin(), sides[1].end());
  for (std::size_t i = 1; i < involved.size(); ++i) {
    if (side_one.contains(blocks[involved[i]].users.front())) arranged_mask |= 1u << i;
  }
  bool valid = false;
  uint32_t best_mask = arranged_mask;
  Gap best = gap_of(arranged_mask, valid);
  // Bits count positions in `involved`, not in `blocks`. Steps of 2 leave bit 0 clear, so the
  // first block stays on side 0.
  for (uint32_t mask = 0; mask < (1u << involved.size()); mask += 2) {
    const Gap gap = gap_of(mask, valid);
    // The strict comparison keeps the arrangement found first when another division is only as
    // good.
    if (valid && gap < best) {
      best = gap;
      best_mask = mask;
    }
  }
  if (best_mask == arranged_mask) return;
  sides.assign(2, {});
  for (std::size_t i = 0; i < involved.size(); ++i) {
    const int side = (best_mask & (1u << i)) ? 1 : 0;
    const auto& users = blocks[involved[i]].users;
    sides[side].insert(sides[side].end(), users.begin(), users.end());
  }
}

// Builds the seats side by side, so a seat number is the position in out.users. Humans beyond the
// side size are left out, and one without an account gets an empty profile.
FillRoster SeatFill::roster(const Value& group, const AccountBook& accounts) {
  const std::string id = get_string(group, "id", "");
  const std::vector<std::vector<std::string>> sides = side_lists(group);
  std::vector<std::string> heroes(GameDatabase::HERO_ORDER.begin(), GameDatabase::HERO_ORDER.end());
  for (const auto& side : sides) {
    for (const std::string& key : side) {
      const AccountRecord* account = accounts.find(key);
      if (account == nullptr) continue;
      const std::string hero = get_string(account->rest, "hero", "");
      // Heroes of the humans on both sides leave the pool first, and each computer player's pick
      // leaves it below, so no computer player repeats a hero already at the table.
      std::erase(heroes, hero);
    }
  }
  // The order of draws is part of the result: first the name offset, then one hero for each
  // computer player. An extra draw in between would change the roster of a given group.
  SeededRng rng(ValueHash::of({id, "roster"}));
  const int64_t start = rng.randi_range(0, static_cast<int64_t>(NAMES.size()) - 1);
  const int side_size = sides.size() == 2 ? TeamParties::TEAM_SIZE : TeamParties::DUEL_SIZE;
  FillRoster out;
  for (const auto& side : sides) {
    int taken = 0;
    for (const std::string& key : side) {
      if (taken == side_size) break;
      out.users.push_back(key);
      const AccountRecord* account = accounts.find(key);
      out.profiles[key] = account != nullptr ? account->to_value() : make_dict();
      ++taken;
    }
    for (; taken < side_size && !heroes.empty(); ++taken) {
      const int seat = static_cast<int>(out.users.size());
      const std::string key = cpu_key(id, seat);
      BotProfile bot;
      // Consecutive seats take consecutive names and wrap around: with start 6, seats 1, 2 and 5
      // get names 7, 0 and 3. A table with fewer seats than there are names never repeats one.
      bot.nick = std::string(BOT_PREFIX) + std::string(NAMES[static_cast<std::size_t>(start + seat) % NAMES.size()]);
      const auto pick = static_cast<std::size_t>(rng.randi_range(0, static_cast<int64_t>(heroes.size()) - 1));
      bot.hero = heroes[pick];
      heroes.erase(heroes.begin() + static_cast<std::ptrdiff_t>(pick));
      out.users.push_back(key);
      out.profiles[key] = bot.to_value();
    }
  }
  return out;
}

void SeatFill::preview(Value& info, const Value& group, const std::string& key, const AccountBook& accounts) {
  const std::vector<std::vector<std::string>> sides = side_lists(group);
  const bool teams = sides.size() == 2;
  std::size_t humans = 0;
  for (const auto& side : sides) humans += side.size();
  const int capacity = teams ? 2 * TeamParties::TEAM_SIZE : TeamParties::DUEL_SIZE;
  info["filled"] = true;
  info["capacity"] = capacity;
  info["human_count"] = static_cast<int64_t>(humans);
  // The count is made signed before the subtraction, so the arithmetic is not done in unsigned
  // size_t.
  info["bot_count"] = capacity - static_cast<int64_t>(humans);
  if (!teams) return;
  // A key found on neither side is treated as belonging to side 0.
  const std::size_t own = std::find(sides[1].begin(), sides[1].end(), key) != sides[1].end() ? 1 : 0;
  const FillRoster seats = roster(group, accounts);
  // The slice relies on roster placing side 1 right after the TEAM_SIZE seats of side 0.
  const auto first = seats.users.begin() + static_cast<std::ptrdiff_t>(own * TeamParties::TEAM_SIZE);
  const std::vector<std::string> allies(first, std::min(seats.users.end(), first + TeamParties::TEAM_SIZE));
  Value names = make_array();
  for (const std::string& name : PlayerProfile::roster_names(allies, seats.profiles)) names.push_back(name);
  info["allies"] = std::move(names);
  // Both ratings are taken from the stored sides, not from the roster, so computer players do not
  // enter them.
  info["team_rating"] = TeamParties::average(sides[own], accounts, true);
  info["enemy_rating"] = TeamParties::average(sides[1 - own], accounts, true);
}

std::vector<std::string> SeatFill::humans(const Value& d, const Value& participants) {
  std::vector<std::string> users;
  for (const Value& user : get_array(d, "users")) users.push_back(as_string(user, ""));
  // A table that was not filled returns its users as they are; the checks below apply to filled
  // tables only.
  if (!get_bool(d, "filled", false)) return users;
  if (has_member(d, "series") || has_member(d, "team_series")) return {};
  if (has_member(d, "cup") && member(d, "cup") != Value(false)) return {};
  if (!participants.is_array() || participants.size() != get_array(d, "users").size()) return {};
  for (std::size_t seat = 0; seat < participants.size(); ++seat) {
    // Each participant's id must equal its position, because bot_seats and users are matched by
    // seat number below.
    const std::optional<int64_t> id = to_int(member(participants[seat], "id"));
    if (!id || *id != static_cast<int64_t>(seat)) return {};
  }
  std::unordered_set<int64_t> bots;
  for (const Value& seat : get_array(d, "bot_seats")) {
    if (const std::optional<int64_t> index = to_int(seat)) bots.insert(*index);
  }
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  const Value& saved = get_array(d, "users");
  for (std::size_t seat = 0; seat < saved.size(); ++seat) {
    if (bots.contains(static_cast<int64_t>(seat))) continue;
    // One repeated or non-text human key refuses the whole table instead of dropping just that
    // seat.
    if (!saved[seat].is_string() || !seen.insert(saved[seat].get<std::string>()).second) return {};
    out.push_back(saved[seat].get<std::string>());
  }
  return out;
}

}  // namespace velkor
