#include "battle/unit_buff.h"

#include <array>
#include <utility>

namespace velkor {

BuffStat UnitBuff::kind_of(std::string_view stat) {
  static constexpr std::array<std::pair<std::string_view, BuffStat>, 11> NAMES = {{
      {"attack_pct", BuffStat::attack_pct},
      {"attack_speed", BuffStat::attack_speed},
      {"armor", BuffStat::armor},
      {"crit", BuffStat::crit},
      {"damage_amp", BuffStat::damage_amp},
      {"damage_reduction", BuffStat::damage_reduction},
      {"dodge", BuffStat::dodge},
      {"lifesteal", BuffStat::lifesteal},
      {"skill_amp", BuffStat::skill_amp},
      {"thorns", BuffStat::thorns},
      {"slow", BuffStat::slow},
  }};
  for (const auto& [name, kind] : NAMES) {
    if (name == stat) return kind;
  }
  return BuffStat::other;
}

}  // namespace velkor
