/*
 * Keeps recent failure times per requester and turns a full window into a timed refusal. Asking
 * changes nothing; reporting a failure updates the account's entry and the address's, and both
 * calls work on the clock value the caller passes in.
 */
#include "server/code_lookup_limit.h"

#include <algorithm>

namespace velkor {

namespace {

// The prefixes keep an account and an address with the same text apart in the one map.
std::string account_entry(const std::string& account) { return "k:" + account; }
std::string address_entry(const std::string& address) { return "a:" + address; }

}  // namespace

bool CodeLookupLimit::blocked(const std::string& account, const std::string& address, double now) const {
  if (_blocked(account_entry(account), now)) return true;
  return !address.empty() && _blocked(address_entry(address), now);
}

void CodeLookupLimit::failed(const std::string& account, const std::string& address, double now) {
  // Pruning comes first so that expired entries make room for this failure in a full table.
  if (now >= _next_prune) prune(now);
  _failed(account_entry(account), now);
  if (!address.empty()) _failed(address_entry(address), now);
}

bool CodeLookupLimit::_blocked(const std::string& requester, double now) const {
  const auto found = _records.find(requester);
  if (found == _records.end()) return _records.size() >= MAX_ENTRIES;
  return found->second.blocked_until > now;
}

void CodeLookupLimit::_failed(const std::string& requester, double now) {
  auto found = _records.find(requester);
  if (found == _records.end()) {
    if (_records.size() >= MAX_ENTRIES) return;
    found = _records.emplace(requester, Record{}).first;
  }
  Record& record = found->second;
  std::erase_if(record.failures, [now](double at) { return at <= now - WINDOW; });
  record.failures.push_back(now);
  if (record.failures.size() < LIMIT) return;
  // A tenth failure at 100.0 blocks until 160.0, when look-ups pass again; the emptied list makes
  // counting start afresh.
  record.failures.clear();
  record.blocked_until = now + WINDOW;
}

void CodeLookupLimit::prune(double now) {
  _next_prune = now + PRUNE_EVERY;
  for (auto entry = _records.begin(); entry != _records.end();) {
    Record& record = entry->second;
    std::erase_if(record.failures, [now](double at) { return at <= now - WINDOW; });
    // An entry without failures must stay while its block still runs.
    entry = record.failures.empty() && record.blocked_until <= now ? _records.erase(entry) : std::next(entry);
  }
}

}  // namespace velkor
