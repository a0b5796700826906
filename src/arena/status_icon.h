#pragma once

#include <string>

namespace velkor {

// One status shown on a hero panel: its Russian name and the school whose
// emblem stands for it.
struct StatusIcon {
  std::string name;
  std::string school;

  friend bool operator==(const StatusIcon&, const StatusIcon&) = default;
};

}  // namespace velkor
