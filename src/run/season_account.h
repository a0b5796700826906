#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/value.h"

namespace velkor {

// The parts of one account that the season rules read and write: the typed
// fields every account has, and the dictionary of its other saved fields,
// where the rating books (`stats`, `mode_stats`, `period_log`), the hidden
// `strength`, the earned `frames` and the equipped `frame` live. A view: it
// refers to the account and lives no longer than it.
struct SeasonAccount {
  const std::string& nick;
  int64_t& rating;
  int64_t& crowns;
  Value& history;
  Value& fields;
  // The account's key when the caller knows it: the boards then move only
  // this account's rows; without it a change rebuilds them.
  const std::string* key = nullptr;
};

// The server's accounts as the season rules walk them. One interface for the
// seam between the rules and the account store; tests use a plain map.
class SeasonRoster {
 public:
  virtual ~SeasonRoster() = default;
  // Every account, in any order.
  virtual void each(const std::function<void(const std::string& key, SeasonAccount account)>& visit) = 0;
  virtual std::optional<SeasonAccount> find(const std::string& key) = 0;
};

}  // namespace velkor
