#pragma once

#include <optional>
#include <string_view>

#include "battle/unit_dot.h"

namespace velkor {

struct BattleUnit;

// The options of one hit through the damage pipeline. A missing option is
// false, 0 or empty. The pipeline writes its findings back into the caller's
// record (the second block).
struct HitOptions {
  bool is_auto = false;  // a basic attack
  int swing = -1;        // index in the engine's events of that attack's "attack" event
  bool can_dodge = false;
  bool can_crit = false;
  double crit_bonus = 0.0;
  bool guaranteed_crit = false;
  bool magic = false;  // armour counts at 0.35; the school amplifier may apply
  bool ignore_armor = false;
  bool is_skill = false;
  double low_hp_bonus = 0.0;
  bool is_dot = false;
  std::optional<DotKind> dot_kind;
  std::string_view dot_school;  // "poison" or "fire" for a tick
  std::optional<bool> display_crit;
  bool ignore_shield = false;
  bool allow_reactions = false;
  bool no_reactions = false;
  bool no_lifesteal = false;
  bool recipe = false;
  bool seal_hit = false;
  bool is_counter = false;
  bool is_thorns = false;

  // Written back by the pipeline.
  bool was_crit = false;
  bool shield_break = false;
  bool lethal = false;
  double hp_loss = 0.0;
  double absorbed = 0.0;
  // What the target was, for a source whose recipe answers it (else false).
  bool poisoned = false;
  bool burning = false;
  bool slowed = false;
  bool attacker_slow = false;

  // Only on the pipeline's private copy once a living guard took a share.
  BattleUnit* guard = nullptr;
  double guard_loss = 0.0;
};

}  // namespace velkor
