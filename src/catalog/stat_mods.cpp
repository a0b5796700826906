/*
 * Stores modifiers in two places: known keys in a fixed array with a bit mask and a first-written
 * order list, unknown names in a separate list. Methods that take a name try key_of first and turn
 * to that list only when it finds nothing. Each write to a known key passes through _mark, which
 * keeps mask and order in step, and the sums and entries() walk that order.
 */
#include "catalog/stat_mods.h"

#include <algorithm>

namespace velkor {

namespace {

// Positions must match the StatKey enum, since key_of casts a position to a key and name_of
// indexes by key.
constexpr std::array<std::string_view, STAT_KEY_COUNT> STAT_NAMES = {
    "hp_pct",     "hp_flat",    "attack_pct",       "armor",         "crit",
    "crit_dmg",   "dodge",      "lifesteal",        "attack_speed",  "thorns",
    "heal_amp",   "damage_amp", "mana_regen",       "double_cast",   "cooldown_reduction",
    "skill_amp",  "summon_hp",  "summon_attack",    "low_hp_damage", "damage_reduction",
    "poison_amp", "start_mana", "start_shield_pct", "school_amp"};

}  // namespace

StatMods::StatMods(std::initializer_list<std::pair<StatKey, double>> values) {
  for (const auto& [key, value] : values) set(key, value);
}

std::optional<StatKey> StatMods::key_of(std::string_view name) {
  for (std::size_t i = 0; i < STAT_NAMES.size(); ++i) {
    if (STAT_NAMES[i] == name) return static_cast<StatKey>(i);
  }
  return std::nullopt;
}

std::string_view StatMods::name_of(StatKey key) {
  return STAT_NAMES[index(key)];
}

double StatMods::get(std::string_view name) const {
  if (auto key = key_of(name)) return get(*key);
  for (const auto& [extra_name, value] : _extra) {
    if (extra_name == name) return value;
  }
  return 0.0;
}

bool StatMods::has(std::string_view name) const {
  if (auto key = key_of(name)) return has(*key);
  for (const auto& entry : _extra) {
    if (entry.first == name) return true;
  }
  return false;
}

// A key enters the order once, at its first write, so _order_size cannot pass the array's 24
// slots. For crit, at index 4, this sets bit 4 of the mask.
void StatMods::_mark(StatKey key) {
  if (has(key)) return;
  _held |= 1U << index(key);
  _order[_order_size++] = key;
}

void StatMods::set(StatKey key, double value) {
  _mark(key);
  _values[index(key)] = value;
}

void StatMods::set(std::string_view name, double value) {
  if (auto key = key_of(name)) return set(*key, value);
  for (auto& entry : _extra) {
    if (entry.first == name) {
      entry.second = value;
      return;
    }
  }
  _extra.emplace_back(std::string(name), value);
}

void StatMods::add(StatKey key, double value) {
  _mark(key);
  _values[index(key)] += value;
}

void StatMods::add(std::string_view name, double value) {
  if (auto key = key_of(name)) return add(*key, value);
  set(name, get(name) + value);
}

void StatMods::add(const StatMods& other) {
  for (uint8_t i = 0; i < other._order_size; ++i) {
    StatKey key = other._order[i];
    // A key the other set holds at 0 is added too, so it becomes held here.
    add(key, other.get(key));
  }
  for (const auto& [name, value] : other._extra) add(name, value);
}

void StatMods::add_scaled(const StatMods& other, double scale) {
  for (uint8_t i = 0; i < other._order_size; ++i) {
    StatKey key = other._order[i];
    add(key, other.get(key) * scale);
  }
  for (const auto& [name, value] : other._extra) add(name, value * scale);
}

std::vector<std::pair<std::string, double>> StatMods::entries() const {
  std::vector<std::pair<std::string, double>> out;
  out.reserve(_order_size + _extra.size());
  for (uint8_t i = 0; i < _order_size; ++i) out.emplace_back(std::string(name_of(_order[i])), get(_order[i]));
  for (const auto& entry : _extra) out.push_back(entry);
  return out;
}

// Write order is ignored: _order is not compared, and the extras are sorted as copies. Unheld keys
// keep the value 0, so whole value arrays can be compared.
bool operator==(const StatMods& a, const StatMods& b) {
  if (a._held != b._held || a._values != b._values || a._extra.size() != b._extra.size()) return false;
  auto extra_a = a._extra;
  auto extra_b = b._extra;
  std::sort(extra_a.begin(), extra_a.end());
  std::sort(extra_b.begin(), extra_b.end());
  return extra_a == extra_b;
}

}  // namespace velkor
