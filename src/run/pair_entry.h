#pragma once

#include <cstdint>
#include <optional>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One pair of a round: `a` fights on side 0 (the player, in the player's pair).
struct PairEntry {
  int64_t a = -1;
  int64_t b = -1;
  // Set by online tables only: the pair's duel seed and its wall-clock length.
  std::optional<int64_t> seed;
  std::optional<double> wall;

  bool holds(int64_t seat) const { return a == seat || b == seat; }

  Value to_value() const;
  // `a` and `b` must be integers; `seed` and `wall` numbers when present.
  static Error from_value(const Value& value, PairEntry& out, std::string* why = nullptr);

  friend bool operator==(const PairEntry&, const PairEntry&) = default;
};

}  // namespace velkor
