#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkor {

// The 24 stat keys a modifier set knows, in their canonical order.
enum class StatKey : uint8_t {
  hp_pct,
  hp_flat,
  attack_pct,
  armor,
  crit,
  crit_dmg,
  dodge,
  lifesteal,
  attack_speed,
  thorns,
  heal_amp,
  damage_amp,
  mana_regen,
  double_cast,
  cooldown_reduction,
  skill_amp,
  summon_hp,
  summon_attack,
  low_hp_damage,
  damage_reduction,
  poison_amp,
  start_mana,
  start_shield_pct,
  school_amp,
};

inline constexpr std::size_t STAT_KEY_COUNT = 24;

// A stat modifier set: real values under the 24 known keys, all 0 in a fresh
// set. It is the `stats` of cards, talents and branches, and what a duel sums
// for a side. A key that was written is "held" even at 0, so callers can ask
// whether a record names a key at all. Keys outside the 24 are kept (they are
// carried through copies and sums) but nothing reads them.
struct StatMods {
  StatMods() = default;
  StatMods(std::initializer_list<std::pair<StatKey, double>> values);

  static std::optional<StatKey> key_of(std::string_view name);
  static std::string_view name_of(StatKey key);

  // 0 for a key the set does not hold.
  double get(StatKey key) const { return _values[index(key)]; }
  double get(std::string_view name) const;
  bool has(StatKey key) const { return (_held >> index(key)) & 1U; }
  bool has(std::string_view name) const;
  bool empty() const { return _held == 0 && _extra.empty(); }

  void set(StatKey key, double value);
  void set(std::string_view name, double value);
  void add(StatKey key, double value);
  void add(std::string_view name, double value);
  // Adds every key the other set holds.
  void add(const StatMods& other);
  // Adds every key the other set holds times `scale`, in the other set's order.
  void add_scaled(const StatMods& other, double scale);

  // The held keys with their values: known keys in the order they were first
  // written, then the unknown ones.
  std::vector<std::pair<std::string, double>> entries() const;

  // Equal when both hold the same keys with the same values, in any order.
  friend bool operator==(const StatMods& a, const StatMods& b);

 private:
  static constexpr std::size_t index(StatKey key) { return static_cast<std::size_t>(key); }
  void _mark(StatKey key);

  std::array<double, STAT_KEY_COUNT> _values{};
  uint32_t _held = 0;
  std::array<StatKey, STAT_KEY_COUNT> _order{};
  uint8_t _order_size = 0;
  std::vector<std::pair<std::string, double>> _extra;
};

}  // namespace velkor
