#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkor::engine {

// What a text cache entry is keyed by: a font's id, a size, an outline and
// a width (0 where they do not apply) and the text.
struct TextKey {
  uint64_t font = 0;
  int size = 0;
  int outline = 0;
  double width = 0.0;
  std::string_view text;

  size_t hash() const {
    size_t h = std::hash<std::string_view>()(text);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<uint64_t>()(font));
    mix(std::hash<int>()(size));
    mix(std::hash<int>()(outline));
    mix(std::hash<double>()(width));
    return h;
  }
};

// A bounded map from text keys to values, least recently used out first,
// whose bookkeeping does not ask the heap once its room has grown: entries
// live in one array (a freed entry's slot is taken by the next key), the
// order is a list threaded through that array by index, the look-up is an
// open-addressed table of indices, and texts up to INLINE_TEXT bytes are kept
// inside the entry. The room grows by doubling up to the capacity.
template <typename V>
class TextLru {
 public:
  static constexpr size_t INLINE_TEXT = 62;
  static constexpr size_t FIRST_ROOM = 256;

  explicit TextLru(size_t capacity) : _capacity(std::max<size_t>(1, capacity)) {}

  // The value, made the most recent; null on a miss.
  V* find(const TextKey& key) {
    const int32_t at = _index.empty() ? NONE : _index[locate(key, key.hash())];
    if (at == NONE) return nullptr;
    touch(at);
    return &_entries[static_cast<size_t>(at)].value;
  }

  // Enters `value` for a key that find() missed, pushing out the least
  // recently used entry when the cache is full.
  V& insert(const TextKey& key, V value) {
    if (V* existing = find(key)) {
      *existing = std::move(value);
      return *existing;
    }
    int32_t at = NONE;
    if (_used == _capacity) {
      at = _oldest;
      unlink(at);
      erase_from_index(at);
    } else {
      if (_used == _entries.size()) grow();
      at = static_cast<int32_t>(_used++);
    }
    Entry& entry = _entries[static_cast<size_t>(at)];
    entry.set(key);
    entry.value = std::move(value);
    _index[locate(key, entry.hash)] = at;
    link_newest(at);
    return entry.value;
  }

  size_t size() const { return _used; }
  // Empty, with the room given back.
  void clear() {
    std::vector<Entry>().swap(_entries);
    std::vector<int32_t>().swap(_index);
    _used = 0;
    _newest = _oldest = NONE;
  }

 private:
  static constexpr int32_t NONE = -1;

  struct Entry {
    uint64_t font = 0;
    int size = 0;
    int outline = 0;
    double width = 0.0;
    size_t hash = 0;
    int32_t newer = NONE;
    int32_t older = NONE;
    uint8_t inline_size = 0;
    bool is_long = false;
    char inline_text[INLINE_TEXT] = {};
    std::string long_text;  // texts longer than INLINE_TEXT
    V value{};

    std::string_view text() const {
      return is_long ? std::string_view(long_text) : std::string_view(inline_text, inline_size);
    }
    void set(const TextKey& key) {
      font = key.font;
      size = key.size;
      outline = key.outline;
      width = key.width;
      hash = key.hash();
      is_long = key.text.size() > INLINE_TEXT;
      if (is_long) {
        long_text.assign(key.text);
      } else {
        inline_size = static_cast<uint8_t>(key.text.size());
        std::memcpy(inline_text, key.text.data(), key.text.size());
      }
    }
    bool is(const TextKey& key, size_t key_hash) const {
      return hash == key_hash && font == key.font && size == key.size && outline == key.outline &&
             width == key.width && text() == key.text;
    }
  };

  size_t mask() const { return _index.size() - 1; }

  // The index slot that holds `key`'s entry, or the empty slot it would take.
  size_t locate(const TextKey& key, size_t key_hash) const {
    for (size_t slot = key_hash & mask();; slot = (slot + 1) & mask()) {
      const int32_t at = _index[slot];
      if (at == NONE || _entries[static_cast<size_t>(at)].is(key, key_hash)) return slot;
    }
  }

  // Linear probing's deletion: the entries after the freed slot that would
  // not be found past the hole move back into it.
  void erase_from_index(int32_t at) {
    size_t hole = _entries[static_cast<size_t>(at)].hash & mask();
    while (_index[hole] != at) hole = (hole + 1) & mask();
    for (size_t next = (hole + 1) & mask(); _index[next] != NONE; next = (next + 1) & mask()) {
      const size_t home = _entries[static_cast<size_t>(_index[next])].hash & mask();
      const bool stays = hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (stays) continue;
      _index[hole] = _index[next];
      hole = next;
    }
    _index[hole] = NONE;
  }

  // Doubles the entries' room (up to the capacity) and the table with it,
  // which is then kept at most half full.
  void grow() {
    const size_t room = std::min(_capacity, std::max(FIRST_ROOM, _entries.size() * 2));
    _entries.resize(room);
    size_t slots = 1;
    while (slots < room * 2) slots *= 2;
    _index.assign(slots, NONE);
    for (size_t i = 0; i < _used; ++i) {
      const Entry& entry = _entries[i];
      size_t slot = entry.hash & mask();
      while (_index[slot] != NONE) slot = (slot + 1) & mask();
      _index[slot] = static_cast<int32_t>(i);
    }
  }

  void unlink(int32_t at) {
    Entry& entry = _entries[static_cast<size_t>(at)];
    if (entry.newer != NONE) {
      _entries[static_cast<size_t>(entry.newer)].older = entry.older;
    } else {
      _newest = entry.older;
    }
    if (entry.older != NONE) {
      _entries[static_cast<size_t>(entry.older)].newer = entry.newer;
    } else {
      _oldest = entry.newer;
    }
    entry.newer = entry.older = NONE;
  }

  void link_newest(int32_t at) {
    Entry& entry = _entries[static_cast<size_t>(at)];
    entry.older = _newest;
    entry.newer = NONE;
    if (_newest != NONE) _entries[static_cast<size_t>(_newest)].newer = at;
    _newest = at;
    if (_oldest == NONE) _oldest = at;
  }

  void touch(int32_t at) {
    if (at == _newest) return;
    unlink(at);
    link_newest(at);
  }

  size_t _capacity;
  size_t _used = 0;
  std::vector<Entry> _entries;
  std::vector<int32_t> _index;
  int32_t _newest = NONE;
  int32_t _oldest = NONE;
};

}  // namespace velkor::engine
