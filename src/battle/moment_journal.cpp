/*
 * Records hold text ids, which `moment` turns back into texts through the journal's table, and
 * `reset` starts the next run over room already taken.
 */
#include "battle/moment_journal.h"

#include <string>

namespace velkor {

void MomentJournal::reset(std::size_t records) {
  _entries.clear();
  _entries.reserve(records);
  _texts.renew();
  _joined.reserve(USUAL_SUFFIX);
}

void MomentJournal::extend_last(std::string_view text) {
  if (_entries.empty()) return;
  Entry& last = _entries.back();
  _joined.assign(this->text(last.suffix));
  _joined += text;
  // The joined text gets an id of its own, so other records that share the old suffix id keep
  // their text.
  last.suffix = intern(_joined);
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
