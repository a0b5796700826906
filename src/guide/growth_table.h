#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guide/growth_row.h"

namespace velkor {

// How one card grows for one seat: its figures at one star, two stars and on
// each three-star path, with the column of the seat's own state.
struct GrowthTable {
  int star = 0;        // the seat's star of the card; 0 when not owned
  int branch = 0;      // the owned path, 0 below three stars
  int64_t temper = 0;  // the owned temper rank; 0 below three stars
  int index = 0;       // the column of the owned state
  int next = 1;        // min(3, star + 1)
  std::vector<GrowthRow> rows;  // top row first
  std::string note;             // how the figures are counted

  friend bool operator==(const GrowthTable&, const GrowthTable&) = default;
};

}  // namespace velkor
