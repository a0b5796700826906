#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/value_hash.h"

namespace velkor {

// Seeds handed to a duel engine. The engine takes 0 as "seed from the clock",
// so a derived seed of 0 would make that duel unrepeatable and an online
// client would silently disagree with the server; 0 is therefore mapped to one
// fixed non-zero seed, the same everywhere.
class DuelSeed {
 public:
  static constexpr int64_t STAND_IN_FOR_ZERO = 1;

  static int64_t nonzero(int64_t seed) { return seed == 0 ? STAND_IN_FOR_ZERO : seed; }
  static int64_t derive(const Value& array) { return nonzero(ValueHash::of(array)); }
  static int64_t derive(std::initializer_list<ValueHash::Item> items) { return nonzero(ValueHash::of(items)); }
};

}  // namespace velkor
