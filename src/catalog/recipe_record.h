#pragma once

#include <array>
#include <string>

#include "catalog/combination_record.h"

namespace velkor {

// A school-pair recipe: unlocked at 4 + 2 cards of its two schools. Its
// effects take the tint of its first school.
struct RecipeRecord : CombinationRecord {
  std::array<std::string, 2> schools;
};

}  // namespace velkor
