#pragma once

#include <string>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One hero's fall in a team battle.
struct FallRecord {
  int victim = -1;       // side of the fallen hero
  int killer = -1;       // side of the last hit, -1 when none
  double time = 0.0;     // battle time of the fall
  std::string key;       // source key of the last hit
  std::string source;    // its shown name
  double hp_loss = 0.0;  // the health that hit took, rounded up

  Value to_value() const;
  // Ok having set `out`; invalid_data, `out` untouched, when a key is
  // missing or of the wrong type, or a side lies outside 0..5 (`killer` may
  // also be -1).
  static Error from_value(const Value& value, FallRecord& out, std::string* why = nullptr);

  friend bool operator==(const FallRecord&, const FallRecord&) = default;
};

}  // namespace velkor
