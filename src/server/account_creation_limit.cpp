/*
 * Admission is a sliding count over queues on one clock: check drops what has aged out and then
 * only judges, while made books the account in the minute, the day and the address queue, so a
 * caller follows each creation with made.
 */
#include "server/account_creation_limit.h"

#include <algorithm>

namespace velkor {

void AccountCreationLimit::_expire(double now) {
  while (!_minute.empty() && _minute.front() <= now - MINUTE) _minute.pop_front();
  while (!_day.empty() && _day.front().first <= now - DAY) {
    const auto found = _by_address.find(_day.front().second);
    if (found != _by_address.end()) {
      // made fills both queues together, so the oldest time under an address belongs to the day
      // entry being dropped, and popping the front keeps the two in step.
      found->second.pop_front();
      if (found->second.empty()) _by_address.erase(found);
    }
    _day.pop_front();
  }
}

AccountCreationLimit::Verdict AccountCreationLimit::check(const std::string& address, double now) {
  if (address.empty()) return Verdict::allowed;
  _expire(now);
  const auto found = _by_address.find(address);
  if (found != _by_address.end()) {
    const std::deque<double>& times = found->second;
    if (times.size() >= PER_DAY) return Verdict::address_busy;
    const auto recent = std::count_if(times.begin(), times.end(), [now](double at) { return at > now - WINDOW; });
    if (static_cast<std::size_t>(recent) >= PER_WINDOW) return Verdict::address_busy;
  }
  if (_minute.size() >= PER_MINUTE || _day.size() >= MAX_ENTRIES) return Verdict::server_busy;
  return Verdict::allowed;
}

void AccountCreationLimit::made(const std::string& address, double now) {
  if (address.empty()) return;
  _expire(now);
  _minute.push_back(now);
  _day.emplace_back(now, address);
  _by_address[address].push_back(now);
}

}  // namespace velkor
