#pragma once

#include <string_view>

namespace velkor {

// The aid one hero gives one team-mate in a three-versus-three battle: cast at
// `first` seconds and then every `period` seconds while the giver lives. The
// text says exactly what the cast does.
//   kind "shield"  an aid shield layer of `amount` for `duration` s
//   kind "heal"    heals `amount`
//   kind "mana"    gives `amount` mana and marks the ally's next ultimate
//   kind "haste"   attack speed +`amount` (a fraction) for `duration` s
//   kind "power"   damage +`amount` (a fraction) for `duration` s
//   kind "ward"    damage taken −`amount` (a fraction) for `duration` s
//   kind "cleanse" removes every damage over time
struct TeamBond {
  std::string_view hero_id;
  std::string_view name;
  std::string_view text;
  std::string_view kind;
  double amount = 0.0;
  double duration = 0.0;
  double first = 0.0;
  double period = 0.0;
};

}  // namespace velkor
