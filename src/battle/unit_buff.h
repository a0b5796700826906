#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkor {

// The stats a timed buff can modify that a rule reads; any other word is kept
// as `other` and changes nothing.
enum class BuffStat {
  attack_pct,
  attack_speed,
  armor,
  crit,
  damage_amp,
  damage_reduction,
  dodge,
  lifesteal,
  skill_amp,
  thorns,
  slow,
  other,
};

// One timed modifier of a unit. Buffs of the same stat add up.
struct UnitBuff {
  BuffStat kind = BuffStat::other;
  // The texts are views of texts the engine keeps for the whole duel.
  std::string_view stat;  // the stat word as given
  double value = 0.0;
  double remaining = 0.0;
  std::string_view source;  // with the stat it identifies the buff for refreshing
  bool flat = false;   // the value is in points; no rule reads the mark

  // How many kinds there are, `other` included.
  static constexpr std::size_t KINDS = static_cast<std::size_t>(BuffStat::other) + 1;

  static BuffStat kind_of(std::string_view stat);
  static constexpr uint32_t bit_of(BuffStat kind) { return 1U << static_cast<unsigned>(kind); }
};

}  // namespace velkor
