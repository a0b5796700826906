#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// One room of players who search or play together, under its six-character
// code. The first member is the head: the host shown in previews and the key
// that stands for the whole room in the selection.
struct PartyRoom {
  std::vector<std::string> members;     // in order of entry
  bool teams = false;                   // a 3 × 3 room
  bool friendly = false;                // a friendly room (never with `teams`)
  std::map<std::string, Value> ready;   // key -> true; in a friendly room key -> the chosen hero id
  std::map<std::string, double> offline;  // key -> server time at which the place is lost
  bool active = false;                  // a match with these members is running
  bool again = false;                   // the members have just played a match together
  Value invite_stop;                    // {members, until, reason} after a failed invitation; null when none

  bool has(const std::string& key) const;
};

}  // namespace velkor
