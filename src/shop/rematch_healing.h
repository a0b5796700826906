#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// The enemy hero that restored the most health at the player's last meeting
// with it, for the healing mark. Empty (pid -1) when there is nothing to show.
struct RematchHealing {
  int64_t pid = -1;      // the healer's seat
  std::string hero;      // its hero id
  int round = 0;         // the meeting's round
  std::string amount;    // the restored health as text ("<1" for a trace)
  std::string caption;   // round, healer and amount on one line
  std::string note;      // what the eclipse seal does against it
  std::string price;     // the eclipse seal's state line
  bool team = false;     // the meeting was a team match

  bool empty() const { return pid < 0; }
  friend bool operator==(const RematchHealing&, const RematchHealing&) = default;
};

}  // namespace velkor
