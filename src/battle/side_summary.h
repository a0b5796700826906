#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/card_use.h"
#include "battle/grimoire_spell.h"
#include "battle/source_tally.h"
#include "catalog/school_counts.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One side's part of a battle summary.
struct SideSummary {
  struct SunsetResult {
    int hits = 0;
    bool pending = false;
    double bonus = 0.0;
  };
  struct GrimoireResult {
    int pairs = 0;
    std::vector<GrimoireSpell> spells;
    double saved = 0.0;
  };
  struct HunterResult {
    int hits = 0;
    double healed = 0.0;
  };
  struct CloverResult {
    int schools = 0;
    int pulses = 0;
    double healed = 0.0;
  };
  struct TuningResult {
    int count = 0;
    double absorbed = 0.0;
  };

  int64_t participant_id = 0;
  std::string name;
  std::string nick_tag;
  std::string hero_name = "?";
  int ult_casts = 0;
  double first_ult = 0.0;
  std::string ult_name;
  int awakening = 0;
  double hero_mana = 0.0;
  std::string ult_delay;
  double poison_damage = 0.0;
  std::string hero_id;
  int level = 1;
  std::string school;
  double damage = 0.0;
  double healing = 0.0;
  double damage_taken = 0.0;
  double hp_loss = 0.0;
  double hero_hp_loss = 0.0;
  double shield_absorbed = 0.0;
  double overkill = 0.0;
  double overheal = 0.0;
  double shield_granted = 0.0;
  double hero_healing = 0.0;
  double control_seconds = 0.0;
  std::string recipe;
  int recipe_triggers = 0;
  std::string tactical_relic;
  std::string first_move;
  std::string first_swap;
  std::string first_ritual;
  std::string seal;
  double seal_value = 0.0;
  bool seal_triggered = false;
  bool relic_triggered = false;
  double dps = 0.0;
  double hps = 0.0;
  std::vector<SourceTally> sources;  // by damage + healing, largest first
  std::vector<CardUse> card_uses;
  double hero_hp = 0.0;
  double hero_max_hp = 0.0;
  double hero_shield = 0.0;
  bool alive = false;
  double spell_charge = 0.0;
  bool has_rituals = false;
  SchoolCounts synergy_tiers;

  std::optional<SunsetResult> sunset_result;
  std::optional<GrimoireResult> grimoire_result;
  std::optional<HunterResult> hunter_result;
  std::optional<CloverResult> clover_result;
  std::optional<TuningResult> tuning_result;

  // Every field as a new record holds it, the records of `sources` and
  // `card_uses` kept whole for the room of their texts: their maker writes
  // over each of them or drops it.
  void clear_keeping_room();

  Value to_value() const;
  // Reads a side back, other keys (a team battle's) ignored: invalid_data,
  // `out` untouched, when a key `to_value` always writes is missing or
  // mistyped, or a source, card use, tier or result is out of shape.
  static Error from_value(const Value& value, SideSummary& out, std::string* why = nullptr);
};

}  // namespace velkor
