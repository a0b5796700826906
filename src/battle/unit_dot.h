#pragma once

#include <cstddef>
#include <string_view>

#include "battle/text_table.h"

namespace velkor {

enum class DotKind { burn, poison };

// One damage-over-time effect on a unit; ticks come once a second.
struct UnitDot {
  DotKind type = DotKind::burn;
  double dps = 0.0;        // damage of one tick
  double remaining = 0.0;  // seconds of life left
  double tick_in = 0.5;    // seconds until the next tick; right after `remaining`
  int side = 0;            // the side that applied it; its ticks are credited to it
  // Views of texts the engine keeps for the whole duel.
  std::string_view source_key;
  std::string_view source_name;
  std::string_view color;
  int advanced = 0;         // ticks dealt early that the regular schedule skips
  bool first_tick = false;  // set once a passive has healed for this effect
  // The source's key id in the duel's text table for the key text at
  // `resolved_key`, learnt when the effect is put on (or else at its first
  // tick), so that ticks skip the look-up; asked afresh whenever
  // `source_key` is another text.
  TextTable::TextId key_text = TextTable::NO_TEXT;
  const char* resolved_key = nullptr;

  static std::string_view kind_name(DotKind kind) { return kind == DotKind::poison ? "poison" : "burn"; }
  // The school a tick counts for.
  static std::string_view kind_school(DotKind kind) { return kind == DotKind::poison ? "poison" : "fire"; }
};

// The two times are counted down as a pair read from `remaining` on.
static_assert(offsetof(UnitDot, tick_in) == offsetof(UnitDot, remaining) + sizeof(double));

}  // namespace velkor
