/*
 * Appends a session's newest duel to the journal file and, offline, to the practice statistics.
 * The stored journal is read, stripped of unusable entries, extended, cut to its limit and written
 * back whole.
 */
#include "run/guide.h"

#include "base/file_io.h"

namespace velkor {

Guide::Outcome Guide::record(const GameSession& game, const std::filesystem::path& journal,
                             const std::filesystem::path& stats) {
  Outcome outcome;
  if (game.history.empty()) return outcome;
  std::optional<Value> stored = DuelJournal::read(journal);
  if (!stored) {
    // The journal is the player's history: one copy of it survives.
    if (FileIO::keep_bad_copy(journal) != Error::ok) {
      outcome.error = Error::corrupt_file;
      outcome.warnings.push_back("Журнал боёв не читается, и его копию сохранить не удалось; журнал не изменён");
      return outcome;
    }
    outcome.warnings.push_back("Журнал боёв не читается; его копия сохранена в " +
                               FileIO::bad_copy_path(journal).filename().string());
    stored = make_array();
  }
  Value entries = make_array();
  for (const Value& entry : *stored) {
    if (DuelJournal::usable(entry)) entries.push_back(entry);
  }

  const DuelRecord& newest = game.history.back();
  // The stamp identifies the duel, and the test comes before the statistics are touched, so a
  // repeated call does not count a duel twice.
  if (!entries.empty() && member(entries.back(), "stamp") == Value(newest.stamp)) return outcome;

  Value copy = newest.to_value();
  copy["online"] = game.online;
  // Failed statistics only add a warning; the journal is still written.
  if (!game.online &&
      PracticeStats::store_record(PracticeStats::duel(copy, game.clock()), stats) != Error::ok) {
    outcome.warnings.emplace_back(STATS_WARNING);
  }
  // The newest entry goes last, so the trim at the front drops the oldest.
  entries.push_back(std::move(copy));
  while (entries.size() > DuelJournal::LIMIT) entries.erase(entries.begin());
  outcome.error = DuelJournal::write(entries, journal);
  return outcome;
}

}  // namespace velkor
