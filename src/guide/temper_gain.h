#pragma once

#include <optional>
#include <string>

namespace velkor {

// What the next temper rank of a three-star card adds.
struct TemperGain {
  std::string label;    // the value temper raises
  std::string numbers;  // "before → after"
  std::string step;     // the rise per rank
  std::string effect;   // what changes for the seat; "" when nothing was computed
  std::optional<std::string> next_waves{};  // the two-wave heal after the next rank

  friend bool operator==(const TemperGain&, const TemperGain&) = default;
};

}  // namespace velkor
