#pragma once

#include <cstdint>

#include "catalog/relic_id.h"

namespace velkor {

// A set of relics by code, one bit each: a question the duel asks on nearly
// every hit costs one test. `RelicId::count` is in no set.
class RelicSet {
 public:
  constexpr bool has(RelicId code) const { return (_bits & bit(code)) != 0; }
  constexpr void add(RelicId code) { _bits |= bit(code); }
  constexpr bool empty() const { return _bits == 0; }
  constexpr void clear() { _bits = 0; }

 private:
  static_assert(static_cast<unsigned>(RelicId::count) <= 64, "one bit per relic");
  static constexpr uint64_t bit(RelicId code) {
    return code == RelicId::count ? 0 : uint64_t{1} << static_cast<unsigned>(code);
  }

  uint64_t _bits = 0;
};

}  // namespace velkor
