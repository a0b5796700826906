#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velkor {

// Position of each record of a constant table by its `id`. Lookups run in
// every tick of a duel, so this is an open-addressing hash table over the
// fixed key set: at most half full, linear probing, no allocation per lookup.
// The keys view the table's own strings, so the table must outlive the index
// (both are built once, on first use, and never change). Of two records with
// the same id the first one is found.
class KeyIndex {
 public:
  // `table` is any random-access table of records with an `id`.
  template <typename Table>
  explicit KeyIndex(const Table& table) : _slots(_capacity_for(table.size())) {
    for (std::size_t i = 0; i < table.size(); ++i) _insert(table[i].id, i);
  }

  std::optional<std::size_t> find(std::string_view key) const {
    for (std::size_t at = _hash(key) & _mask();; at = (at + 1) & _mask()) {
      const Slot& slot = _slots[at];
      if (slot.position == EMPTY) return std::nullopt;
      if (slot.key == key) return slot.position;
    }
  }

 private:
  static constexpr std::size_t EMPTY = static_cast<std::size_t>(-1);

  struct Slot {
    std::string_view key;
    std::size_t position = EMPTY;
  };

  // A power of two at least twice the key count, so a probe always meets a free slot.
  static std::size_t _capacity_for(std::size_t keys) {
    std::size_t capacity = 4;
    while (capacity < 2 * keys) capacity *= 2;
    return capacity;
  }

  // 64-bit FNV-1a: the keys are short ASCII ids.
  static std::size_t _hash(std::string_view key) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : key) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32));
  }

  std::size_t _mask() const { return _slots.size() - 1; }

  void _insert(std::string_view key, std::size_t position) {
    for (std::size_t at = _hash(key) & _mask();; at = (at + 1) & _mask()) {
      Slot& slot = _slots[at];
      if (slot.position == EMPTY) {
        slot = {key, position};
        return;
      }
      if (slot.key == key) return;  // the first record keeps the id
    }
  }

  std::vector<Slot> _slots;
};

}  // namespace velkor
