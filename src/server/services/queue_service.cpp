#include "server/services/queue_service.h"

namespace velkor {

Value QueueService::ticket(const std::string& key) const {
  const auto found = tickets().find(key);
  return found == tickets().end() ? Value() : found->second;
}

bool QueueService::invited(const std::string& key) const {
  const auto found = tickets().find(key);
  if (found == tickets().end()) return false;
  const std::string id = get_string(found->second, "group", "");
  return !id.empty() && !group(id).is_null();
}

}  // namespace velkor
