#pragma once

#include <cstdint>

namespace velkor {

// The rare work of a side's tick, one bit each in `BattleSide::tick_asks`,
// so that a quiet side pays one test for all of it. A bit is set wherever
// its state is set (and a new side has every bit set); the tick clears it
// once it finds the state gone. A set bit only means "look": the tick then
// asks the state itself, so a bit set too often costs time, never a result.
struct SideTickAsks {
  // The clover's pulses, delayed heals, and the one-time relic hooks and
  // timed recipes that have not acted yet.
  static constexpr uint8_t HOOKS = 1U << 0;
  // A spell lock still counting down.
  static constexpr uint8_t SPELL_LOCK = 1U << 1;
  // Synergy effects that fire on their own period.
  static constexpr uint8_t PERIODICS = 1U << 2;
  // Periodic passives among the triggered cards (the side's tick also sees
  // a triggers list changed from outside by its bounds).
  static constexpr uint8_t PERIODIC_CARDS = 1U << 3;

  static constexpr uint8_t ALL = HOOKS | SPELL_LOCK | PERIODICS | PERIODIC_CARDS;
  // The periodic work, asked after the rituals.
  static constexpr uint8_t PERIODIC_WORK = PERIODICS | PERIODIC_CARDS;
};

}  // namespace velkor
