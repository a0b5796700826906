#pragma once

#include <string>

namespace velkor {

// What the choice screens show for an ultimate: for an evolution its short
// text, for the base ultimate its own text and no picture.
struct UltimateInfo {
  std::string name;
  std::string desc;
  std::string icon;  // art key of the evolution's picture; "" for the base ultimate

  bool empty() const { return name.empty(); }
};

}  // namespace velkor
