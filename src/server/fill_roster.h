#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// The full seat list of a computer-filled table: given to table creation in
// place of the account map.
struct FillRoster {
  std::vector<std::string> users;  // seat order: account keys and computer keys
  Value profiles = make_dict();    // key -> the account record or the BotProfile
};

}  // namespace velkor
