#pragma once

#include <optional>
#include <string>

namespace velkor {

// One figure of a card in one growth column: what the table's rows are built of.
struct GrowthCell {
  std::string label;
  std::string value;  // prefix, the number in the hero number form, suffix
  bool total = false;
  bool optional = false;
  std::optional<std::string> wave_line{};

  friend bool operator==(const GrowthCell&, const GrowthCell&) = default;
};

}  // namespace velkor
