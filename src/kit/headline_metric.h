#pragma once

#include <array>
#include <string>
#include <vector>

namespace velkor {

// One row of a card's growth table: its label, its value per column (one
// star, two stars, three stars on fork 1, three stars on fork 2) and whether
// it totals the card's effect.
struct GrowthRow {
  std::string label;
  std::array<std::string, 4> values;
  bool total = false;
};

// A card's headline metric as the guide describes it and the shop hands it
// to the skill card: the growth table with the seat's current column, and the
// headline row's label and value at the owned star.
struct HeadlineMetric {
  struct Table {
    std::vector<GrowthRow> rows;
    int index = 0;  // the current column
    std::string note;
  };
  Table data;
  std::string label;
  int star = 1;
  int target = 1;
  std::string value;

  bool empty() const { return data.rows.empty(); }
};

}  // namespace velkor
