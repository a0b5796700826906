/*
 * Loads the stored duels, drops entries without the needed keys, appends the session's newest duel
 * and writes the whole array back. Inside `record` the order matters: the duplicate check comes
 * before anything is filed, and one annotated copy of the duel then feeds the statistics, the
 * plans file and finally the journal.
 */
#include "run/duel_journal.h"

#include <algorithm>

#include "base/data_folder.h"
#include "base/file_io.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/plans_file.h"
#include "run/practice_stats.h"

namespace velkor {

std::filesystem::path DuelJournal::path() { return DataFolder::file(FILE_NAME); }

std::optional<Value> DuelJournal::read(const std::filesystem::path& file) {
  std::string text;
  const Error error = FileIO::read(file, MAX_BYTES, text);
  // Only `unavailable` counts as a journal not started yet; any other read error yields nothing,
  // which sends `record` to the bad copy path.
  if (error == Error::unavailable) return make_array();
  if (error != Error::ok) return std::nullopt;
  // With exceptions off, broken JSON parses to a discarded value, so the array test below catches
  // it too.
  Value entries = Value::parse(text, nullptr, false);
  if (!entries.is_array()) return std::nullopt;
  return entries;
}

bool DuelJournal::usable(const Value& entry) {
  const Value& sides = member(entry, "sides");
  return sides.is_array() && sides.size() == 2 && has_member(entry, "won") && has_member(entry, "my_side") &&
         has_member(entry, "moments") && has_member(entry, "round");
}

Error DuelJournal::write(const Value& entries, const std::filesystem::path& file) {
  if (file.has_parent_path()) FileIO::ensure_folder(file.parent_path());
  // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
  return FileIO::write_atomic(file, entries.dump(-1, ' ', false, Value::error_handler_t::replace));
}

namespace {

// The count of the player's combo when it fired in this duel: it marks the
// combo as tried in the guide's book. Online the recipe text comes from the
// server, so only a known combo id becomes a key.
void remember_fired_combo(const Value& duel, const std::filesystem::path& plans) {
  const Value& sides = member(duel, "sides");
  // A missing `my_side` becomes -1 and fails the same range check as a bad index.
  const int64_t mine = get_int(duel, "my_side", -1);
  if (!sides.is_array() || mine < 0 || mine >= static_cast<int64_t>(sides.size())) return;
  const Value& side = sides[static_cast<std::size_t>(mine)];
  const int64_t fired = get_int(side, "recipe_triggers", 0);
  const std::string recipe = get_string(side, "recipe", "");
  const std::vector<std::string> combos = GameDatabase::recipe_ids();
  if (fired <= 0 || std::find(combos.begin(), combos.end(), recipe) == combos.end()) return;
  (void)PlansFile::save_unlocked(recipe, static_cast<int>(fired), plans);
}

}  // namespace

DuelJournal::Outcome DuelJournal::record(const GameSession& game, const std::filesystem::path& journal,
                                         const std::filesystem::path& stats, const std::filesystem::path& plans) {
  Outcome outcome;
  if (game.history.empty()) return outcome;
  std::optional<Value> stored = read(journal);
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
    if (usable(entry)) entries.push_back(entry);
  }

  const DuelRecord& newest = game.history.back();
  // Leaving before the statistics and plans are touched keeps a repeated call from counting one
  // filed duel twice.
  if (!entries.empty() && member(entries.back(), "stamp") == Value(newest.stamp)) return outcome;

  Value copy = newest.to_value();
  copy["online"] = game.online;
  const std::filesystem::path stats_file = stats.empty() ? PracticeStats::path() : stats;
  // A failed statistics write only adds a warning; the duel still goes on to the journal.
  if (!game.online && PracticeStats::store_record(PracticeStats::duel(copy, game.clock()), stats_file) != Error::ok) {
    outcome.warnings.emplace_back(STATS_WARNING);
  }
  remember_fired_combo(copy, plans.empty() ? PlansFile::path() : plans);
  // The copy is moved only now because the steps above read it. With 60 entries stored the push
  // makes 61, and the loop drops the oldest from the front.
  entries.push_back(std::move(copy));
  while (entries.size() > LIMIT) entries.erase(entries.begin());
  outcome.error = write(entries, journal);
  return outcome;
}

}  // namespace velkor
