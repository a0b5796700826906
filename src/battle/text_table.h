#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace velkor {

// The texts of one duel, each kept once. A duel repeats a handful of labels,
// keys, names and colours many times over: records hold an index or a view
// of the kept text instead of a copy of their own. Views stay valid until
// `reset()`.
//
// Interning is on the hot path of every hit, so the table is open addressing
// over a word-at-a-time hash, and the characters live in large chunks that
// `reset()` keeps: once a table has room, a duel interns without allocating.
// Each kept text is stored after its id, so a view the table handed out is
// known again by its address without hashing: a hit that keeps its source's
// texts once at its start pays for one lookup, not one per tally and moment.
// Other texts mostly come from the same few places (a card's id, a literal),
// so a small cache by the caller's address is asked next; its answer is
// checked against the text itself, so reused memory is never mistaken.
//
// A thread's duels name mostly the same texts, so a table passed on to the
// next duel keeps what it holds (`renew()`) until it has grown past its first
// room: ids and views of kept texts, and every `Remembered` of them, stay
// valid across the duels. Nothing a duel does depends on an id's value.
class TextTable {
 public:
  using TextId = uint32_t;
  static constexpr TextId NO_TEXT = 0;  // ""

  TextTable();

  // Forgets every text; keeps the room taken so far.
  void reset();
  // Readies the table for another duel: keeps its texts while they fit the
  // first room taken, forgets them (as `reset()`) once they outgrow it.
  void renew();
  // The index of `text`, kept the first time it is seen.
  TextId intern(std::string_view text) {
    const TextId known = _handed_out(text);
    return known != NO_TEXT ? known : _look_up(text);
  }
  std::string_view text(TextId id) const { return _views[id]; }
  // The kept copy of `text`.
  std::string_view keep(std::string_view text) { return this->text(intern(text)); }
  // Where a caller remembers the id of a text it names again and again (a
  // literal): valid until the table is next reset.
  struct Remembered {
    TextId id = NO_TEXT;
    uint32_t generation = 0;
  };
  // The kept copy of `text`, looked up once a duel by way of `slot`.
  std::string_view keep(Remembered& slot, std::string_view text) {
    if (slot.generation != _generation) {
      slot.id = intern(text);
      slot.generation = _generation;
    }
    return _views[slot.id];
  }
  std::size_t size() const { return _views.size(); }
  // Changes whenever the table forgets its texts, and differs from every
  // other table's: what was learnt of an id holds while it stays the same.
  uint32_t generation() const { return _generation; }

  // Whether two texts are equal, compared a word at a time in line: the
  // table's checks compare short keys and names, where a library call costs
  // more than the comparison.
  static bool same_text(std::string_view left, std::string_view right) {
    const std::size_t size = left.size();
    if (size != right.size()) return false;
    const char* a = left.data();
    const char* b = right.data();
    if (size >= 8) {
      // Whole words, then the last word, which may overlap the one before.
      for (std::size_t done = 0; done + 8 < size; done += 8) {
        if (_word(a + done) != _word(b + done)) return false;
      }
      return _word(a + size - 8) == _word(b + size - 8);
    }
    if (size >= 4) return _half(a) == _half(b) && _half(a + size - 4) == _half(b + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

 private:
  static uint64_t _word(const char* at) {
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof(word));
    return word;
  }
  static uint32_t _half(const char* at) {
    uint32_t half = 0;
    std::memcpy(&half, at, sizeof(half));
    return half;
  }

  struct Slot {
    uint32_t hash = 0;
    TextId id = NO_TEXT;  // NO_TEXT: a free slot (the empty text is never looked up)
  };

  TextId _look_up(std::string_view text);
  TextId _hash_look_up(std::string_view text);
  std::string_view _store(std::string_view text, TextId id);
  // The id of a view this table handed out from its first chunk, or NO_TEXT.
  TextId _handed_out(std::string_view text) const {
    // Addresses compared as integers: the view may point anywhere.
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto first = reinterpret_cast<std::uintptr_t>(_first);
    if (at < first + sizeof(TextId) || at + text.size() > first + _first_filled) return NO_TEXT;
    const std::size_t offset = at - first;
    TextId id = NO_TEXT;
    std::memcpy(&id, _first + offset - sizeof(TextId), sizeof(TextId));
    // A view into the middle of a kept text reads no id of its own here.
    if (id < _views.size() && _views[id].data() == _first + offset && _views[id].size() == text.size()) return id;
    return NO_TEXT;
  }
  void _grow_index();

  struct Seen {
    const char* at = nullptr;
    std::size_t size = 0;
    TextId id = NO_TEXT;
  };
  static constexpr std::size_t SEEN_SLOTS = 512;

  std::vector<std::string_view> _views;  // by id
  // By the caller's address; on the heap, so that moving a table (a duel's
  // journal is handed from engine to engine) copies none of it.
  std::vector<Seen> _seen;
  std::vector<Slot> _slots;  // a power of two long, at most half full
  std::vector<std::unique_ptr<char[]>> _chunks;
  std::vector<std::size_t> _chunk_sizes;
  std::size_t _chunk = 0;  // the chunk being filled
  std::size_t _used = 0;   // characters taken in it
  const char* _first = nullptr;  // the first chunk, where nearly every duel's texts fit
  std::size_t _first_filled = 0;
  // Unique to this table since its last reset, among all tables of the
  // process: a `Remembered` of another table or reset is stale.
  uint32_t _generation = 0;
};

}  // namespace velkor
