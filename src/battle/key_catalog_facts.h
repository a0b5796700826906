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
  const Facts& of(const TextTable& table, TextTable::TextId key_text, std::string_view key, Work work);

 private:
  struct Known {
    bool known = false;
    Facts facts;
  };
  uint32_t _generation = 0;  // the table's whose ids index `_by_text`
  std::vector<Known> _by_text;
};

}  // namespace velkor
