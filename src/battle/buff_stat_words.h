#pragma once

#include <array>
#include <string_view>

#include "battle/unit_buff.h"

namespace velkor {

// The word of each stat code a rule reads, as the catalog spells it; `other`
// has no word of its own.
inline constexpr std::array<std::string_view, UnitBuff::KINDS> BUFF_STAT_WORDS = {
    "attack_pct", "attack_speed", "armor", "crit", "damage_amp", "damage_reduction",
    "dodge",      "lifesteal",    "skill_amp", "thorns", "slow", "",
};

// The code of a stat word (`other` for a word without one), the same answer
// as `UnitBuff::kind_of`. The words are told apart by their length first, so
// that a word written out in a call has its code worked out as the call is
// compiled.
constexpr BuffStat buff_stat_code(std::string_view word) {
  using enum BuffStat;
  switch (word.size()) {
    case 4:
      return word == "crit" ? crit : word == "slow" ? slow : other;
    case 5:
      return word == "armor" ? armor : word == "dodge" ? dodge : other;
    case 6:
      return word == "thorns" ? thorns : other;
    case 9:
      return word == "lifesteal" ? lifesteal : word == "skill_amp" ? skill_amp : other;
    case 10:
      return word == "attack_pct" ? attack_pct : word == "damage_amp" ? damage_amp : other;
    case 12:
      return word == "attack_speed" ? attack_speed : other;
    case 16:
      return word == "damage_reduction" ? damage_reduction : other;
    default:
      return other;
  }
}

}  // namespace velkor
