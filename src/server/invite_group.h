#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// One open ready check: the invited players in seat order (for 3 × 3, seats
// 0-2 one trio, 3-5 the next, and so on) and the moment it ends. Its id
// becomes the table id at launch. Kept in the queue service's `groups` map
// in its plain form, which the lobby records read.
struct InviteGroup {
  std::string id;                  // 24 lower-case hex characters
  std::vector<std::string> users;  // account keys in seat order
  double deadline = 0.0;           // server time at which the check ends
  bool cup = false;                // a scheduled 1 × 1 cup draw
  bool team_cup = false;           // more than six 3 × 3 users: a cup of 3 to 8 teams
  bool filled = false;             // computer seats fill the table
  std::vector<std::vector<std::string>> sides;  // with `filled`: the humans of each side
  bool alternative = false;        // found on a retry of the selection

  // The plain form: `filled` and `sides` only for a filled group,
  // `alternative` only when set.
  Value to_value() const;
  // Reads the plain form; missing or mistyped keys read as their defaults.
  static InviteGroup from_value(const Value& value);
};

}  // namespace velkor
