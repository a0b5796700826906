#include "server/services/lobby_service.h"
#include "server/services/queue_service.h"
#include "server/services/server_host.h"

// The matchmaking pass and the ready checks. Until the pass forms groups, no
// invitation exists: confirmations find nothing to confirm and leaving the
// search only takes the room's tickets back.
namespace velkor {

void QueueService::_matchmake() {}

void QueueService::_dequeue(const std::string& key) {
  if (!queues.contains(key)) return;
  ServerHost& server = host();
  LobbyService* lobby = server.find<LobbyService>();
  for (const std::string& member_key : _parties.members(key)) queues.erase(member_key);
  _queue_changed();
  if (lobby != nullptr) {
    for (const std::string& member_key : _parties.members(key)) lobby->lobby(member_key);
  }
  server.mark_dirty_lobby();
}

void QueueService::dequeue(const std::string& key) { _dequeue(key); }

QueueService::Confirmed QueueService::confirm(const std::string& key, const std::string& group_id) {
  const auto found = queues.find(key);
  if (group_id.empty() || found == queues.end() || get_string(found->second, "group", "") != group_id ||
      !groups.contains(group_id)) {
    return Confirmed::ignored;
  }
  found->second["confirmed"] = true;
  return Confirmed::waiting;
}

}  // namespace velkor
