/*
 * Answers are held in a vector indexed by text id and dropped when the table's generation differs
 * from the remembered one.
 */
#include "battle/key_catalog_facts.h"

#include <algorithm>

namespace velkor {

const KeyCatalogFacts::Facts& KeyCatalogFacts::of(const TextTable& table, TextTable::TextId key_text,
                                                  std::string_view key, Work work) {
  if (_generation != table.generation()) {
    _by_text.clear();
    _generation = table.generation();
  }
  if (key_text >= _by_text.size())
    _by_text.resize(std::max<std::size_t>({key_text + 1, 2 * _by_text.size(), ROOM}));
  Known& known = _by_text[key_text];
  if (!known.known) known = Known{true, work(key)};
  // A reference into `_by_text`: a later call that grows or clears the vector leaves it dangling.
  return known.facts;
}

KeyCatalogFacts& KeyCatalogFacts::thread() {
  thread_local KeyCatalogFacts facts;
  return facts;
}

void KeyCatalogFacts::release() {
  std::vector<Known>().swap(_by_text);
  _generation = 0;
}

}  // namespace velkor
