#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "battle/unit_dot.h"

namespace velkor {

struct BattleUnit;

// A yes or no that may be left unsaid, in one byte.
class MaybeFlag {
 public:
  MaybeFlag& operator=(bool value) {
    _state = value ? YES : NO;
    return *this;
  }
  bool has_value() const { return _state != UNSAID; }
  bool value_or(bool otherwise) const { return _state == UNSAID ? otherwise : _state == YES; }

 private:
  static constexpr uint8_t UNSAID = 0;
  static constexpr uint8_t NO = 1;
  static constexpr uint8_t YES = 2;
  uint8_t _state = UNSAID;
};

// The options of one hit through the damage pipeline. A missing option is
// false, 0 or empty. The pipeline writes its findings back into the caller's
// record (the flags after `is_thorns`, and `hp_loss`, `absorbed`). Every hit
// makes one, and most hits make one or two more for what they set off: the
// flags are bits and the record stays within 80 bytes, which the compiler
// clears with a few wide stores instead of a string instruction.
struct HitOptions {
  double crit_bonus = 0.0;
  double low_hp_bonus = 0.0;
  std::string_view dot_school;  // "poison" or "fire" for a tick
  // Written back by the pipeline.
  double hp_loss = 0.0;
  double absorbed = 0.0;
  // Only on the pipeline's private copy once a living guard took a share.
  BattleUnit* guard = nullptr;
  double guard_loss = 0.0;

  std::optional<DotKind> dot_kind;
  int swing = -1;  // index in the engine's events of that attack's "attack" event
  MaybeFlag display_crit;
  bool is_auto : 1 = false;  // a basic attack
  bool can_dodge : 1 = false;
  bool can_crit : 1 = false;
  bool guaranteed_crit : 1 = false;
  bool magic : 1 = false;  // armour counts at 0.35; the school amplifier may apply
  bool ignore_armor : 1 = false;
  bool is_skill : 1 = false;
  bool is_dot : 1 = false;
  bool ignore_shield : 1 = false;
  bool allow_reactions : 1 = false;
  bool no_reactions : 1 = false;
  bool no_lifesteal : 1 = false;
  bool recipe : 1 = false;
  bool seal_hit : 1 = false;
  bool is_counter : 1 = false;
  bool is_thorns : 1 = false;

  // Written back by the pipeline.
  bool was_crit : 1 = false;
  bool shield_break : 1 = false;
  bool lethal : 1 = false;
  // What the target was, for a source whose recipe answers it (else false).
  bool poisoned : 1 = false;
  bool burning : 1 = false;
  bool slowed : 1 = false;
  bool attacker_slow : 1 = false;
};

static_assert(sizeof(HitOptions) <= 80, "a larger record is cleared by a slower instruction");

}  // namespace velkor
