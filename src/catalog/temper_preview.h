#pragma once

#include <string>

namespace velkor {

// The value the next temper rank raises: now, after that rank, and the step.
struct TemperPreview {
  std::string label;  // Russian name of the value; "Здоровье героя" for hero health
  double before = 0.0;
  double after = 0.0;
  double step = 0.0;

  bool empty() const { return label.empty(); }
};

}  // namespace velkor
