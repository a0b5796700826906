#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// The type words as codes, for readers that branch on them on every use;
// `other` stands for "" and every unknown word, which do nothing.
enum class ActionType : uint8_t {
  other,
  damage,
  execute,
  delay_attack,
  chain,
  heal,
  shield,
  buff,
  status,
  slow,
  freeze,
  stun,
  brittle,
  summon,
  mana,
  cooldown_reset,
  rewind,
};

// The target words as codes; `self` stands for "" too, `other` for every
// unknown word.
enum class ActionTarget : uint8_t {
  self,
  enemy,
  all_enemies,
  all_allies,
  hit,
  attacker,
  second_enemy,
  enemy_summons,
  other,
};

// One effect step of a card, a hero passive or ultimate, a talent bonus, a
// fork or an evolution. Every key but `type` may be absent; an absent key reads
// as the default of its type (the *_or_default readers), and a partial record
// can be merged key by key onto another one (evolution patches).
//
// Type words: damage, execute, delay_attack, chain, heal, shield, buff, status,
// slow, freeze, stun, brittle, summon, mana, cooldown_reset, rewind.
// Target words: enemy, all_enemies, self, all_allies, hit, attacker,
// second_enemy, enemy_summons.
struct ActionRecord {
  std::string type;    // "" does nothing
  std::string target;  // "" is absent: "self"

  std::optional<double> amount;
  std::optional<double> percent_max;
  std::optional<double> second_heal;
  std::optional<double> dps;
  std::optional<double> duration;
  std::string status;  // "" is absent: "burn"
  std::string stat;    // "" is absent: "attack_pct"
  std::optional<double> value;
  std::optional<bool> refresh;
  std::optional<bool> once;
  std::optional<bool> requires_poison;
  std::optional<double> bonus;
  std::optional<double> threshold;
  std::optional<int> jumps;
  std::optional<int> count;
  std::optional<double> hp;
  std::optional<double> attack;
  std::string name;  // "" is absent: "Дух"
  std::optional<double> seconds;
  std::optional<bool> once_per_cast;
  std::optional<double> crit_bonus;
  std::optional<bool> guaranteed_crit;
  std::optional<double> low_hp_bonus;
  std::optional<double> burn_bonus;
  std::optional<double> slow_bonus;
  std::optional<double> companion_bonus;
  std::optional<double> creature_bonus;
  std::optional<double> summon_bonus;
  std::optional<double> poison_bonus;
  std::optional<double> poison_extra;

  // Access by key name, for the numeric keys (jumps and count included), the
  // text keys and the boolean keys. An unknown key, or a key of the other kind,
  // answers nothing and a setter answers false.
  std::optional<double> number(std::string_view key) const;
  bool set_number(std::string_view key, double value);
  std::optional<std::string_view> text(std::string_view key) const;
  bool set_text(std::string_view key, std::string value);
  std::optional<bool> flag(std::string_view key) const;
  bool set_flag(std::string_view key, bool value);

  // Sets every key the patch holds (a non-empty text, a present number or
  // flag) on this record, replacing present values and adding new ones.
  void merge(const ActionRecord& patch);

  // A "status" action: a damage-over-time effect of that kind ("burn",
  // "poison"), as the duel's synergies and relics apply them.
  static ActionRecord status_effect(std::string_view status, double dps, double duration);

  // The code of a type or target word, and of this record's words.
  static ActionType type_of(std::string_view word);
  static ActionTarget target_of(std::string_view word);
  ActionType type_code() const { return type_of(type); }
  ActionTarget target_code() const { return target_of(target); }

  // What the duel reads when a key is absent. The readers that depend on the
  // type also take its code, for a caller that knows it already.
  std::string_view target_or_default() const;
  double amount_or_default() const { return amount_or_default(type_code()); }
  double amount_or_default(ActionType code) const {  // 0; 0.2 for slow
    return amount.value_or(code == ActionType::slow ? 0.2 : 0.0);
  }
  double duration_or_default() const { return duration_or_default(type_code()); }
  // By type: status 3, slow 2, freeze 1, stun 0.7, brittle 3, buff 3, else 0.
  double duration_or_default(ActionType code) const {
    return duration ? *duration : default_duration(code);
  }
  static double default_duration(ActionType code);
  double dps_or_default() const;  // 5
  std::string_view status_or_default() const;  // "burn"
  std::string_view stat_or_default() const;    // "attack_pct"
  double value_or_default() const { return value_or_default(type_code()); }
  double value_or_default(ActionType code) const {  // 0; 0.18 for brittle
    return value.value_or(code == ActionType::brittle ? 0.18 : 0.0);
  }
  double threshold_or_default() const;         // 0.35
  double bonus_or_default() const;             // 0
  int jumps_or_default() const;                // 2, clamped to 1..5
  int count_or_default() const;                // 1
  double hp_or_default() const;                // 80
  double attack_or_default() const;            // 12
  std::string_view name_or_default() const;    // "Дух"
  double seconds_or_default() const;           // 1
  bool flag_or_false(std::string_view key) const { return flag(key).value_or(false); }

  friend bool operator==(const ActionRecord&, const ActionRecord&) = default;
};

// An action's type and target words as codes, read together.
struct ActionCodes {
  ActionType type = ActionType::other;
  ActionTarget target = ActionTarget::self;

  static ActionCodes of(const ActionRecord& action) { return {action.type_code(), action.target_code()}; }
};

}  // namespace velkor
