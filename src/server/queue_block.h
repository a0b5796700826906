#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace velkor {

// One searching room or lone player, built afresh from the tickets at every
// selection call: the indivisible unit that the selection groups.
struct QueueBlock {
  static constexpr double UNLIMITED = std::numeric_limits<double>::infinity();

  std::vector<std::string> users;  // the room's members in room order, or the lone player
  int64_t total = 0;               // sum of the members' matchmaking ratings of the mode
  int64_t rating = 0;              // total / members, rounded
  int64_t low = 0;
  int64_t high = 0;
  int64_t spread = 0;              // high - low
  double lag = 0.0;                // largest round trip of the members, seconds
  double maxlag = 0.0;             // lag window; UNLIMITED with an unlimited rating window
  double radius = 0.0;             // rating window; UNLIMITED instead of -1
  double start = 0.0;              // the head's ticket start
  bool priority = false;           // the head's ticket priority
  int order = 0;                   // position among the blocks built in one call
  // Relative to the first block of a search.
  int64_t distance = 0;
  int64_t spread_gap = 0;

  int size() const { return static_cast<int>(users.size()); }
  // 0 single, 1 pair, 2 trio (a 3 × 3 block has at most three members).
  int kind() const { return std::clamp(size(), 1, 3) - 1; }
  bool unlimited() const { return std::isinf(radius); }
  // Both windows allow the other block.
  bool compatible(const QueueBlock& other) const {
    const double rating_gap = std::fabs(static_cast<double>(rating - other.rating));
    return rating_gap <= std::min(radius, other.radius) && std::fabs(lag - other.lag) <= std::min(maxlag, other.maxlag);
  }
};

}  // namespace velkor
