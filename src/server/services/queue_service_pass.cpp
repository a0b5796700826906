/*
 * Turns the tickets in `queues` into ready checks in `groups` and closes those checks again.
 * `_matchmake` drives one pass: 3 × 3 gathering, then solo matches, then either computer fill or
 * the cup draw, and all four open their checks through `_invite`. The id in a ticket's "group"
 * ties it to its check, so both maps must change together: `_invite` sets the link, while
 * `_cancel_group`, `launched` and `withdraw` clear it or erase the ticket. `confirm` just records
 * an answer, and completeness is recounted from the tickets and the online list. Lobby records go
 * out after the maps hold the new state.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "base/crypto.h"
#include "server/invite_group.h"
#include "server/seat_fill.h"
#include "server/services/lobby_service.h"
#include "server/services/queue_service.h"
#include "server/services/server_host.h"
#include "server/services/session_service.h"

// The matchmaking pass and the ready checks: searching tickets become
// invitations, an invitation whose players all confirmed becomes a table
// (the table service launches it), and a failed one sends the players who
// caused it out of the search and the others back with priority.
namespace velkor {

namespace {

constexpr double ROOM_MARK_SECONDS = TeamParties::RETURN_TIME;
constexpr std::size_t CUP_SIZE = 8;
constexpr std::size_t GRAND_SIZE = 64;

bool contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The time a 3 × 3 ticket's gathering may still wait, from `now`: its own
// deadline, else what it had left at an earlier invitation, else the full time.
double gathering_end(const Value& ticket, double now) {
  // The order of the tests matters: a running deadline wins over a saved remainder. A
  // "gather_until" of 1010 gives 1010 whatever `now` is, while a "gather_left" of 6 gives 1010 at
  // 1004 and keeps moving with `now` until a deadline is written to the ticket.
  if (has_member(ticket, "gather_until")) return get_real(ticket, "gather_until", now);
  if (has_member(ticket, "gather_left")) return now + get_real(ticket, "gather_left", 0.0);
  return now + TeamParties::GATHER_SECONDS;
}

}  // namespace

void QueueService::_send_lobbies(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) _links->lobby.lobby(key);
}

// Moves the time only forward to an earlier moment, so several waiting groups can each ask and the
// earliest wins. `_gather_teams` resets it to infinity, so a request made before that call is
// lost.
void QueueService::_lower_next_team_time(double at) {
  ServerHost& server = host();
  server.set_next_team_time(std::min(server.next_team_time(), at));
}

// ---- The pass -------------------------------------------------------------

void QueueService::_matchmake() {
  ServerHost& server = host();
  const ServerFlags flags = server.flags();
  // No new checks are opened in these states; the ones already open are not touched here.
  if (flags.draining || flags.disk_error) return;
  if (flags.require_email) _dequeue_restricted();
  // Each lane counts its 3500 µs from its own start, so a long team search does not eat the solo
  // share. Teams go first because `_gather_teams` resets the next team time, which would wipe the
  // request an unfinished solo search makes below.
  const bool teams_complete = _gather_teams(server.tick_us() + SELECTION_SLICE_US);
  const bool solos_complete = _pop_solos(server.tick_us() + SELECTION_SLICE_US);
  if (!solos_complete) server.set_next_team_time(server.now());
  // Computer fill and the cup draw exclude each other. A lane that was cut short is not filled in
  // this pass, so computer seats do not go to searches that real players may still match.
  if (flags.fill_after > 0) {
    if (solos_complete) _fill_pending(false);
    if (teams_complete) _fill_pending(true);
    return;
  }
  _draw_cup();
}

void QueueService::_dequeue_restricted() {
  ServerHost& server = host();
  const SessionService& session = _links->session;
  // Keys are collected first because `_dequeue` erases from `queues` and would invalidate the
  // loop. Invited players are left to their ready check, and players without a connection record
  // are skipped. If removing one player also removes a room mate on the list, the later `_dequeue`
  // finds no ticket and returns.
  std::vector<std::string> restricted;
  for (const auto& [key, ticket] : queues) {
    if (invited(key)) continue;
    const auto online = server.online().find(key);
    const ConnectionRecord* record = online == server.online().end() ? nullptr : server.client(online->second);
    if (record != nullptr && session.restricted(key, *record)) restricted.push_back(key);
  }
  for (const std::string& key : restricted) _dequeue(key);
}

bool QueueService::_pop_solos(int64_t deadline_us) {
  ServerHost& server = host();
  for (;;) {
    const std::vector<std::string> seats =
        _parties.pop_solo(queues, server.state().accounts, server.online(), server.clients(), server.now(), deadline_us);
    // The selection wants to continue later, so the pass is not ended with `end_pass`; returning
    // false makes `_matchmake` ask for the next pass at once.
    if (_parties.deferred()) return false;
    if (seats.empty()) {
      _parties.end_pass(false);
      return true;
    }
    const std::string id = _invite(seats, false);
    if (id.empty()) return true;  // no secure random source: the searches wait for a later pass
    if (_parties.alternative()) groups[id]["alternative"] = true;
    // Tested after the invitation, so a match already found is still opened when the budget is
    // spent.
    if (server.tick_us() >= deadline_us) return false;
  }
}

bool QueueService::_gather_teams(int64_t deadline_us) {
  ServerHost& server = host();
  const double now = server.now();
  const int fill_after = server.flags().fill_after;
  // Starts with no wake-up at all; a group left waiting below lowers it to its own deadline.
  server.set_next_team_time(std::numeric_limits<double>::infinity());
  // The tickets this pass may still group; a group taken leaves the set.
  std::map<std::string, Value> available;
  for (const auto& [key, ticket] : queues) {
    // A ticket with a "group" sits in an open check and must not be drawn into a second one.
    if (get_bool(ticket, "teams", false) && !get_bool(ticket, "cup", false) &&
        get_string(ticket, "group", "").empty()) {
      available.emplace(key, ticket);
    }
  }
  constexpr std::size_t MATCH_SEATS = 2 * TeamParties::TEAM_SIZE;
  while (available.size() >= MATCH_SEATS) {
    const std::vector<std::string> roster = _parties.pop_team_cup(available, server.state().accounts, server.online(),
                                                                  server.clients(), now, deadline_us);
    if (_parties.deferred()) {
      server.set_next_team_time(now);
      return false;
    }
    if (roster.empty()) break;
    const auto count = static_cast<int64_t>(roster.size() / TeamParties::TEAM_SIZE);
    double until = now + TeamParties::GATHER_SECONDS;
    for (const std::string& key : roster) {
      const Value& ticket = queues.at(key);
      // The group waits no longer than its most urgent ticket. With `now` 1000, gathering ends of
      // 1012 and 1005 and the full time ending later, `until` is 1005; a `fill_after` of 30 and a
      // ticket started at 973 bring it down to 1003.
      until = std::min(until, gathering_end(ticket, now));
      if (fill_after > 0) until = std::min(until, get_real(ticket, "start", now) + fill_after);
      // Taking the roster out of `available` moves the loop forward and keeps a ticket out of two
      // groups in one pass.
      available.erase(key);
    }
    if (count == TeamParties::TEAM_MAX || until <= now) {
      const std::string id = _invite(roster, false);
      if (!id.empty() && _parties.alternative()) groups[id]["alternative"] = true;
      // This early return skips the clean-up below, so tickets the pass did not get to keep their
      // gathering data for the next one.
      if (server.tick_us() >= deadline_us && available.size() >= MATCH_SEATS) {
        server.set_next_team_time(now);
        return false;
      }
      continue;
    }
    _lower_next_team_time(until);
    std::vector<std::string> changed;
    for (const std::string& key : roster) {
      Value& ticket = queues.at(key);
      // A lobby record is sent only when the deadline or team count changes. The stored deadline
      // is what `gathering_end` returns in the next pass, so the wait does not restart each time.
      if (get_real(ticket, "gather_until", -1.0) != until || get_int(ticket, "team_count", -1) != count) {
        changed.push_back(key);
      }
      ticket["gather_until"] = until;
      ticket["team_count"] = count;
    }
    _send_lobbies(changed);
  }
  // Tickets still in `available` found no group, and an old deadline would cut their next
  // gathering short. "gather_left" stays, so a remainder saved at an earlier invitation still
  // applies.
  std::vector<std::string> left_gathering;
  for (const auto& [key, copy] : available) {
    Value& ticket = queues.at(key);
    ticket.erase("gather_until");
    if (has_member(ticket, "team_count")) {
      ticket.erase("team_count");
      left_gathering.push_back(key);
    }
  }
  _send_lobbies(left_gathering);
  _parties.end_pass(true);
  return true;
}

void QueueService::_fill_pending(bool teams) {
  ServerHost& server = host();
  const double now = server.now();
  const double delay = server.flags().fill_after;
  std::vector<QueueBlock> blocks =
      _parties.fill_blocks(queues, server.state().accounts, server.online(), server.clients(), now, teams);
  while (!blocks.empty()) {
    // Relies on the oldest block being in front: if it has not waited long enough, none has. With
    // a delay of 30 and a start of 1000, a pass at 1020 lowers the next team time to 1030 and
    // stops. Solo blocks share that timer.
    if (blocks.front().start + delay > now) {
      _lower_next_team_time(blocks.front().start + delay);
      return;
    }
    const std::vector<std::vector<std::string>> sides = SeatFill::arrange(blocks, teams);
    if (sides.empty()) return;
    std::vector<std::string> chosen;
    Value side_lists = make_array();
    for (const auto& side : sides) {
      Value list = make_array();
      for (const std::string& key : side) {
        chosen.push_back(key);
        list.push_back(key);
      }
      side_lists.push_back(std::move(list));
    }
    if (_invite(chosen, false, side_lists).empty()) return;
    const std::size_t before = blocks.size();
    // The list is not rebuilt after an invitation, so placed blocks are removed here. Looking up
    // the first user is enough as long as the arrangement keeps a block whole.
    std::erase_if(blocks, [&](const QueueBlock& block) { return contains(chosen, block.users.front()); });
    if (blocks.size() == before) return;  // the arrangement left out the oldest block: nothing more to do now
  }
}

// The scheduled 1 × 1 cup: once its slot has come, the checked-in players
// are drawn in tables of the cup size around the longest-waiting one.
void QueueService::_draw_cup() {
  ServerHost& server = host();
  const ServerFlags flags = server.flags();
  // The cup slot is compared in Unix time, whereas ticket starts are in server time; the two must
  // not be mixed.
  if (server.unix_time() < static_cast<double>(flags.cup_start)) return;
  const AccountBook& accounts = server.state().accounts;
  const auto priority = [&](const std::string& key) { return get_bool(queues.at(key), "priority", false); };
  const auto start = [&](const std::string& key) { return get_real(queues.at(key), "start", 0.0); };

  std::vector<std::string> candidates;
  for (const auto& [key, ticket] : queues) {
    if (!get_bool(ticket, "cup", false) || get_bool(ticket, "teams", false)) continue;
    if (!get_bool(ticket, "checked", false) || !get_string(ticket, "group", "").empty()) continue;
    if (_parties.is_friendly(key)) continue;
    candidates.push_back(key);
  }
  // Priority comes first, then the earliest start. The sort is stable, so full ties keep the key
  // order of the map.
  std::stable_sort(candidates.begin(), candidates.end(), [&](const std::string& a, const std::string& b) {
    if (priority(a) != priority(b)) return priority(a);
    return start(a) < start(b);
  });
  const std::size_t size = flags.grand_enabled ? GRAND_SIZE : CUP_SIZE;
  while (candidates.size() >= size) {
    const std::string first = candidates.front();
    const int64_t rating = TeamParties::rating_of(accounts, first, false);
    std::vector<std::string> others(candidates.begin() + 1, candidates.end());
    // Orders opponents around `first`: for a rating of 1500, a 1460 (gap 40) comes before a 1550
    // (gap 50), but a priority ticket precedes both. A cup of 8 takes the first 7 of them.
    std::stable_sort(others.begin(), others.end(), [&](const std::string& a, const std::string& b) {
      if (priority(a) != priority(b)) return priority(a);
      const int64_t gap_a = std::llabs(TeamParties::rating_of(accounts, a, false) - rating);
      const int64_t gap_b = std::llabs(TeamParties::rating_of(accounts, b, false) - rating);
      if (gap_a != gap_b) return gap_a < gap_b;
      return start(a) < start(b);
    });
    std::vector<std::string> members{first};
    members.insert(members.end(), others.begin(), others.begin() + static_cast<std::ptrdiff_t>(size - 1));
    if (_invite(members, true).empty()) return;
    std::erase_if(candidates, [&](const std::string& key) { return contains(members, key); });
  }
  // Tickets that are unchecked or in an open check count too, so the slot stays while any 1 × 1
  // cup ticket exists and players from a failed check can be drawn again.
  const bool cup_tickets_left = std::any_of(queues.begin(), queues.end(), [](const auto& entry) {
    return get_bool(entry.second, "cup", false) && !get_bool(entry.second, "teams", false);
  });
  if (!cup_tickets_left) server.take_next_cup();
}

// ---- Ready checks -----------------------------------------------------------

std::string QueueService::_invite(const std::vector<std::string>& seats, bool cup, const Value& sides) {
  ServerHost& server = host();
  const double now = server.now();
  // A check without users would count as ready at once, because zero confirmations equal zero
  // users in `ready_groups`.
  if (seats.empty()) return "";
  const std::string id = Crypto::random_hex(12);
  // Twelve bytes make 24 hex digits, so another length means the source failed. An id already in
  // use is refused too, since it would overwrite an open check. The empty result tells callers to
  // stop, and no ticket has been changed yet.
  if (id.size() != 24 || groups.contains(id)) {
    server.log().error("No invitation opened: no secure random source");
    return "";
  }
  InviteGroup group;
  group.id = id;
  group.users = seats;
  group.deadline = now + CONFIRM_SECONDS;
  group.cup = cup;
  // With a `TEAM_SIZE` of 3, nine seats make a team cup and six a plain match.
  group.team_cup = seats.size() > 2 * TeamParties::TEAM_SIZE && get_bool(ticket(seats.front()), "teams", false);
  if (sides.is_array() && !sides.empty()) {
    group.filled = true;
    for (const Value& side : sides) {
      std::vector<std::string> keys;
      for (const Value& key : side) keys.push_back(as_string(key, ""));
      group.sides.push_back(std::move(keys));
    }
  }
  for (const std::string& key : seats) {
    Value& held = queues[key];
    if (get_bool(held, "teams", false)) {
      // Must run before the deadline is erased, since `gathering_end` reads it. A ticket due at
      // 1010 and invited at 1004 keeps 6 s; gathered again at 1019 after a failed check, it is due
      // at 1025, so the check costs it no gathering time.
      held["gather_left"] = std::max(0.0, gathering_end(held, now) - now);
      held.erase("team_count");
      held.erase("gather_until");
    }
    held["group"] = id;
    held["confirmed"] = false;
  }
  groups[id] = group.to_value();
  _queue_changed();
  _send_lobbies(seats);
  return id;
}

void QueueService::_cancel_group(const std::string& id, const std::string& declined, bool timeout) {
  const auto found = groups.find(id);
  if (found == groups.end()) return;
  ServerHost& server = host();
  const InviteGroup group = InviteGroup::from_value(found->second);
  std::set<std::string> leaving;
  for (const std::string& user : group.users) {
    // After a decline, online players who have not answered yet are not blamed; only a timeout
    // counts a missing confirmation. Being offline counts in both cases, even for a player who
    // confirmed.
    const bool responsible = user == declined || !server.online().contains(user) ||
                             (timeout && !get_bool(ticket(user), "confirmed", false));
    if (!responsible) continue;
    // One responsible player takes the whole room out of the search, including members who
    // confirmed.
    const std::vector<std::string> room_members = _parties.members(user);
    leaving.insert(room_members.begin(), room_members.end());
    if (room_members.size() < 2) continue;
    PartyRoom* room = _parties.room_of(user);
    if (room == nullptr) continue;
    Value mark = make_dict();
    Value members = make_array();
    for (const std::string& key : room_members) members.push_back(key);
    mark["members"] = std::move(members);
    mark["until"] = server.now() + ROOM_MARK_SECONDS;
    // The reason is per room: "decline" only where the decliner is a member. A room that leaves
    // because a member is offline gets "timeout", even if someone elsewhere declined.
    mark["reason"] = !declined.empty() && contains(room_members, declined) ? "decline" : "timeout";
    room->invite_stop = std::move(mark);
  }
  for (const std::string& user : group.users) {
    if (leaving.contains(user)) {
      queues.erase(user);
      continue;
    }
    const auto held = queues.find(user);
    if (held == queues.end()) continue;
    // An empty "group" makes the ticket searchable again, and "start" is untouched, so the waiting
    // time already served still counts.
    held->second["group"] = "";
    held->second["priority"] = true;
    held->second["confirmed"] = false;
  }
  groups.erase(id);
  _queue_changed();
  _send_lobbies(group.users);
  server.mark_dirty_lobby();
}

void QueueService::_expire_invites() {
  const double now = host().now();
  // Ids are copied out first because `_cancel_group` erases from `groups`.
  std::vector<std::string> expired;
  for (const auto& [id, group] : groups) {
    if (get_real(group, "deadline", 0.0) <= now) expired.push_back(id);
  }
  for (const std::string& id : expired) _cancel_group(id, "", true);
}

void QueueService::_dequeue(const std::string& key) {
  if (!queues.contains(key)) return;
  // Leaving during a ready check counts as declining it, so the other players are released before
  // this room's tickets are erased.
  if (invited(key)) _cancel_group(get_string(queues.at(key), "group", ""), key, false);
  const std::vector<std::string> members = _parties.members(key);
  for (const std::string& member_key : members) queues.erase(member_key);
  _queue_changed();
  _send_lobbies(members);
  host().mark_dirty_lobby();
}

void QueueService::dequeue(const std::string& key) { _dequeue(key); }

int64_t QueueService::_count_ready(const Value& group) const {
  const std::string id = get_string(group, "id", "");
  int64_t ready = 0;
  for (const Value& user : get_array(group, "users")) {
    const std::string key = as_string(user, "");
    const auto held = queues.find(key);
    // The ticket must still point to this check; a confirmation given for another one does not
    // count.
    if (held == queues.end() || get_string(held->second, "group", "") != id) continue;
    if (get_bool(held->second, "confirmed", false) && host().online().contains(key)) ++ready;
  }
  return ready;
}

QueueService::Confirmed QueueService::confirm(const std::string& key, const std::string& group_id) {
  const auto found = queues.find(key);
  const auto group = groups.find(group_id);
  // The test for an empty id is needed because a free ticket's "group" is also empty and would
  // match it.
  if (group_id.empty() || found == queues.end() || get_string(found->second, "group", "") != group_id ||
      group == groups.end()) {
    return Confirmed::ignored;
  }
  found->second["confirmed"] = true;
  const auto size = static_cast<int64_t>(get_array(group->second, "users").size());
  return _count_ready(group->second) == size ? Confirmed::complete : Confirmed::waiting;
}

std::vector<std::string> QueueService::ready_groups() const {
  std::vector<std::string> ready;
  for (const auto& [id, group] : groups) {
    if (_count_ready(group) == static_cast<int64_t>(get_array(group, "users").size())) ready.push_back(id);
  }
  return ready;
}

void QueueService::launched(const std::string& id) {
  const auto found = groups.find(id);
  if (found == groups.end()) return;
  // The users are read from the check, so it can be erased only after their tickets. Unlike
  // `withdraw`, this sends no lobby records.
  for (const Value& user : get_array(found->second, "users")) queues.erase(as_string(user, ""));
  groups.erase(found);
  _queue_changed();
  host().mark_dirty_lobby();
}

void QueueService::withdraw(const std::string& id) {
  const auto found = groups.find(id);
  if (found == groups.end()) return;
  // A separate copy of the users is needed, since the lobby records are sent after the check is
  // erased.
  const InviteGroup group = InviteGroup::from_value(found->second);
  for (const std::string& user : group.users) queues.erase(user);
  groups.erase(found);
  _queue_changed();
  _send_lobbies(group.users);
  host().mark_dirty_lobby();
}

}  // namespace velkor
