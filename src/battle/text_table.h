#pragma once

#include <cstddef>
#include <cstdint>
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
class TextTable {
 public:
  using TextId = uint32_t;
  static constexpr TextId NO_TEXT = 0;  // ""

  TextTable();

  // Forgets every text; keeps the room taken so far.
  void reset();
  // The index of `text`, kept the first time it is seen.
  TextId intern(std::string_view text);
  std::string_view text(TextId id) const { return _views[id]; }
  // The kept copy of `text`.
  std::string_view keep(std::string_view text) { return this->text(intern(text)); }
  std::size_t size() const { return _views.size(); }

 private:
  struct Slot {
    uint32_t hash = 0;
    TextId id = NO_TEXT;  // NO_TEXT: a free slot (the empty text is never looked up)
  };

  std::string_view _store(std::string_view text);
  void _grow_index();

  std::vector<std::string_view> _views;  // by id
  std::vector<Slot> _slots;              // a power of two long, at most half full
  std::vector<std::unique_ptr<char[]>> _chunks;
  std::vector<std::size_t> _chunk_sizes;
  std::size_t _chunk = 0;  // the chunk being filled
  std::size_t _used = 0;   // characters taken in it
};

}  // namespace velkor
