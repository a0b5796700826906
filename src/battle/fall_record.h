#pragma once

#include <optional>
#include <string>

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
  // None when a key is missing or of the wrong type.
  static std::optional<FallRecord> from_value(const Value& value);

  friend bool operator==(const FallRecord&, const FallRecord&) = default;
};

}  // namespace velkor
