/*
 * Reads, writes and merges the fields of an action by their key words, and supplies the values
 * used where a field is unset. Tables pair each key with a pointer to member, one table per field
 * type; the getters, setters and merge() all walk them, so a field entered there is reachable
 * through all three. Type and target words are turned into codes by similar tables. The defaults
 * are worked out on reading and never stored, so an unset field stays distinguishable from one set
 * to its default.
 */
#include "catalog/action_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velkor {

namespace {

using RealKey = std::pair<std::string_view, std::optional<double> ActionRecord::*>;
using IntKey = std::pair<std::string_view, std::optional<int> ActionRecord::*>;
using TextKey = std::pair<std::string_view, std::string ActionRecord::*>;
using FlagKey = std::pair<std::string_view, std::optional<bool> ActionRecord::*>;

// The length must equal the number of entries: a spare place would hold a null member pointer,
// which merge() would follow.
constexpr std::array<RealKey, 20> REAL_KEYS = {{
    {"amount", &ActionRecord::amount},
    {"percent_max", &ActionRecord::percent_max},
    {"second_heal", &ActionRecord::second_heal},
    {"dps", &ActionRecord::dps},
    {"duration", &ActionRecord::duration},
    {"value", &ActionRecord::value},
    {"bonus", &ActionRecord::bonus},
    {"threshold", &ActionRecord::threshold},
    {"hp", &ActionRecord::hp},
    {"attack", &ActionRecord::attack},
    {"seconds", &ActionRecord::seconds},
    {"crit_bonus", &ActionRecord::crit_bonus},
    {"low_hp_bonus", &ActionRecord::low_hp_bonus},
    {"burn_bonus", &ActionRecord::burn_bonus},
    {"slow_bonus", &ActionRecord::slow_bonus},
    {"companion_bonus", &ActionRecord::companion_bonus},
    {"creature_bonus", &ActionRecord::creature_bonus},
    {"summon_bonus", &ActionRecord::summon_bonus},
    {"poison_bonus", &ActionRecord::poison_bonus},
    {"poison_extra", &ActionRecord::poison_extra},
}};

// These keys share number() and set_number() with the real ones, so no key may stand in both
// tables: the real one would hide the other.
constexpr std::array<IntKey, 2> INT_KEYS = {
    {{"jumps", &ActionRecord::jumps}, {"count", &ActionRecord::count}}};

// Texts are plain strings rather than optionals, so the empty string stands for unset throughout.
constexpr std::array<TextKey, 5> TEXT_KEYS = {{
    {"type", &ActionRecord::type},
    {"target", &ActionRecord::target},
    {"status", &ActionRecord::status},
    {"stat", &ActionRecord::stat},
    {"name", &ActionRecord::name},
}};

constexpr std::array<FlagKey, 5> FLAG_KEYS = {{
    {"refresh", &ActionRecord::refresh},
    {"once", &ActionRecord::once},
    {"requires_poison", &ActionRecord::requires_poison},
    {"once_per_cast", &ActionRecord::once_per_cast},
    {"guaranteed_crit", &ActionRecord::guaranteed_crit},
}};

// The most used words first: a view compares its length before its letters.
constexpr std::array<std::pair<std::string_view, ActionType>, 16> TYPE_WORDS = {{
    {"damage", ActionType::damage},
    {"shield", ActionType::shield},
    {"buff", ActionType::buff},
    {"status", ActionType::status},
    {"heal", ActionType::heal},
    {"stun", ActionType::stun},
    {"freeze", ActionType::freeze},
    {"slow", ActionType::slow},
    {"execute", ActionType::execute},
    {"chain", ActionType::chain},
    {"brittle", ActionType::brittle},
    {"delay_attack", ActionType::delay_attack},
    {"summon", ActionType::summon},
    {"mana", ActionType::mana},
    {"cooldown_reset", ActionType::cooldown_reset},
    {"rewind", ActionType::rewind},
}};

// The empty word has no entry, since target_of() answers it before searching.
constexpr std::array<std::pair<std::string_view, ActionTarget>, 8> TARGET_WORDS = {{
    {"enemy", ActionTarget::enemy},
    {"self", ActionTarget::self},
    {"all_enemies", ActionTarget::all_enemies},
    {"hit", ActionTarget::hit},
    {"attacker", ActionTarget::attacker},
    {"all_allies", ActionTarget::all_allies},
    {"second_enemy", ActionTarget::second_enemy},
    {"enemy_summons", ActionTarget::enemy_summons},
}};

// Answers a null member pointer for an unknown key, which the callers test in their if. The return
// type is the table's own member pointer type, so one template serves all four tables.
template <typename Table>
auto find_key(const Table& table, std::string_view key) -> decltype(table[0].second) {
  for (const auto& [name, member] : table) {
    if (name == key) return member;
  }
  return nullptr;
}

}  // namespace

// An unknown key and an unset field both give nullopt; set_number() is what tells whether a key
// exists.
std::optional<double> ActionRecord::number(std::string_view key) const {
  if (auto member = find_key(REAL_KEYS, key)) return this->*member;
  if (auto member = find_key(INT_KEYS, key)) {
    const auto& field = this->*member;
    if (field) return static_cast<double>(*field);
  }
  return std::nullopt;
}

