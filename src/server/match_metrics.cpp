/*
 * Keeps matchmaking counters in a plain Value record that the caller owns and passes to each call.
 * seated() adds the waiting time of each room of a launched 3 × 3 group, and settled() adds the
 * draft or repeat figures of a finished table. For the repeat figures settled() takes every
 * player's latest match ids from recent() and compares the lists, pair by pair for solo tables and
 * across the whole table in _full_check(). It has to run before the table enters the players'
 * histories, since otherwise the match itself would count as a shared one.
 */
#include "server/match_metrics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "server/team_parties.h"

namespace velkor {

namespace {

constexpr int DUEL_TABLE = 8;
constexpr int TEAM_TABLE = 6;

// Counts the ids both lists hold: {m1, m2, m3} and {m3, m1} give 2. The lists from recent() have
// no duplicates, which would be counted several times here.
int shared_ids(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  int shared = 0;
  for (const std::string& id : a) shared += static_cast<int>(std::count(b.begin(), b.end(), id));
  return shared;
}

std::vector<std::string> user_keys(const Value& d) {
  std::vector<std::string> users;
  for (const Value& user : get_array(d, "users")) users.push_back(as_string(user, ""));
  return users;
}

}  // namespace

Value MatchMetrics::empty() {
  Value stats = make_dict();
  Value waits = make_dict();
  for (const char* size : {"1", "2", "3"}) {
    Value bucket = make_dict();
    bucket["groups"] = 0;
    bucket["total_ms"] = 0;
    bucket["max_ms"] = 0;
    waits[size] = std::move(bucket);
  }
  stats["team_wait"] = std::move(waits);
  for (const char* counter : {"team_matches", "team_auto", "first_auto", "first_team_wins", "intercepted_seats",
                              "solo_tables", "solo_closed", "solo_repeated", "solo_frequent_pairs",
                              "solo_full_repeat", "team_full_repeat", "solo_full_frequent", "team_full_frequent"}) {
    stats[counter] = 0;
  }
  return stats;
}

// A counter the record lacks starts from 0, so the record need not come from empty().
void MatchMetrics::_add(Value& stats, std::string_view counter, int64_t amount) {
  const std::string name(counter);
  stats[name] = get_int(stats, name, 0) + amount;
}

void MatchMetrics::seated(Value& stats, const Value& group, const std::map<std::string, Value>& queued,
                          const TeamParties& parties, double invited) {
  std::unordered_set<std::string> counted;
  for (const Value& user : get_array(group, "users")) {
    const std::string key = as_string(user, "");
    if (key.empty() || counted.contains(key)) continue;
    const std::vector<std::string> room = parties.members(key);
    // Marks the whole room, so its other members are skipped later in the group and a party of
    // three adds one wait, not three.
    for (const std::string& member_key : room) counted.insert(member_key);
    const auto ticket = queued.find(key);
    // The wait is that of the room's first member met in the group. Without a ticket the start
    // falls back to `invited`, which gives a wait of 0.
    const double start = ticket != queued.end() ? get_real(ticket->second, "start", invited) : invited;
    // Seconds to whole milliseconds: a start of 100.0 and an invitation at 112.5 give 12500. A
    // start later than the invitation counts as 0.
    const int64_t wait = std::max<int64_t>(0, std::llround((invited - start) * 1000.0));
    // A key with no room members counts as a party of one, which keeps the bucket name within "1"
    // to TEAM_SIZE.
    const std::string size = std::to_string(std::clamp<std::size_t>(room.size(), 1, TeamParties::TEAM_SIZE));
    if (!stats["team_wait"].is_object()) stats["team_wait"] = make_dict();
    Value& bucket = stats["team_wait"][size];
    bucket["groups"] = get_int(bucket, "groups", 0) + 1;
    bucket["total_ms"] = get_int(bucket, "total_ms", 0) + wait;
    bucket["max_ms"] = std::max(get_int(bucket, "max_ms", 0), wait);
  }
}

void MatchMetrics::settled(Value& stats, const Value& d, const AccountBook& accounts) {
  const std::vector<std::string> users = user_keys(d);
  const auto recent_of = [&](const std::string& key, bool teams) {
    // A user without an account gets an empty list, which shares nothing and so rules out a full
    // repeat for the table.
    const AccountRecord* account = accounts.find(key);
    return account != nullptr ? recent(*account, teams) : std::vector<std::string>{};
  };
  if (get_bool(d, "teams", false)) {
    _add(stats, "team_matches");
    const Value& draft = get_dict(d, "draft");
    const Value& automatic = get_array(draft, "auto");
    _add(stats, "team_auto", static_cast<int64_t>(automatic.size()));
    const Value& order = get_array(draft, "order");
    if (!order.empty()) {
      const int64_t first = as_int(order.front(), -1);
      const bool first_auto = std::any_of(automatic.begin(), automatic.end(),
                                          [&](const Value& seat) { return as_int(seat, -2) == first; });
      if (first_auto) _add(stats, "first_auto");
      // Seats 0 to 2 are team 0 and 3 to 5 are team 1, so first seat 4 belongs to team 1. The
      // `first >= 0` test is needed because -1 / 3 is 0 and would pass for team 0.
      if (first >= 0 && has_member(d, "winner") && get_int(d, "winner", -1) == first / 3) {
        _add(stats, "first_team_wins");
      }
    }
    int64_t intercepted = 0;
    for (const Value& seat : get_array(d, "seats")) intercepted += get_bool(seat, "intercepted", false) ? 1 : 0;
    _add(stats, "intercepted_seats", intercepted);
    if (users.size() == TEAM_TABLE) {
      std::vector<std::vector<std::string>> lists;
      for (const std::string& key : users) lists.push_back(recent_of(key, true));
      _full_check(stats, lists, "team");
    }
    return;
  }
  if (get_bool(d, "cup", false)) return;
  _add(stats, "solo_tables");
  for (const auto& [code, members] : get_dict(d, "friend_rooms").items()) {
    if (members.is_array() && members.size() == DUEL_TABLE) {
      _add(stats, "solo_closed");
      break;
    }
  }
  std::vector<std::vector<std::string>> lists;
  bool repeated = false;
  for (const std::string& key : users) {
    std::vector<std::string> list = recent_of(key, false);
    // Comparing with the earlier lists only takes each pair once, 28 pairs at a table of eight.
    // Two shared matches make a pair frequent.
    for (const auto& earlier : lists) {
      if (shared_ids(list, earlier) < 2) continue;
      _add(stats, "solo_frequent_pairs");
      repeated = true;
    }
    lists.push_back(std::move(list));
  }
  if (lists.size() == DUEL_TABLE) _full_check(stats, lists, "solo");
  if (repeated) _add(stats, "solo_repeated");
}

std::vector<std::string> MatchMetrics::recent(const AccountRecord& account, bool teams) {
  return recent(account.history, teams);
}

std::vector<std::string> MatchMetrics::recent(const Value& history, bool teams) {
  std::vector<std::string> ids;
  if (!history.is_array()) return ids;
  for (const Value& record : history) {
    // Stops at the fifth id, so the history must run from newest to oldest for these to be the
    // latest matches.
    if (ids.size() == RECENT_LIMIT) break;
    if (get_bool(record, "teams", false) != teams || get_bool(record, "technical_repeat", false)) continue;
    if (!teams && get_bool(record, "cup", false)) continue;
    const Value& id = member(record, "id");
    if (!id.is_string()) continue;
    const auto& text = id.get_ref<const std::string&>();
    if (std::find(ids.begin(), ids.end(), text) == ids.end()) ids.push_back(text);
  }
  return ids;
}

void MatchMetrics::_full_check(Value& stats, const std::vector<std::vector<std::string>>& lists,
                               std::string_view mode) {
  if (lists.empty()) return;
  int64_t common = 0;
  // An id common to all lists must be in the first one, so only its ids are looked up in the
  // others.
  for (const std::string& id : lists.front()) {
    const bool everywhere = std::all_of(lists.begin() + 1, lists.end(), [&](const std::vector<std::string>& list) {
      return std::find(list.begin(), list.end(), id) != list.end();
    });
    if (everywhere) ++common;
  }
  const std::string prefix(mode);
  // The counters overlap: two common matches raise both, a single one raises only the first.
  if (common >= 1) _add(stats, prefix + "_full_repeat");
  if (common >= 2) _add(stats, prefix + "_full_frequent");
}

}  // namespace velkor
