#pragma once

namespace velkor {

// A unit's numbers of the moment, for panels and tooltips.
struct CombatStats {
  double attack = 0.0;
  double speed = 0.0;  // attacks per second
  double armor = 0.0;
  double crit = 0.0;
};

}  // namespace velkor
