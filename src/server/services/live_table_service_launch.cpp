/*
 * Turns confirmed invitations and ready friendly rooms into running tables, each in its own poll
 * step. An invitation becomes a team cup, a grand cup or a single table; one that cannot be seated
 * is logged and withdrawn, while a friendly room that fails simply stays as it is. For a single
 * table the order is fixed: draw the secrets, build the table, lock the rooms, write the
 * memberships, adopt, then broadcast. Everything that can refuse comes before the first change to
 * rooms or memberships.
 */
#include <algorithm>

#include "base/crypto.h"
#include "server/invite_group.h"
#include "server/launched_table.h"
#include "server/match_metrics.h"
#include "server/services/cup_service.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/services/server_host.h"
#include "server/services/session_service.h"
#include "server/team_parties.h"

namespace velkor {

namespace {

// Every secret of a new table comes from the secure source; without it the
// players keep waiting rather than playing on guessable values.
struct TableSecrets {
  int64_t seed = 0;
  Bytes key;

  // False means the random source returned fewer bytes than asked; the caller must then drop the
  // secrets unused.
  bool draw() {
    const Bytes seed_bytes = Crypto::random_bytes(4);
    key = Crypto::random_bytes(TableSeeds::KEY_SIZE);
    if (seed_bytes.size() != 4 || key.size() != TableSeeds::KEY_SIZE) return false;
    // The four bytes form a big-endian number from 0 to 4294967295: bytes 0, 0, 1, 2 give 256 + 2
    // = 258. Widening to int64_t before the shift keeps a first byte of 128 or more from making
    // the seed negative.
    seed = (int64_t{seed_bytes[0]} << 24) | (int64_t{seed_bytes[1]} << 16) | (int64_t{seed_bytes[2]} << 8) |
           int64_t{seed_bytes[3]};
    return true;
  }
  // The source returns the drawn key whatever size is requested. It holds its own copy, so it
  // stays valid after this struct is gone.
  Table::KeySource source() const {
    return [copy = key](std::size_t) { return copy; };
  }
};

}  // namespace

void LiveTableService::run(PollStep step, double) {
  QueueService& queue = _links->queue;
  if (step == PollStep::start_friendly_rooms) {
    for (const std::string& code : queue.take_friendly_starts()) _start_friendly(queue, code);
  } else if (step == PollStep::launch_groups) {
    for (const std::string& id : queue.ready_groups()) {
      _launch(queue, InviteGroup::from_value(queue.group(id)));
    }
  }
}

// Filled groups enter neither statistic. This has to run while the group's tickets still exist, so
// _launch calls it before queue.launched.
void LiveTableService::_count_launch(const QueueService& queue, const InviteGroup& group, bool teams) {
  Value& stats = host().metrics().matchmaking;
  if (group.alternative && !group.filled) {
    const std::string counter = teams ? "team_alternative_draws" : "solo_alternative_draws";
    stats[counter] = get_int(stats, counter, 0) + 1;
  }
  if (teams && !group.filled) {
    MatchMetrics::seated(stats, group.to_value(), queue.queues, queue.parties(),
                         group.deadline - QueueService::CONFIRM_SECONDS);
  }
}

void LiveTableService::_launch(QueueService& queue, const InviteGroup& group) {
  ServerHost& server = host();
  if (group.users.empty()) return;
  // The mode is known only from the players' tickets, so it is read before anything releases them.
  // The first player's ticket speaks for the whole group.
  const bool teams = get_bool(queue.ticket(group.users.front()), "teams", false);
  _count_launch(queue, group, teams);
  CupService& cups = _links->cups;
  if (group.team_cup && cups.runs_team_cups()) {
    // The tickets go first; a cup that cannot start frees its players itself.
    queue.launched(group.id);
    cups.launch_team_cup(group.users);
    return;
  }
  // A team cup reaches this line only when the server does not run them. `runs` is then false,
  // launch_grand is not called and the group goes straight to the refusal.
  if (group.team_cup || group.users.size() == GRAND_CUP_SEATS) {
    const bool runs = !group.team_cup;
    if (!runs || !cups.launch_grand(group.id, group.users)) {
      server.log().error("Group " + group.id + " not launched: " +
                         (runs ? std::string("the cup series could not start")
                               : std::string("cups of many tables are not available on this server")));
      queue.withdraw(group.id);
      return;
    }
    // Unlike the team cup above, the group is released after the cup has started, since a refusal
    // still needs it for the withdrawal.
    queue.launched(group.id);
    return;
  }
  TableSecrets secrets;
  std::string refusal;
  std::unique_ptr<Table> table;
  if (!secrets.draw() || _tables.contains(group.id)) {
    refusal = "no secure random source";
  } else {
    table = LaunchedTable::make(group, teams, server.state().accounts, secrets.seed, _clock, secrets.source(), refusal);
  }
  // No room is locked and no membership written up to here, so withdrawing the group leaves no
  // half-seated player behind.
  if (!table) {
    server.log().error("Group " + group.id + " not launched: " + refusal);
    queue.withdraw(group.id);
    return;
  }
  // Seats whose key has no account are left out: they have no room to lock and need no membership.
  std::vector<std::string> humans;
  for (const Value& user : get_array(table->d, "users")) {
    const std::string key = as_string(user, "");
    if (server.state().accounts.contains(key)) humans.push_back(key);
  }
  // Written before adopt, so the table already knows its rooms when it enters play.
  table->d["friend_rooms"] = queue.parties().lock_for_match(humans);
  for (const std::string& key : humans) server.state().membership[key] = group.id;
  queue.launched(group.id);
  // The reference is taken before the move, which leaves `table` null. The Table object itself
  // stays where it is and changes just its owner.
  Table& started = *table;
  adopt(std::move(table));
  _broadcast(started);
}

void LiveTableService::start(std::unique_ptr<Table> table) {
  Table& started = *table;
  adopt(std::move(table));
  _broadcast(started);
}

bool LiveTableService::_friendly_ready(const QueueService& queue, const std::string& code) const {
  ServerHost& server = host();
  const ServerFlags flags = server.flags();
  // Friendly tables are seated without computer players, so they do not start on a server that
  // fills its matches, nor while it drains or its disk fails.
  if (flags.fill_after > 0 || flags.draining || flags.disk_error) return false;
  const TeamParties& parties = queue.parties();
  const auto found = parties.rooms.find(code);
  if (found == parties.rooms.end()) return false;
  const PartyRoom& room = found->second;
  if (!room.friendly || room.active || room.teams) return false;
  if (room.members.size() < 2 || room.members.size() > static_cast<std::size_t>(TeamParties::FRIENDLY_MAX)) {
    return false;
  }
  const ServerState& state = server.state();
  const SessionService& session = _links->session;
  for (const std::string& key : room.members) {
    if (room.offline.contains(key)) return false;
    // The type is tested before the string is read. A missing, non-string or empty choice counts
    // as no hero chosen yet.
    const auto hero = room.ready.find(key);
    if (hero == room.ready.end() || !hero->second.is_string() || hero->second.get_ref<const std::string&>().empty()) {
      return false;
    }
    const auto online = server.online().find(key);
    const ConnectionRecord* record = online == server.online().end() ? nullptr : server.client(online->second);
    if (record == nullptr || !record->friendly) return false;
    if (session.restricted(key, *record)) return false;
    // Both directions must agree: the room lists the member and the member's own entry points back
    // to this room.
    const auto owner = parties.owner.find(key);
    if (owner == parties.owner.end() || owner->second != code) return false;
    // A player may be in one place at a time: a ticket, a seat or a cup membership elsewhere keeps
    // the whole room waiting.
    if (queue.queues.contains(key) || state.membership.contains(key)) return false;
    if (state.grand_members.contains(key) || state.team_members.contains(key)) return false;
  }
  return true;
}

void LiveTableService::_start_friendly(QueueService& queue, const std::string& code) {
  if (!_friendly_ready(queue, code)) return;
  ServerHost& server = host();
  const PartyRoom& room = queue.parties().rooms.at(code);
  // Copied, because the list is still needed after lock_for_match and friendly_rooms_changed have
  // worked on the rooms.
  const std::vector<std::string> members = room.members;
  Value picks = make_dict();
  for (const std::string& key : members) {
    const AccountRecord* account = server.state().accounts.find(key);
    // The `at` lookup finds every member, since _friendly_ready has just checked each one's
    // choice.
    picks[key] = Value{{"nick", account != nullptr ? account->nick : std::string()},
                       {"hero", room.ready.at(key)}};
  }
  // No invitation supplies an id here. Twelve random bytes make 24 hex digits, so any other length
  // means the source failed.
  const std::string id = Crypto::random_hex(12);
  TableSecrets secrets;
  if (id.size() != 24 || !secrets.draw() || _tables.contains(id)) {
    // The code is the room's only key: it never goes into the log.
    server.log().error("A friendly room was not started: no secure random source");
    return;
  }
  auto table = std::make_unique<Table>(_clock, secrets.source());
  table->create(id, members, picks, false, secrets.seed, true);
  table->d["friend_rooms"] = queue.parties().lock_for_match(members);
  for (const std::string& member : members) server.state().membership[member] = id;
  Table& started = *table;
  adopt(std::move(table));
  queue.friendly_rooms_changed();
  server.mark_dirty_lobby();
  _broadcast(started);
}

}  // namespace velkor
