#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "battle/battle_event.h"
#include "battle/battle_moment.h"
#include "battle/battle_summary.h"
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
class DuelFingerprint {
 public:
  void add_integer(int64_t integer);
  void add_real(double real);
  void add_text(std::string_view text);
  void add_bool(bool flag);
  void add_value(const Value& value);

  void add_event(const BattleEvent& event);
  void add_events(std::span<const BattleEvent> events);
  void add_moments(std::span<const BattleMoment> moments);
  void add_summary(const BattleSummary& summary);
  // The generator state, the reason and every unit's final numbers.
  void add_engine_state(const BattleEngine& engine);

  uint64_t value() const { return _state; }

  // A duel that has run: `events` are all the events drained from the engine
  // over the duel (none when it was silent).
  static uint64_t of_duel(std::span<const BattleEvent> events, const BattleEngine& engine);
  // Sixteen lower-case hexadecimal digits.
  static std::string hex(uint64_t fingerprint);

 private:
  void _byte(uint8_t byte);
  void _word(uint64_t word);

  uint64_t _state = 14695981039346656037ULL;  // FNV-1a 64 offset basis
};

}  // namespace velkor
