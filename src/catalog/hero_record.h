#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/action_record.h"

namespace velkor {

// A hero's passive. With a trigger other than "aura" it acts as a triggered
// effect of the duel once the hero's talent with the passive mark counts.
struct HeroPassive {
  std::string name;
  std::string desc;
  std::string trigger;             // "on_hit", "on_crit", "periodic", "aura"; "" counts as "aura"
  std::optional<double> chance;    // absent: 1 (fires without a draw)
  std::optional<double> cooldown;  // absent: 0; the period of a periodic passive
  std::vector<ActionRecord> actions;

  // The trigger with its absence read as "aura".
  const std::string& trigger_or_aura() const;
  double chance_or_default() const { return chance.value_or(1.0); }
  double cooldown_or_default() const { return cooldown.value_or(0.0); }

  friend bool operator==(const HeroPassive&, const HeroPassive&) = default;
};

// A hero's ultimate, cast when its mana is full.
struct HeroUltimate {
  std::string name;
  std::string desc;
  std::string visual;  // art and effect key of the cast
  std::vector<ActionRecord> actions;

  bool empty() const { return name.empty() && actions.empty(); }

  friend bool operator==(const HeroUltimate&, const HeroUltimate&) = default;
};

// A hero's base data: the fighter's numbers, passive and base ultimate.
struct HeroRecord {
  std::string id;      // the hero id, e.g. "ignis"
  std::string name;    // Russian display name
  std::string title;   // epithet under the name
  std::string school;  // the hero's own school key
  std::string color;   // the hero's tint, "#rrggbb"
  double hp = 0.0;
  double attack = 0.0;
  double interval = 0.0;  // seconds between basic attacks
  double armor = 0.0;
  double crit = 0.0;   // fraction of 1
  double dodge = 0.0;  // fraction of 1
  std::string bio;
  HeroPassive passive;
  HeroUltimate ult;

  bool empty() const { return id.empty(); }

  friend bool operator==(const HeroRecord&, const HeroRecord&) = default;
};

}  // namespace velkor
