#pragma once

#include <cstdint>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One seat's income at the start of a round.
struct IncomeInfo {
  int64_t base = 0;
  int64_t interest = 0;  // 0 to 5
  int64_t streak = 0;    // 0, 1 or 2
  int64_t relic = 0;     // 0 or 2
  int64_t total = 0;
  int64_t gold_before = 0;
  int64_t gold_after = 0;

  Value to_value() const;
  // Every key must be an integer (an integral real is taken); otherwise
  // invalid_data and `out` is left as it was.
  static Error from_value(const Value& value, IncomeInfo& out, std::string* why = nullptr);

  friend bool operator==(const IncomeInfo&, const IncomeInfo&) = default;
};

}  // namespace velkor
