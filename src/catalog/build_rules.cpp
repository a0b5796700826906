#include "catalog/build_rules.h"

#include <algorithm>

namespace velkor {

int BuildRules::build_stars(std::span<const BuildEntry> build) {
  int stars = 0;
  for (const BuildEntry& entry : build) stars += std::clamp(entry.star, 1, 3);
  return stars;
}

}  // namespace velkor
