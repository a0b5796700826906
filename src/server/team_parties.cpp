#include "server/team_parties.h"

#include <cstring>

#include "base/crypto.h"

namespace velkor {

TeamParties::TeamParties(TickSource ticks, RandomSource random) : _ticks(std::move(ticks)), _random(std::move(random)) {
  if (!_random) _random = [](std::size_t count) { return Crypto::random_bytes(count); };
}

bool TeamParties::_search_clock_passed(int64_t deadline) const {
  return deadline > 0 && _ticks && _ticks() >= deadline;
}

// Cup teams are drawn from the secure source, never from a table seed. A
// failing source leaves only the tick clock: a weaker draw of who plays with
// whom still beats refusing the cup.
SeededRng TeamParties::_draw_generator() const {
  const Bytes bytes = _random(8);
  int64_t seed = 0;
  if (bytes.size() == 8) {
    std::memcpy(&seed, bytes.data(), sizeof seed);
  } else if (_ticks) {
    seed = _ticks();
  }
  return SeededRng(seed);
}

}  // namespace velkor
