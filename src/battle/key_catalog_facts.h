#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/text_table.h"

namespace velkor {

struct SkillRecord;

// What the catalog tells of a source key: the card it names (nullptr: none)
// and its school (none: the hero's). The catalog never changes while the
// program runs, so the answer is worked out once per text of a text table,
// for as long as the table keeps its texts (across the duels of a thread),
// instead of by name at every side's first use of the key.
class KeyCatalogFacts {
 public:
  struct Facts {
    const SkillRecord* skill = nullptr;
    std::optional<std::string_view> school;
  };
  using Work = Facts (*)(std::string_view key);

  // The facts of `key`, which `table` keeps as `key_text`; `work` finds
  // them the first time. Answers of another table or reset are never used.
  // The first answer takes room for ROOM texts' facts, so that a duel's
  // keys, which its set-up meets first, find room while its table holds
  // fewer texts (a thread's duels name a few hundred).
  const Facts& of(const TextTable& table, TextTable::TextId key_text, std::string_view key, Work work);
  static constexpr std::size_t ROOM = 1024;

  // The facts the thread's duels share.
  static KeyCatalogFacts& thread();
  // Forgets every answer and lets go of their room.
  void release();

 private:
  struct Known {
    bool known = false;
    Facts facts;
  };
  uint32_t _generation = 0;  // the table's whose ids index `_by_text`
  std::vector<Known> _by_text;
};

}  // namespace velkor
