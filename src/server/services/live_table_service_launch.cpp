#include <algorithm>

#include "base/crypto.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/services/server_host.h"
#include "server/services/session_service.h"
#include "server/team_parties.h"

namespace velkor {

void LiveTableService::run(PollStep step, double) {
  if (step != PollStep::start_friendly_rooms) return;
  QueueService* queue = host().find<QueueService>();
  if (queue == nullptr) return;
  for (const std::string& code : queue->take_friendly_starts()) _start_friendly(*queue, code);
}

bool LiveTableService::_friendly_ready(const QueueService& queue, const std::string& code) const {
  ServerHost& server = host();
  const ServerFlags flags = server.flags();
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
  const SessionService* session = server.find<SessionService>();
  for (const std::string& key : room.members) {
    if (room.offline.contains(key)) return false;
    const auto hero = room.ready.find(key);
    if (hero == room.ready.end() || !hero->second.is_string() || hero->second.get_ref<const std::string&>().empty()) {
      return false;
    }
    const auto online = server.online().find(key);
    const ConnectionRecord* record = online == server.online().end() ? nullptr : server.client(online->second);
    if (record == nullptr || !record->friendly) return false;
    if (session != nullptr && session->restricted(key, *record)) return false;
    const auto owner = parties.owner.find(key);
    if (owner == parties.owner.end() || owner->second != code) return false;
    if (queue.queues.contains(key) || state.membership.contains(key)) return false;
    if (state.grand_members.contains(key) || state.team_members.contains(key)) return false;
  }
  return true;
}

void LiveTableService::_start_friendly(QueueService& queue, const std::string& code) {
  if (!_friendly_ready(queue, code)) return;
  ServerHost& server = host();
  const PartyRoom& room = queue.parties().rooms.at(code);
  const std::vector<std::string> members = room.members;
  Value picks = make_dict();
  for (const std::string& key : members) {
    const AccountRecord* account = server.state().accounts.find(key);
    picks[key] = Value{{"nick", account != nullptr ? account->nick : std::string()},
                       {"hero", room.ready.at(key)}};
  }
  // Every secret of the table comes from the secure source; without it the
  // room keeps waiting rather than playing on guessable values.
  const std::string id = Crypto::random_hex(12);
  const Bytes seed_bytes = Crypto::random_bytes(4);
  const Bytes key = Crypto::random_bytes(TableSeeds::KEY_SIZE);
  if (id.size() != 24 || seed_bytes.size() != 4 || key.size() != TableSeeds::KEY_SIZE || _tables.contains(id)) {
    server.log().error("Friendly room " + code + " not started: no secure random source");
    return;
  }
  const int64_t seed = (int64_t{seed_bytes[0]} << 24) | (int64_t{seed_bytes[1]} << 16) | (int64_t{seed_bytes[2]} << 8) |
                       int64_t{seed_bytes[3]};
  auto table = std::make_unique<Table>(_clock, [key](std::size_t) { return key; });
  table->create(id, members, picks, false, seed, true);
  table->d["friend_rooms"] = queue.parties().lock_for_match(members);
  for (const std::string& member : members) server.state().membership[member] = id;
  const Table& started = *table;
  adopt(std::move(table));
  queue.friendly_rooms_changed();
  server.mark_dirty_lobby();
  _broadcast(started);
}

}  // namespace velkor
