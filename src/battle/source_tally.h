#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// What one source (a card, "_basic", a relic …) of a side dealt, healed and
// shielded. The running tallies of a side and the records of its summary.
struct SourceTally {
  std::string key;
  std::string name;
  std::string color;
  std::string school;  // filled in the summary
  double damage = 0.0;
  double healing = 0.0;
  double absorbed = 0.0;  // its damage taken by shields, living guards included
  double overkill = 0.0;
  double hp_loss = 0.0;  // HP it took, living guards included
  double shield_granted = 0.0;
  double shield_absorbed = 0.0;    // damage its shields absorbed
  double companion_hp_loss = 0.0;  // HP it took from summons or a living guard
  double poison_damage = 0.0;

  // `companion_hp_loss` and `poison_damage` only when not zero.
  Value to_value() const;
};

}  // namespace velkor
