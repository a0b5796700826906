#pragma once

#include <string_view>

namespace velkor {

// One status shown on a hero panel: its Russian name and the school whose
// emblem stands for it, both from the panel's constant tables.
struct StatusIcon {
  std::string_view name;
  std::string_view school;

  friend bool operator==(const StatusIcon&, const StatusIcon&) = default;
};

}  // namespace velkor
