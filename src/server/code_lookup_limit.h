#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkor {

// Room and clan codes have 24 bits: unlimited look-ups would enumerate them.
// Failures are counted for the account that looked and for its client
// address, so that neither signing in again nor a second account starts a
// fresh count: once either has failed LIMIT times within WINDOW seconds of
// server time, every further look-up of that account or from that address
// is refused until WINDOW seconds after the last of those failures. An
// address of "" (this machine's own) is not counted.
//
// Only failures make entries, each holds at most LIMIT times, and at most
// MAX_ENTRIES are kept: with the table full, a requester it does not know
// yet is refused until old entries have expired.
class CodeLookupLimit {
 public:
  static constexpr std::size_t LIMIT = 10;
  static constexpr double WINDOW = 60.0;
  static constexpr std::size_t MAX_ENTRIES = 65536;
  static constexpr double PRUNE_EVERY = 1.0;
  static constexpr std::string_view TEXT_TOO_MANY_TRIES = "Слишком много попыток. Подождите минуту.";

  bool blocked(const std::string& account, const std::string& address, double now) const;
  void failed(const std::string& account, const std::string& address, double now);
  // Forgets what no longer counts, so that the map stays small; `failed`
  // does so itself every PRUNE_EVERY seconds.
  void prune(double now);
  std::size_t entries() const { return _records.size(); }

 private:
  struct Record {
    std::vector<double> failures;  // server times of the failures inside the window
    double blocked_until = 0.0;
  };
  bool _blocked(const std::string& requester, double now) const;
  void _failed(const std::string& requester, double now);
  std::unordered_map<std::string, Record> _records;  // "k:" account or "a:" address -> its failures
  double _next_prune = 0.0;
};

}  // namespace velkor
