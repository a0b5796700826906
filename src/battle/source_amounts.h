#pragma once

namespace velkor {

// What one source (a card, "_basic", a relic …) of a side dealt, healed and
// shielded: the numbers of a running tally and of a summary record alike.
struct SourceAmounts {
  double damage = 0.0;
  double healing = 0.0;
  double absorbed = 0.0;  // its damage taken by shields, living guards included
  double overkill = 0.0;
  double hp_loss = 0.0;  // HP it took, living guards included
  double shield_granted = 0.0;
  double shield_absorbed = 0.0;    // damage its shields absorbed
  double companion_hp_loss = 0.0;  // HP it took from summons or a living guard
  double poison_damage = 0.0;
};

}  // namespace velkor
