#include "server/code_lookup_limit.h"

#include <algorithm>

namespace velkor {

bool CodeLookupLimit::blocked(const std::string& requester, double now) const {
  const auto found = _records.find(requester);
  return found != _records.end() && found->second.blocked_until > now;
}

void CodeLookupLimit::failed(const std::string& requester, double now) {
  Record& record = _records[requester];
  std::erase_if(record.failures, [now](double at) { return at <= now - WINDOW; });
  record.failures.push_back(now);
  if (record.failures.size() < LIMIT) return;
  record.failures.clear();
  record.blocked_until = now + WINDOW;
}

void CodeLookupLimit::prune(double now) {
  for (auto entry = _records.begin(); entry != _records.end();) {
    Record& record = entry->second;
    std::erase_if(record.failures, [now](double at) { return at <= now - WINDOW; });
    entry = record.failures.empty() && record.blocked_until <= now ? _records.erase(entry) : std::next(entry);
  }
}

}  // namespace velkor
