#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/school_counts.h"
#include "screens/stat_row.h"

namespace velkor {

// The hero stat snapshot of one seat: its rows in display order, its school
// tiers, the combo that acts in battle and the clamped level. A hero outside
// the catalog gives no rows and no level.
struct StatSnapshot {
  std::vector<StatRow> rows;
  SchoolCounts tiers;  // school -> 2, 4 or 6, in school order
  std::string recipe;  // "" when no combo acts
  std::optional<int> level;

  // The row with that id, or nullptr.
  const StatRow* row(std::string_view id) const {
    for (const auto& r : rows) {
      if (r.id == id) return &r;
    }
    return nullptr;
  }
};

}  // namespace velkor
