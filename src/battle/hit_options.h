#pragma once

#include <optional>
#include <string_view>

#include "battle/unit_dot.h"

namespace velkor {

struct BattleUnit;

// The options of one hit through the damage pipeline. A missing option is
// false, 0 or empty. The pipeline writes its findings back into the caller's
// record (the second block). Every hit makes one: the members are ordered by
// size, so that a fresh record is a few stores.
struct HitOptions {
  double crit_bonus = 0.0;
  double low_hp_bonus = 0.0;
  std::string_view dot_school;  // "poison" or "fire" for a tick
  int swing = -1;               // index in the engine's events of that attack's "attack" event
  std::optional<DotKind> dot_kind;
  std::optional<bool> display_crit;
  bool is_auto = false;  // a basic attack
  bool can_dodge = false;
  bool can_crit = false;
  bool guaranteed_crit = false;
  bool magic = false;  // armour counts at 0.35; the school amplifier may apply
  bool ignore_armor = false;
  bool is_skill = false;
  bool is_dot = false;
  bool ignore_shield = false;
  bool allow_reactions = false;
  bool no_reactions = false;
  bool no_lifesteal = false;
  bool recipe = false;
  bool seal_hit = false;
  bool is_counter = false;
  bool is_thorns = false;

  // Written back by the pipeline.
  double hp_loss = 0.0;
  double absorbed = 0.0;
  bool was_crit = false;
  bool shield_break = false;
  bool lethal = false;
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
