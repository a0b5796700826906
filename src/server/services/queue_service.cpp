/*
 * Keeps search tickets, the groups they are invited to and the party rooms in step as players
 * connect, drop and send requests. A ticket names its group by id and the group is looked up
 * separately, so an id whose group is gone counts as no invitation. Search figures come from
 * blocks cached for one clock reading, so a change to tickets or rooms within that reading has to
 * be followed by _queue_changed. Changes to waiting friendly rooms are first only marked, and
 * before_write gathers them into the server state.
 */
#include "server/services/queue_service.h"

#include "net/protocol.h"
#include "server/match_metrics.h"
#include "server/seat_fill.h"
#include "server/services/lobby_service.h"
#include "server/services/server_host.h"

namespace velkor {

// The lambda asks the host for its tick at each call, so creating it needs no host yet.
QueueService::QueueService() : _parties([this] { return host().tick_us(); }) {}

Value QueueService::ticket(const std::string& key) const {
  const auto found = tickets().find(key);
  return found == tickets().end() ? Value() : found->second;
}

bool QueueService::invited(const std::string& key) const {
  const auto found = tickets().find(key);
  if (found == tickets().end()) return false;
  const std::string id = get_string(found->second, "group", "");
  // A group id on the ticket is not enough: the group must still be in groups, or the ticket
  // counts as an ordinary search.
  return !id.empty() && !group(id).is_null();
}

Value QueueService::group(const std::string& id) const {
  const auto found = groups.find(id);
  return found == groups.end() ? Value() : found->second;
}

Value QueueService::room_info(const std::string& key) const {
  return _parties.info(key, host().state().accounts, queues);
}

bool QueueService::in_room(const std::string& key) const { return _parties.room_of(key) != nullptr; }

bool QueueService::in_friendly_room(const std::string& key) const { return _parties.is_friendly(key); }

bool QueueService::room_friendly(const std::string& code) const {
  // The code is cleaned as in preview_room, so both find a room by the same spellings. An unknown
  // code counts as not friendly.
  const auto found = _parties.rooms.find(TeamParties::clean_code(Value(code)));
  return found != _parties.rooms.end() && found->second.friendly;
}

int64_t QueueService::average(const std::string& key) const {
  const PartyRoom* room = _parties.room_of(key);
  return TeamParties::average(_parties.members(key), host().state().accounts, room != nullptr && room->teams);
}

std::string QueueService::invite_stop(const std::string& key) {
  PartyRoom* room = _parties.room_of(key);
  if (room == nullptr || !room->invite_stop.is_object()) return "";
  // The mark speaks for the room as it was: a changed room or a passed time ends it.
  std::vector<std::string> marked;
  for (const Value& member_key : get_array(room->invite_stop, "members")) marked.push_back(as_string(member_key, ""));
  // The member lists are compared in order, so a mere reordering ends the mark too. The end time
  // is exclusive: a mark until 50.0 is already cleared when now is 50.0.
  if (get_real(room->invite_stop, "until", 0.0) <= host().now() || marked != room->members) {
    room->invite_stop = Value();
    return "";
  }
  return get_string(room->invite_stop, "reason", "");
}

Value QueueService::search_info(const std::string& key) const {
  ServerHost& server = host();
  const auto ticket = queues.find(key);
  const bool teams = ticket != queues.end() && get_bool(ticket->second, "teams", false);
  if (ticket == queues.end()) return TeamParties::_search_info(key, teams, {});
  // Solo and team searches have separate blocks, with teams at index 1. Calls that see the same
  // now() share one computation, while a player without a ticket has returned above and never
  // causes one.
  BlockCache& cache = _block_cache[teams ? 1 : 0];
  if (!cache.valid || cache.now != server.now()) {
    cache.blocks = _parties._blocks(queues, server.state().accounts, server.online(), server.clients(), server.now(), teams);
    cache.now = server.now();
    cache.valid = true;
  }
  return TeamParties::_search_info(key, teams, cache.blocks);
}

void QueueService::_queue_changed() {
  // Only the flags are dropped. The blocks of each kind are computed again when search_info next
  // needs them.
  for (BlockCache& cache : _block_cache) cache.valid = false;
}

std::string QueueService::wait_reason(bool teams, int64_t count) const {
  return _parties.wait_reason(teams, count, queues);
}

bool QueueService::seat_fill_preview(const std::string& key, const Value& group, Value& record) const {
  if (!get_bool(group, "filled", false)) return false;
  SeatFill::preview(record, group, key, host().state().accounts);
  return true;
}

std::string QueueService::room_request(const std::string& key, const Value& request,
                                       std::vector<std::string>& lobbies) {
  ServerHost& server = host();
  const std::string type = get_string(request, "type", "");
  const std::string address = _address_of(key);
  // Only entering a room by code is held back after failed tries; other requests pass even while
  // the key or address is blocked.
  if (type == "party_enter" && _lookups.blocked(key, address, server.now())) return std::string(TEXT_TOO_MANY_TRIES);
  const std::vector<std::string> before = _parties.members(key);
  // Only the sender's room before and after can change: their entries tell
  // whether the waiting friendly rooms did.
  const std::string room_before = _room_code(key);
  const Value entry_before = _parties.waiting_entry(room_before);
  const std::string refusal = _parties.request(key, request, queues, server.state().accounts, server.now());
  // Only a code that names no group counts as a failed try. Other refusals cost the player nothing
  // here.
  if (refusal == TeamParties::TEXT_GROUP_NOT_FOUND) _lookups.failed(key, address, server.now());
  if (!refusal.empty()) return refusal;
  _queue_changed();
  const std::string room_after = _room_code(key);
  // A player without a room who opens a friendly one leaves the old code's entry as it was, so the
  // new code's entry is checked as well.
  if (_parties.waiting_entry(room_before) != entry_before ||
      (room_after != room_before && !_parties.waiting_entry(room_after).is_null())) {
    friendly_rooms_changed();
  }
  if ((type == "join" || type == "team_join") && _parties.is_friendly(key)) {
    // Since at() throws for a key without an owner entry, this relies on the friendly test above
    // having placed the player in a room.
    _friendly_starts.insert(_parties.owner.at(key));
  }
  // After party_leave the sender's current members no longer include those left behind, so the
  // list taken before the request is used to refresh their lobbies.
  const std::vector<std::string> after = type == "party_leave" ? before : _parties.members(key);
  lobbies.insert(lobbies.end(), after.begin(), after.end());
  return "";
}

void QueueService::check_in(const std::string& key) {
  const auto found = queues.find(key);
  if (found == queues.end() || !get_bool(found->second, "cup", false) || get_bool(found->second, "teams", false)) {
    return;
  }
  ServerHost& server = host();
  // Exactly CUP_CHECK_SECONDS before the start is already in time. After the start the difference
  // is negative, so a ticket still queued can be checked then too.
  if (static_cast<double>(server.flags().cup_start) - server.unix_time() > CUP_CHECK_SECONDS) return;
  found->second["checked"] = true;
  _queue_changed();
  host().mark_dirty_lobby();
}

void QueueService::register_for_cup(const std::string& key, const Value& ticket) {
  // A ticket the key already holds is replaced, not merged.
  queues[key] = ticket;
  _queue_changed();
}

Value QueueService::_preview_refusal(const std::string& code, std::string_view text) const {
  Value error = make_dict();
  error["type"] = "error";
  error["message"] = text;
  error["preview_code"] = code;
  return error;
}

Value QueueService::preview_room(const std::string& key, const std::string& code, bool friendly_build) {
  ServerHost& server = host();
  const std::string address = _address_of(key);
  if (_lookups.blocked(key, address, server.now())) return _preview_refusal(code, TEXT_TOO_MANY_TRIES);
  const auto found = _parties.rooms.find(TeamParties::clean_code(Value(code)));
  // A room without members is treated as unknown, which also keeps the front() calls below valid.
  // Only this outcome is recorded as a failed try; the refusals after it concern a code that
  // exists.
  if (found == _parties.rooms.end() || found->second.members.empty()) {
    _lookups.failed(key, address, server.now());
    return _preview_refusal(code, TEXT_ROOM_NOT_FOUND);
  }
  const PartyRoom& room = found->second;
  if (room.friendly && server.flags().fill_after > 0) return _preview_refusal(code, SeatFill::NO_PRIVATE);
  if (room.friendly && !friendly_build) return _preview_refusal(code, Protocol::TEXT_FRIENDLY_UPDATE);
  // The first member's ticket stands for the whole room's search.
  if (room.active || queues.contains(room.members.front())) return _preview_refusal(code, TEXT_ROOM_BUSY);
  const AccountRecord* head = server.state().accounts.find(room.members.front());
  const auto capacity = static_cast<int64_t>(TeamParties::_capacity(room));
  const auto size = static_cast<int64_t>(room.members.size());
  Value preview = make_dict();
  preview["type"] = "party_preview";
  preview["code"] = found->first;
  preview["teams"] = room.teams;
  preview["friendly"] = room.friendly;
  preview["host"] = head != nullptr ? head->nick : std::string();
  // Never below zero: capacity 2 with size 3 gives 0 free places.
  preview["free"] = std::max<int64_t>(0, capacity - size);
  preview["capacity"] = capacity;
  preview["size"] = size;
  return preview;
}

std::vector<std::string> QueueService::take_friendly_starts() {
  std::vector<std::string> codes(_friendly_starts.begin(), _friendly_starts.end());
  _friendly_starts.clear();
  return codes;
}

std::unordered_set<std::string> QueueService::busy_players(const ServerState& state) {
  std::unordered_set<std::string> busy;
  for (const auto& [key, id] : state.membership) busy.insert(key);
  for (const auto& [key, id] : state.grand_members) busy.insert(key);
  for (const auto& [key, id] : state.team_members) busy.insert(key);
  return busy;
}

// The checkpoint reader has already refused malformed friendly rooms; what
// it accepted is rebuilt here, every member offline until it signs in. The
// rooms of restored tables, which the table service rebuilt before, stay.
bool QueueService::restored() {
  ServerHost& server = host();
  ServerState& state = server.state();
  _queue_changed();
  // A failed restore is logged and start-up goes on. Players who already belong to a table or cup
  // are passed along as busy.
  if (!_parties.restore_waiting(state.friendly_rooms, state.accounts, busy_players(state), server.now())) {
    server.log().error("The saved friendly rooms were not restored.");
  }
  if (server.metrics().matchmaking.empty()) server.metrics().matchmaking = MatchMetrics::empty();
  return false;
}

void QueueService::run(PollStep step, double /*dt*/) {
  if (step == PollStep::expire_invites) {
    _expire_invites();
    return;
  }
  if (step != PollStep::matchmaking) return;
  ServerHost& server = host();
  _lookups.prune(server.now());
  // Rooms are expired before the matchmaking pass, so it works with what is left.
  if (_parties.expire(server.now())) friendly_rooms_changed();
  _matchmake();
  // Whatever the pass and the steps before it changed, the pulse that
  // follows builds the blocks afresh.
  _queue_changed();
}

void QueueService::player_dropped(const std::string& key) {
  ServerHost& server = host();
  // Asked before disconnected runs, so the answer describes the room as it was when the player
  // dropped.
  const bool in_room = _parties.room_of(key) != nullptr;
  _parties.disconnected(key, server.now());
  _queue_changed();
  if (in_room) server.mark_dirty_lobby();
  const auto found = queues.find(key);
  if (found == queues.end()) return;
  // A plain search ends with the connection; only a ticket with a live invitation survives the
  // drop.
  if (!invited(key)) {
    _dequeue(key);
    return;
  }
  // The invitation waits for its deadline: the player may come back and
  // confirm again on the new connection.
  found->second["confirmed"] = false;
  ++server.metrics().invite_drops;
  server.mark_dirty_lobby();
}

void QueueService::signed_in(const std::string& key) {
  _parties.connected(key);
  _queue_changed();
  const auto found = queues.find(key);
  if (found != queues.end() && invited(key)) {
    // Cleared on return as well, so a confirmation never carries over to a new connection.
    found->second["confirmed"] = false;
    ++host().metrics().invite_returns;
  }
}

// The drain starts no match: every readiness and every search ends, and the
// searching players learn why.
void QueueService::drain_began() {
  ServerHost& server = host();
  for (auto& [code, room] : _parties.rooms) room.ready.clear();
  // The notices go out while the tickets still exist; clearing first would leave nobody to tell.
  for (const auto& [key, ticket] : queues) server.maintenance_notice(key);
  queues.clear();
  groups.clear();
  _queue_changed();
  server.mark_dirty_lobby();
}

void QueueService::add_figures(ServiceFigures& figures) const { figures.queued = tickets().size(); }

void QueueService::friendly_rooms_changed() {
  // Gathered once before the write, not at every change of a busy second.
  _rooms_unstored = true;
  host().mark_modified();
}

void QueueService::before_write() {
  if (!_rooms_unstored) return;
  _rooms_unstored = false;
  const Value waiting = _parties.waiting_friendly();
  // When no friendly room is waiting, a null value is stored in place of an empty collection.
  host().state().friendly_rooms = waiting.empty() ? Value() : waiting;
}

std::string QueueService::_room_code(const std::string& key) const {
  const auto found = _parties.owner.find(key);
  return found == _parties.owner.end() ? std::string() : found->second;
}

std::string QueueService::_address_of(const std::string& key) const {
  const auto socket = host().online().find(key);
  // An offline player, or one without a client record, has an empty address, and the lookup limits
  // are then asked with that and the key.
  if (socket == host().online().end()) return {};
  const auto record = host().clients().find(socket->second);
  return record != host().clients().end() ? record->second.limit_key : std::string();
}

}  // namespace velkor
