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
//
// A buff is not counted down tick by tick: it is timed once, when set, as
// the seconds it had at the unit's count-down `timed_at` and the count-down
// `runs_out_at` in which the ticks' subtractions, one a count-down, bring
// them to 0 or below. The seconds left at a later count-down are worked out
// by the same subtractions (`remaining_at`), bit for bit what a count-down
// each tick would leave.
struct UnitBuff {
  BuffStat kind = BuffStat::other;
  uint32_t timed_at = 0;  // beside the kind, which leaves room for it
  // The texts are views of texts the engine keeps for the whole duel.
  std::string_view stat;  // the stat word as given
  double value = 0.0;
  double timed_remaining = 0.0;  // the seconds left at count-down `timed_at`
  std::string_view source;  // with the stat it identifies the buff for refreshing
  bool flat = false;   // the value is in points; no rule reads the mark
  // 0 while the buff is not timed (one put in the list from outside).
  uint32_t runs_out_at = 0;

  // How many kinds there are, `other` included.
  static constexpr std::size_t KINDS = static_cast<std::size_t>(BuffStat::other) + 1;
  // The furthest a timing looks ahead, in count-downs: a buff still running
  // then is timed again from the seconds it has left.
  static constexpr uint32_t LONGEST_TIMED = 1U << 15;

  static BuffStat kind_of(std::string_view stat);
  static constexpr uint32_t bit_of(BuffStat kind) { return 1U << static_cast<unsigned>(kind); }

  // The seconds left after the unit's count-down `countdown`, each taking
  // `step` off; an untimed buff has its seconds as given.
  double remaining_at(uint32_t countdown, double step) const;
  // How many count-downs of `step` bring `seconds` to 0 or below: 0 when they
  // are there already, at most `LONGEST_TIMED`.
  static uint32_t countdowns_to_run_out(double seconds, double step);
};

}  // namespace velkor
