#pragma once

#include <string>

#include "guide/growth_table.h"

namespace velkor {

// A card's headline metric as the guide describes it and the shop hands it
// to the skill card: the card's growth table, and the headline row's label
// and value at the owned star.
struct HeadlineMetric {
  GrowthTable data;
  std::string label;
  int star = 1;
  int target = 1;
  std::string value;

  bool empty() const { return data.rows.empty(); }
};

}  // namespace velkor
