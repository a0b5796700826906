#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velkor {

// The texts of one duel, each kept once. A duel repeats a handful of labels,
// keys, names and colours many times over: records hold an index or a view
// of the kept text instead of a copy of their own. Views stay valid until
// `reset()`.
class TextTable {
 public:
  using TextId = uint32_t;
  static constexpr TextId NO_TEXT = 0;  // ""

  TextTable();

  void reset();
  // The index of `text`, kept the first time it is seen.
  TextId intern(std::string_view text);
  std::string_view text(TextId id) const { return _texts[id]; }
  // The kept copy of `text`.
  std::string_view keep(std::string_view text) { return this->text(intern(text)); }

 private:
  std::deque<std::string> _texts;  // a deque: the views in `_ids` stay valid as it grows
  std::unordered_map<std::string_view, TextId> _ids;
  // The texts interned last, looked at before hashing: a record mostly
  // repeats the texts of the records just before it.
  struct Recent {
    std::string_view text;
    TextId id = NO_TEXT;
  };
  std::array<Recent, 8> _recent{};
  std::size_t _recent_next = 0;
};

}  // namespace velkor
