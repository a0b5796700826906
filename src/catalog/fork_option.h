#pragma once

#include <string>

namespace velkor {

// The name and the one-sentence text of one of a card's two forks.
struct ForkOption {
  std::string name;
  std::string desc;

  bool empty() const { return name.empty(); }
};

}  // namespace velkor
