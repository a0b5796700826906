#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "battle/battle_event.h"
#include "battle/battle_moment.h"
#include "battle/battle_summary.h"
#include "core/tagged_hash.h"
#include "core/value.h"

namespace velkor {

class BattleEngine;

// A 64-bit fingerprint of everything a duel tells the outside world: its
// event stream, its moment journal and its summary, taken from the records as
// the screens and the wire receive them (`to_value`), plus the engine's
// generator state and the final state of every unit.
//
// Two builds of the duel agree only when every number agrees to the last bit:
// a real enters as its IEEE bits, never as printed digits. The encoding is
// 64-bit FNV-1a over tagged items (an integer 'i' and 8 bytes little-endian,
// an unsigned 'u', a real 'f' and its bits, a string 's', its byte length and
// bytes, a boolean 'b', null 'n', an array 'a' and its size, a dictionary 'd',
// its size and key-value pairs), and each record kind opens with its own tag.
class DuelFingerprint : public TaggedHash {
 public:
  void add_real(double real) { add_real_bits(real); }
  void add_unsigned(uint64_t number) {
    add_tag('u');
    add_word(number);
  }
  void add_value(const Value& value) { add_value_tree(*this, value); }

  void add_event(const BattleEvent& event);
  void add_events(std::span<const BattleEvent> events);
  void add_moments(std::span<const BattleMoment> moments);
  void add_summary(const BattleSummary& summary);
  // The generator state, the reason and every unit's final numbers.
  void add_engine_state(const BattleEngine& engine);

  uint64_t value() const { return state(); }

  // A duel that has run: `events` are all the events drained from the engine
  // over the duel (none when it was silent).
  static uint64_t of_duel(std::span<const BattleEvent> events, const BattleEngine& engine);
  // Sixteen lower-case hexadecimal digits.
  static std::string hex(uint64_t fingerprint);
};

}  // namespace velkor
