#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// A school whose cards in a build reach a tier.
struct ActiveSynergy {
  std::string school;
  int count = 0;  // cards of that school
  int tier = 0;   // 2, 4 or 6

  Value to_value() const {
    Value record = make_dict();
    record["school"] = school;
    record["count"] = count;
    record["tier"] = tier;
    return record;
  }

  friend bool operator==(const ActiveSynergy&, const ActiveSynergy&) = default;
};

}  // namespace velkor
