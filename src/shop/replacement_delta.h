#pragma once

#include <string>
#include <vector>

namespace velkor {

// What putting another card in the place of one owned card changes: the
// temper ranks burnt, the stars lost, the school counts, the tiers given up
// and reached, and the combo that would act afterwards.
struct ReplacementDelta {
  int64_t temper = 0;               // ranks burnt, at least 0
  int lost = 0;                     // stars lost (0 or negative when none)
  std::vector<std::string> deltas;  // "%s %d → %d" per changed school, falling schools first
  std::vector<std::string> losses;  // tier titles given up, then the combo that stops acting
  std::vector<std::string> gains;   // tier titles reached
  std::string current;              // the combo acting afterwards when it changes, else ""
  bool valid = false;               // false: the seat does not own the card ({})

  bool empty() const { return !valid; }
};

}  // namespace velkor
