#include "battle/moment_journal.h"

namespace velkor {

MomentJournal::MomentJournal() { reset(0); }

void MomentJournal::reset(std::size_t records) {
  _entries.clear();
  _entries.reserve(records);
  _ids.clear();
  _texts.clear();
  _texts.emplace_back();
  _ids.emplace(std::string_view(_texts.front()), NO_TEXT);
  _recent.fill(Recent{});
  _recent_next = 0;
}

MomentJournal::TextId MomentJournal::intern(std::string_view text) {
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

void MomentJournal::extend_last(std::string_view text) {
  if (_entries.empty()) return;
  Entry& last = _entries.back();
  last.suffix = intern(std::string(this->text(last.suffix)) + std::string(text));
}

BattleMoment MomentJournal::moment(std::size_t index) const {
  const Entry& entry = _entries[index];
  BattleMoment moment;
  moment.time = entry.time;
  moment.type = entry.type;
  moment.side = entry.side;
  moment.source = text(entry.source);
  moment.source_key = text(entry.source_key);
  moment.school = text(entry.school);
  moment.amount = entry.amount;
  moment.display_hp = entry.display_hp;
  moment.subject = text(entry.subject);
  moment.detail = text(entry.detail);
  moment.suffix = text(entry.suffix);
  return moment;
}

}  // namespace velkor
