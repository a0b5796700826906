#pragma once

#include <array>
#include <optional>
#include <string>

namespace velkor {

// One row of a card's growth table: its label and its value per column (one
// star, two stars, three stars on fork 1, three stars on fork 2).
struct GrowthRow {
  std::string label;
  std::array<std::string, 4> values;
  bool total = false;     // the card's damage total
  bool optional = false;  // dropped when all four values agree
  std::optional<std::string> wave_line{};  // a heal that comes in two waves

  friend bool operator==(const GrowthRow&, const GrowthRow&) = default;
};

}  // namespace velkor
