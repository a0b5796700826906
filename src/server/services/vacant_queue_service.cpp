#include "server/services/vacant_queue_service.h"

namespace velkor {

// Without rooms a request can open none: the sender sees its lobby again.
std::string VacantQueueService::room_request(const std::string& key, const Value&, std::vector<std::string>& lobbies) {
  lobbies.push_back(key);
  return "";
}

Value VacantQueueService::preview_room(const std::string&, const std::string& code, bool) {
  Value error = make_dict();
  error["type"] = "error";
  error["message"] = TEXT_ROOM_NOT_FOUND;
  error["preview_code"] = code;
  return error;
}

}  // namespace velkor
