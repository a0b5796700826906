#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "base/clock.h"

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One practice result: an offline duel or a settled round of the 3 × 3 practice.
struct PracticeRow {
  std::string stamp;  // "duel-<duel stamp>" or "team-<match>-<round>": unique
  int64_t at = 0;     // unix seconds
  std::string mode;   // "duel" or "team"
  std::string hero;
  std::string rival;  // the rival's shown name; three joined by " · " for "team"
  int64_t round = 0;
  int64_t rounds = 1;
  int64_t wins = 0;
  double seconds = 0.0;
  int64_t level = 1;
  int64_t damage = 0;
  int64_t healing = 0;
  int64_t shield_granted = 0;
  int64_t assists = 0;
  int64_t kills = 0;
  int64_t support_actions = 0;

  Value to_value() const;
  // Lenient: a missing or mistyped key keeps its default. Only a record
  // reads; anything else is invalid_data, with the reason in `why` when given.
  static Error from_value(const Value& value, PracticeRow& out, std::string* why = nullptr);
};

// The statistics file. Totals records map the summed fields to numbers; the
// period records map bucket keys ("<mode>/<hero>") to totals.
struct PracticeLedger {
  int64_t version = 1;
  std::vector<PracticeRow> recent;  // newest first
  Value all = make_dict();
  Value month = make_dict();
  Value week = make_dict();
  std::optional<int64_t> month_start;  // `periods.month`
  std::optional<int64_t> week_start;   // `periods.week`

  Value to_value() const;
  // invalid_data (the reason in `why` when given) unless a record of version 1
  // with `recent` an array and `all`, `month`, `week` and `periods` records.
  static Error from_value(const Value& value, PracticeLedger& out, std::string* why = nullptr);
};

// What the guide's page of own battles shows for one filter.
struct PracticeQuery {
  Value heroes = make_dict();   // hero id → totals
  std::vector<PracticeRow> recent;
  Value summary = make_dict();  // totals over every matching bucket
  std::string label;
};

// The ledger of practice results in one file: the last 120 rows and running
// totals per mode and hero for all time, the current month and the current
// week of the season calendar. Every operation reads the file afresh. While
// the file does not exist, the ledger is rebuilt from the duel journal.
class PracticeStats {
 public:
  PracticeStats() = delete;

  static constexpr std::string_view FILE_NAME = "practice_stats_15.json";
  static constexpr std::size_t LIMIT = 120;
  static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;
  static constexpr std::array<std::string_view, 9> FIELDS = {
      "rounds", "wins", "damage", "healing", "shield_granted", "assists", "kills", "support_actions", "seconds"};

  static std::filesystem::path path();

  static PracticeLedger empty();
  // The stored ledger; nothing when the file is malformed (too large,
  // unparsable, wrongly shaped). A missing file at the default path reads as
  // the ledger rebuilt from the duel journal (not written); elsewhere empty().
  static std::optional<PracticeLedger> read(const std::filesystem::path& file = path());
  // The offline duels of a journal file; an empty ledger when it is missing,
  // too large or not an array.
  static PracticeLedger from_journal(const std::filesystem::path& journal);
  // Adds the row and rewrites the file atomically; ok without writing when
  // the stamp is already there; corrupt_file, writing nothing, for a
  // malformed file.
  static Error store_record(const PracticeRow& row, const std::filesystem::path& file = path());

  // The row of a duel journal entry (a duel record with `online`).
  // Rows whose time is unknown take the clock's calendar second.
  static PracticeRow duel(const Value& entry, const Clock& clock = Clock::machine());
  // The row of a settled 3 × 3 practice round; the player is seat 0.
  static PracticeRow team(const Value& entry, std::string_view match_id,
                          const Clock& clock = Clock::machine());
  // `at` <= 0: the clock's calendar second.
  static PracticeRow make_row(const Value& side, bool won, std::string_view mode, int64_t number,
                              double duration, std::string_view stamp, std::string_view rival, int64_t at = 0,
                              const Clock& clock = Clock::machine());
  static void _add(Value& target, const PracticeRow& row);
  // False, changing nothing, for a stamp already in `recent`.
  static bool append(PracticeLedger& data, const PracticeRow& row);
  // `period`: "all", "month" or "week"; `mode`: "any", "duel" or "team".
  static PracticeQuery query(const PracticeLedger& data, std::string_view period, std::string_view mode,
                             int64_t now);

 private:
  static bool _journal_item_ok(const Value& item);
  static void _add_totals(Value& target, const Value& totals);
};

}  // namespace velkor
