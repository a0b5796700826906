#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_moment.h"
#include "battle/text_table.h"

namespace velkor {

// A duel's moments as compact records. A silent duel records every moment
// but seldom reads one, and its texts repeat, so each text is kept once in
// the journal's table and a record holds its index; `moment()` puts the full
// `BattleMoment` together when read. The table is the duel's one text table:
// the engine keeps the other texts it names there too.
class MomentJournal {
 public:
  using TextId = TextTable::TextId;
  static constexpr TextId NO_TEXT = TextTable::NO_TEXT;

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

  // Forgets every record; keeps room for `records` records, and the texts
  // while the table has room for them (see `TextTable::renew`).
  void reset(std::size_t records);
  Entry& add() { return _entries.emplace_back(); }
  TextId intern(std::string_view text) { return _texts.intern(text); }
  std::string_view text(TextId id) const { return _texts.text(id); }
  TextTable& texts() { return _texts; }
  // How many texts have been kept: every id given out is below it.
  std::size_t text_count() const { return _texts.size(); }
  // Appends `text` to the last record's suffix.
  void extend_last(std::string_view text);

  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  const Entry& entry(std::size_t index) const { return _entries[index]; }
  BattleMoment moment(std::size_t index) const;

 private:
  std::vector<Entry> _entries;
  TextTable _texts;
  static constexpr std::size_t USUAL_SUFFIX = 256;
  std::string _joined;  // a suffix being extended; keeps its room
};

}  // namespace velkor
