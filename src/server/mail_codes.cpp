/*
 * Hands out one-time mail codes, one pending per requester, and limits how often they are sent.
 * `allow` checks and books a sending, `issue` stores a new code without looking at the limits, so
 * `allow` has to come first, and `check` uses the code up. `expire` clears out what time has
 * ended.
 */
#include "server/mail_codes.h"

#include "base/crypto.h"

namespace velkor {

namespace {

// Relies on times in ascending order, as `allow` appends them. A time exactly at the cutoff goes
// too.
void drop_older(std::deque<double>& times, double since) {
  while (!times.empty() && times.front() <= since) times.pop_front();
}

}  // namespace

MailCodes::MailCodes(Compare compare) : _compare(std::move(compare)) {
  if (!_compare) _compare = [](std::string_view a, std::string_view b) { return Crypto::constant_time_equal(a, b); };
}

bool MailCodes::allow(const std::string& digest, const std::string& requester, bool mail_less, double now) {
  std::deque<double>& sent = _by_address[digest];
  drop_older(sent, now - DAY);
  // A refusal by either limit books nothing: the address is booked only after both have passed.
  if (sent.size() >= ADDRESS_DAILY || (!sent.empty() && now - sent.back() < ADDRESS_GAP)) return false;
  if (mail_less) {
    std::deque<double>& asked = _by_socket[requester];
    drop_older(asked, now - SOCKET_WINDOW);
    if (asked.size() >= SOCKET_ASKS) return false;
    asked.push_back(now);
  }
  sent.push_back(now);
  return true;
}

const MailCodes::Pending* MailCodes::issue(const std::string& requester, Pending pending, double now) {
  pending.code = fresh_code();
  // Returns before the map is touched, so an earlier code of this requester stays pending.
  if (pending.code.empty()) return nullptr;
  pending.expires = now + LIFETIME;
  pending.tries = 0;
  // Replaces the requester's earlier code. The pointer leads into `_pending` and must not be used
  // after the entry is erased.
  return &(_pending[requester] = std::move(pending));
}

MailCodes::Check MailCodes::check(const std::string& requester, std::string_view code, double now, Pending& out) {
  const auto found = _pending.find(requester);
  if (found == _pending.end()) return Check::stale;
  Pending& pending = found->second;
  if (now >= pending.expires || pending.tries >= MAX_TRIES) {
    _pending.erase(found);
    return Check::stale;
  }
  ++pending.tries;
  // Compared whatever the typed length, so the time says nothing of the code.
  const bool same = _compare(code, pending.code);
  if (!same) {
    // The last wrong try removes the code at once; further tries are stale.
    if (pending.tries >= MAX_TRIES) _pending.erase(found);
    return Check::wrong;
  }
  // `out` is written only on success, and the entry goes with it, so a code works once.
  out = std::move(pending);
  _pending.erase(found);
  return Check::ok;
}

const MailCodes::Pending* MailCodes::find(const std::string& requester) const {
  const auto found = _pending.find(requester);
  return found == _pending.end() ? nullptr : &found->second;
}

void MailCodes::expire(double now) {
  for (auto it = _pending.begin(); it != _pending.end();) {
    it = now >= it->second.expires ? _pending.erase(it) : std::next(it);
  }
  for (auto* limits : {&_by_address, &_by_socket}) {
    const double window = limits == &_by_address ? DAY : SOCKET_WINDOW;
    for (auto it = limits->begin(); it != limits->end();) {
      drop_older(it->second, now - window);
      // Emptied histories are removed, so the maps do not keep every address and requester ever
      // seen.
      it = it->second.empty() ? limits->erase(it) : std::next(it);
    }
  }
}

std::string MailCodes::fresh_code() {
  // Rejection sampling keeps every code equally likely.
  for (;;) {
    const Bytes bytes = Crypto::random_bytes(4);
    if (bytes.size() != 4) return std::string();  // no secure source: no code at all
    const uint32_t value = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
                           uint32_t{bytes[3]};
    constexpr uint32_t RANGE = 1'000'000;
    // The largest multiple of RANGE that fits, 4294000000. Values from there up would favour the
    // low remainders and are drawn again.
    constexpr uint32_t LIMIT = UINT32_MAX - UINT32_MAX % RANGE;
    if (value >= LIMIT) continue;
    std::string code = std::to_string(value % RANGE);
    // Leading zeros belong to the code: a remainder of 42 is padded on the left to DIGITS
    // characters.
    return std::string(static_cast<std::size_t>(DIGITS) - code.size(), '0') + code;
  }
}

}  // namespace velkor
