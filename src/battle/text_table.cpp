#include "battle/text_table.h"

namespace velkor {

TextTable::TextTable() { reset(); }

void TextTable::reset() {
  _ids.clear();
  _texts.clear();
  _texts.emplace_back();
  _ids.emplace(std::string_view(_texts.front()), NO_TEXT);
  _recent.fill(Recent{});
  _recent_next = 0;
}

TextTable::TextId TextTable::intern(std::string_view text) {
  if (text.empty()) return NO_TEXT;
  for (const Recent& recent : _recent) {
    if (recent.text == text) return recent.id;
  }
  TextId id = NO_TEXT;
  std::string_view kept;
  const auto found = _ids.find(text);
  if (found != _ids.end()) {
    id = found->second;
    kept = found->first;
  } else {
    id = static_cast<TextId>(_texts.size());
    kept = _texts.emplace_back(text);
    _ids.emplace(kept, id);
  }
  _recent[_recent_next] = Recent{kept, id};
  _recent_next = (_recent_next + 1) % _recent.size();
  return id;
}

}  // namespace velkor
