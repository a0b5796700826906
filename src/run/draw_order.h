#pragma once

#include <cstdint>
#include <vector>

namespace velkor {

// The seats of one round in pairing order: positions 0 and 1 fight, then 2 and
// 3, and so on, the first of each pair on side 0. The player comes first; with
// an odd length the last seat has the bye. May be empty, or hold only the
// player's own pair, for a round whose whole draw was never learned.
using DrawOrder = std::vector<int64_t>;

}  // namespace velkor
