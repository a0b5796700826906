#pragma once

#include <string>

#include "catalog/combination_record.h"

namespace velkor {

// A formation: `groups` schools of at least `threshold` cards each.
struct FormationRecord : CombinationRecord {
  std::string shape;  // short label of the counts, e.g. "3 + 3"
  int groups = 0;
  int threshold = 0;
  std::string color;  // tint of its effects and emblem
};

}  // namespace velkor
