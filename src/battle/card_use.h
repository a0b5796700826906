#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// A side's tally of one catalog card, made at the first carrying out of its
// actions.
struct CardUse {
  std::string id;
  int casts = 0;  // casts, echoes and trigger firings
  int star = 1;
  int branch = 0;
  int64_t temper = 0;
  std::optional<int> summoned;  // present once the card tried to summon

  // The record without the id, which is its key in `card_uses`.
  Value to_value() const;
  // Reads the record back, `id` kept as `out` holds it; invalid_data, `out`
  // untouched, when a key is missing or mistyped.
  static Error from_value(const Value& value, CardUse& out, std::string* why = nullptr);
};

}  // namespace velkor
