#pragma once

#include <string>

#include "catalog/stat_mods.h"

namespace velkor {

// A hero branch: the bonus of one school's branch row, the school it belongs
// to and the companion bond of branch 1 or 2. The catalog's rows hold name,
// effect, stats and school; `path_info` adds the bond to a fresh copy.
struct HeroPath {
  std::string name;
  std::string effect;  // the bonus as a short label
  StatMods stats;      // added to the side from seat level 3
  std::string school;
  std::string bond;  // "+40% атаки спутника" or "+60% здоровья спутника"

  bool empty() const { return name.empty(); }

  friend bool operator==(const HeroPath&, const HeroPath&) = default;
};

}  // namespace velkor
