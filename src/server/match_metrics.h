#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "server/account_book.h"

namespace velkor {

class TeamParties;

// The operator's counters of matchmaking quality over one `MatchmakingStats`
// record (in memory only, printed with the status line): how long 3 × 3
// parties wait before they are seated, how the 3 × 3 draft went, and how
// often solo tables bring together players who met recently.
class MatchMetrics {
 public:
  static constexpr std::size_t RECENT_LIMIT = 5;

  // Every counter at 0; `team_wait` by party size "1", "2", "3".
  static Value empty();
  // A 3 × 3 group launched without computer seats: each room's wait, once per room.
  // `queued`: the tickets by account key; `invited`: when the group was invited.
  static void seated(Value& stats, const Value& group, const std::map<std::string, Value>& queued,
                     const TeamParties& parties, double invited);
  // A rated table that is neither friendly nor filled, before its own history records are written.
  static void settled(Value& stats, const Value& d, const AccountBook& accounts);
  // The account's up to 5 newest distinct match ids of the mode: technical
  // repeats, solo cup records and records without an id left out.
  static std::vector<std::string> recent(const AccountRecord& account, bool teams);
  static std::vector<std::string> recent(const Value& history, bool teams);

 private:
  static void _full_check(Value& stats, const std::vector<std::vector<std::string>>& lists, std::string_view mode);
  static void _add(Value& stats, std::string_view counter, int64_t amount = 1);
};

}  // namespace velkor
