#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/battle_moment.h"

namespace velkor {

// A duel's moments as compact records. A silent duel records every moment
// but seldom reads one, and its texts repeat (a handful of labels, keys and
// names), so each text is kept once in the journal's table and a record holds
// its index; `moment()` puts the full `BattleMoment` together when read.
class MomentJournal {
 public:
  using TextId = uint32_t;
  static constexpr TextId NO_TEXT = 0;  // ""

  // The fields of a `BattleMoment`, texts by index.
  struct Entry {
    double time = 0.0;
    double amount = 0.0;
    std::optional<int64_t> display_hp;
    MomentType type = MomentType::relic;
    int side = 0;
    TextId source = NO_TEXT;
    TextId source_key = NO_TEXT;
    TextId school = NO_TEXT;
    TextId subject = NO_TEXT;
    TextId detail = NO_TEXT;
    TextId suffix = NO_TEXT;
  };

  MomentJournal();

  // Forgets every record and text; keeps room for `records` records.
  void reset(std::size_t records);
  Entry& add() { return _entries.emplace_back(); }
  // The index of `text`, added to the table the first time it is seen.
  TextId intern(std::string_view text);
  std::string_view text(TextId id) const { return _texts[id]; }
  // Appends `text` to the last record's suffix.
  void extend_last(std::string_view text);

  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  const Entry& entry(std::size_t index) const { return _entries[index]; }
  BattleMoment moment(std::size_t index) const;

 private:
  std::vector<Entry> _entries;
  std::deque<std::string> _texts;  // a deque: the views in `_ids` stay valid as it grows
  std::unordered_map<std::string_view, TextId> _ids;
  // The texts interned last, looked at before hashing: a moment mostly
  // repeats the texts of the moments just before it.
  struct Recent {
    std::string_view text;
    TextId id = NO_TEXT;
  };
  std::array<Recent, 8> _recent{};
  std::size_t _recent_next = 0;
};

}  // namespace velkor
