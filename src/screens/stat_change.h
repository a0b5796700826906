#pragma once

#include <string>
#include <vector>

namespace velkor {

// One row of a comparison of two hero stat snapshots: the later row's
// descriptive keys (the earlier one's when the row disappeared), the value
// as "before → after", "+after" or "before → —", and its tint.
struct StatChange {
  std::string id;
  std::string label;
  std::string hint;
  std::string value;
  std::string tint;      // one of HeroLedger's IVORY, MINT, ROSE
  bool changed = false;  // the two value texts differ
  std::string source;
  std::vector<std::string> sources;

  friend bool operator==(const StatChange&, const StatChange&) = default;
};

}  // namespace velkor
