#pragma once

#include <span>

#include "catalog/build_entry.h"

namespace velkor {

// Rules on a whole build that the duel and the tournament share.
class BuildRules {
 public:
  // The sum over the build of each entry's star clamped to 1..3.
  static int build_stars(std::span<const BuildEntry> build);
};

}  // namespace velkor