// False means the key is unknown and nothing was changed. There is no way to unset a field here.
bool ActionRecord::set_number(std::string_view key, double new_value) {
  if (auto member = find_key(REAL_KEYS, key)) {
    this->*member = new_value;
    return true;
  }
  if (auto member = find_key(INT_KEYS, key)) {
    // Whole-number fields round to nearest, halves away from zero: 2.5 becomes 3, where a plain
    // cast would give 2.
    this->*member = static_cast<int>(std::llround(new_value));
    return true;
  }
  return false;
}

// The view points into this record, so it must not be used after the field changes or the record
// goes away.
std::optional<std::string_view> ActionRecord::text(std::string_view key) const {
  if (auto member = find_key(TEXT_KEYS, key)) {
    const std::string& field = this->*member;
    if (!field.empty()) return std::string_view(field);
  }
  return std::nullopt;
}

// An empty value is accepted and unsets the field; the answer is still true, as the key is known.
bool ActionRecord::set_text(std::string_view key, std::string new_value) {
  if (auto member = find_key(TEXT_KEYS, key)) {
    this->*member = std::move(new_value);
    return true;
  }
  return false;
}

// A flag set to false is returned as false, while nullopt means unset or an unknown key.
std::optional<bool> ActionRecord::flag(std::string_view key) const {
  if (auto member = find_key(FLAG_KEYS, key)) return this->*member;
  return std::nullopt;
}

bool ActionRecord::set_flag(std::string_view key, bool new_value) {
  if (auto member = find_key(FLAG_KEYS, key)) {
    this->*member = new_value;
    return true;
  }
  return false;
}

// Fields set in the patch win and the others stay: amount 28 merged with a patch of only duration
// 2 keeps 28 and gains 2. A patch can therefore replace a field but not clear it.
void ActionRecord::merge(const ActionRecord& patch) {
  for (const auto& [name, member] : REAL_KEYS) {
    if (patch.*member) this->*member = patch.*member;
  }
  for (const auto& [name, member] : INT_KEYS) {
    if (patch.*member) this->*member = patch.*member;
  }
  for (const auto& [name, member] : TEXT_KEYS) {
    if (!(patch.*member).empty()) this->*member = patch.*member;
  }
  for (const auto& [name, member] : FLAG_KEYS) {
    // This tests whether the flag is set, not its value, so a patch holding false does switch a
    // flag off.
    if (patch.*member) this->*member = patch.*member;
  }
}

// The target is left empty and so reads as "self"; a caller that means another unit must set it.
ActionRecord ActionRecord::status_effect(std::string_view status, double dps, double duration) {
  ActionRecord action;
  action.type = "status";
  action.status = status;
  action.dps = dps;
  action.duration = duration;
  return action;
}

ActionType ActionRecord::type_of(std::string_view word) {
  for (const auto& [known, code] : TYPE_WORDS) {
    if (known == word) return code;
  }
  return ActionType::other;
}

ActionTarget ActionRecord::target_of(std::string_view word) {
  // Must agree with target_or_default(), or the code and the word of an unset target would differ.
  if (word.empty()) return ActionTarget::self;
  for (const auto& [known, code] : TARGET_WORDS) {
    if (known == word) return code;
  }
  return ActionTarget::other;
}

std::string_view ActionRecord::target_or_default() const {
  return target.empty() ? std::string_view("self") : std::string_view(target);
}

// Goes by the code alone and does not look at the record's duration. Types without a case get 0.
double ActionRecord::default_duration(ActionType code) {
  switch (code) {
    case ActionType::status:
    case ActionType::brittle:
    case ActionType::buff:
      return 3.0;
    case ActionType::slow:
      return 2.0;
    case ActionType::freeze:
      return 1.0;
    case ActionType::stun:
      return 0.7;
    default:
      return 0.0;
  }
}

// Only an unset field falls back: a dps set to 0 reads as 0, not 5. The other numeric defaults
// below work alike.
double ActionRecord::dps_or_default() const {
  return dps.value_or(5.0);
}

// With the other defaults, a bare "status" action reads as a burn of 5 dps with duration 3.
std::string_view ActionRecord::status_or_default() const {
  return status.empty() ? std::string_view("burn") : std::string_view(status);
}

std::string_view ActionRecord::stat_or_default() const {
  return stat.empty() ? std::string_view("attack_pct") : std::string_view(stat);
}

double ActionRecord::threshold_or_default() const {
  return threshold.value_or(0.35);
}

double ActionRecord::bonus_or_default() const {
  return bonus.value_or(0.0);
}

// Unset gives 2, and set values are held within 1 to 5: 0 reads as 1 and 9 as 5.
int ActionRecord::jumps_or_default() const {
  return std::clamp(jumps.value_or(2), 1, 5);
}

// Unlike the jumps, a set count is passed on without limits.
int ActionRecord::count_or_default() const {
  return count.value_or(1);
}

double ActionRecord::hp_or_default() const {
  return hp.value_or(80.0);
}

double ActionRecord::attack_or_default() const {
  return attack.value_or(12.0);
}

// The fallback is not ASCII, so the view's size counts bytes, not letters: in UTF-8 its 3 letters
// take 6.
std::string_view ActionRecord::name_or_default() const {
  return name.empty() ? std::string_view("Дух") : std::string_view(name);
}

double ActionRecord::seconds_or_default() const {
  return seconds.value_or(1.0);
}

}  // namespace velkor
