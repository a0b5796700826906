#pragma once

#include <string>

namespace velkor {

// A delayed second heal of a side's hero.
struct HealPulse {
  double due = 0.0;  // battle time
  double amount = 0.0;
  std::string key;
  std::string label;
  std::string color;
};

}  // namespace velkor
