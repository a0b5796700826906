#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_summary.h"
#include "battle/side_summary.h"
#include "battle/source_tally.h"
#include "core/value.h"
#include "facts/finisher_fact.h"

namespace velkor {

// A copy of a battle summary in its applied-damage view (see display_report).
using DisplaySummary = Value;

// The numbers and Russian fact lines that every results view shows, from a
// battle summary, a stored duel of the player's history or a 3 × 3 battle.
// Stateless; no input is ever changed.
//
// The rules read plain records because several depend on presence ("when the
// source has `hp_loss`"); a missing number counts 0 unless a rule names
// another default. Damage is AppliedDamage's rule (what reached health or
// shields, without overkill), which the server's season books count by too.
class ResultFacts {
 public:
  // Joins facts that stand on one line.
  static constexpr std::string_view JOINER = "   ·   ";
  static constexpr std::string_view BASIC_KEY = "_basic";
  static constexpr std::string_view ATTACK_KEY = "_attack";
  static constexpr std::string_view ULTIMATE_KEY = "_ult";

  // "<1" for 0.00001 < value < 0.5; else rounded with halves away from zero
  // and grouped by three with plain spaces, "−" before a negative number and
  // never "−0". A value that is not finite counts 0.
  static std::string amount(double value);
  // Two decimals with a decimal comma and " с": "12,50 с".
  static std::string seconds(double value);

  // hp_loss + absorbed when the source has `hp_loss`, else max(0, damage − overkill).
  static double applied_damage(const Value& source);
  static double applied_damage(const SourceTally& source);
  // The sum of applied_damage over the side's sources; a side without sources
  // gives its `damage`.
  static double total_damage(const Value& side);
  static double total_damage(const SideSummary& side);
  // A copy whose sources carry their applied damage as `damage`, whose sides
  // carry their total_damage as `damage` and, when the report has `duration`,
  // that damage per second (over at least 0.5 s) as `dps`.
  static DisplaySummary display_report(const Value& report);
  static DisplaySummary display_report(const BattleSummary& report);
  // Where the attacker's damage landed on the defender: [hero, shields,
  // companions]; empty when the defender's numbers are missing, negative or do
  // not add up to the attacker's total.
  static std::vector<double> duel_distribution(const Value& attacker, const Value& defender);
  // Health the hero regained; −1 when a number it needs is missing.
  static double restored_hp(const Value& side);
  // Creatures summoned by one card, or by all cards together; −1 when unknown.
  static int64_t summoned(const Value& side, std::string_view skill_id = "");

  static std::string damage_line(const Value& side);
  static std::string ultimate_time(const Value& side);
  static std::string ultimate(const Value& side);
  // The hover text of the timing line: one fact per line.
  static std::string explanation(const Value& side);
  static std::string defence(const Value& side, bool hero_only = false);
  static std::string duel_impact(const Value& target);

  // One piece of advice for the player after a duel; `blocked` are the school
  // keys out of play in this run. "" when no rule applies.
  static std::string duel_tip(const Value& duel, const std::vector<std::string>& blocked);
  static std::optional<FinisherFact> finisher(const Value& report);
  // The line of one hero's fall in a team battle, from its fall record.
  static std::string fall(const Value& event, const Value& sides, bool decisive = false);

  static bool is_basic_attack(std::string_view key) { return key == BASIC_KEY || key == ATTACK_KEY; }
  // The shown name of a side: its nickname with tag, as the tournament shows it.
  static std::string side_name(const Value& side);

 private:
  static std::string _ultimate_effects(const Value& side);
  static double _basic_attack_damage(const Value& side);
};

}  // namespace velkor
