#pragma once

#include <string_view>

namespace velkor {

// A delayed second heal of a side's hero.
struct HealPulse {
  double due = 0.0;  // battle time
  double amount = 0.0;
  // Views of texts that outlive the side: the duel's text table, or literals.
  std::string_view key;
  std::string_view label;
  std::string_view color;
};

}  // namespace velkor
