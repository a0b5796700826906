#pragma once

#include <array>
#include <cstdint>

#include "core/value.h"

namespace velkor {

// One match of a 3 × 3 team cup bracket: teams `a` and `b` by number, or a
// bye for `a` (`b` -1, won by `a` from the start).
struct TeamCupMatch {
  int64_t a = -1;
  int64_t b = -1;
  int64_t winner = -1;  // -1 while playing
  int64_t stage = 0;
  std::array<int64_t, 2> rounds = {0, 0};  // rounds won by `a` and by `b`
  bool bye = false;

  Value to_value() const;
  // False when the record is not a match.
  static bool from_value(const Value& saved, TeamCupMatch& out);
  bool operator==(const TeamCupMatch&) const = default;
};

}  // namespace velkor
