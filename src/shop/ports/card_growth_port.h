#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "guide/growth_table.h"

namespace velkor {

// What the shop asks of the guide's card growth figures.
class CardGrowthPort {
 public:
  virtual ~CardGrowthPort() = default;
  // The card's growth table for the seat: rows of four columns (★, ★★,
  // ★★★ path 1, ★★★ path 2) and the seat's current column.
  virtual GrowthTable describe(const Participant& p, const std::vector<std::string>& schools,
                                         std::string_view id) const = 0;
};

}  // namespace velkor
