#pragma once

#include <cstdint>
#include <string>

namespace velkor {

// Two team-mates aiming their aid at the same seat. Empty (pid -1) otherwise.
struct DoubleAid {
  int64_t pid = -1;      // the seat aimed at
  std::string hero;      // its hero id
  std::string caption;   // the line and the seat's shown name
  std::string hint;      // the caption, one line per giver, the closing note

  bool empty() const { return pid < 0; }
  friend bool operator==(const DoubleAid&, const DoubleAid&) = default;
};

}  // namespace velkor
