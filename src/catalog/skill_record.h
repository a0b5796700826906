#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/action_record.h"
#include "catalog/stat_mods.h"

namespace velkor {

// One skill card at one star.
struct SkillRecord {
  std::string id;      // skill id, e.g. "fire_ember"
  std::string name;    // Russian display name, unique among the cards
  std::string school;  // school key
  int rarity = 0;      // 1 common .. 4 legendary
  std::string type;    // "active" or "passive"
  // Actives: "mana" marks a ritual, "" a card cast on its cooldown. Passives:
  // "aura", "on_hit", "on_crit", "on_damage_taken" or "on_ally_death".
  std::string trigger;
  std::optional<double> chance;    // triggered passives; absent fires every time
  std::optional<double> cooldown;  // every active (rituals carry one the duel does not use)
  std::string visual;
  std::string desc;
  std::vector<ActionRecord> actions;  // at most 3; empty on auras
  StatMods stats;

  bool empty() const { return id.empty(); }
  bool is_active() const { return type == "active"; }
  bool is_ritual() const { return type == "active" && trigger == "mana"; }
  double chance_or_default() const { return chance.value_or(1.0); }

  friend bool operator==(const SkillRecord&, const SkillRecord&) = default;
};

}  // namespace velkor
