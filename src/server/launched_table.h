#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/clock.h"
#include "server/account_book.h"
#include "server/invite_group.h"
#include "server/table.h"

namespace velkor {

// The one place that makes the table of a confirmed invitation. A 1 × 1
// group becomes a `Table` of its users in group order (cup as the group
// says); a computer-filled group is seated by `SeatFill::roster`, each
// side's humans followed by that side's computer seats, never a cup. The
// id is the group's and the seed is the given one. A 3 × 3 group becomes a
// `TeamTable` the same way. `refusal` says why when no table can be made.
class LaunchedTable {
 public:
  static std::unique_ptr<Table> make(const InviteGroup& group, bool teams, const AccountBook& accounts, int64_t seed,
                                     const Clock& clock, Table::KeySource keys, std::string& refusal);
};

}  // namespace velkor
