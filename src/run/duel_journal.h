#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

class GameSession;

// The player's last 60 duels, oldest first, in one JSON array: each a duel
// record with `online` added. `record` is its only writer; the practice
// statistics rebuild their ledger from it.
class DuelJournal {
 public:
  DuelJournal() = delete;

  static constexpr std::string_view STATS_WARNING = "Не удалось сохранить статистику тренировки";

  struct Outcome {
    Error error = Error::ok;            // of the journal's write
    std::vector<std::string> warnings;  // for the log
  };

  static constexpr std::string_view FILE_NAME = "velkor_journal_12.json";
  static constexpr std::size_t LIMIT = 60;
  static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;

  static std::filesystem::path path();

  // The journal's array; an empty one for a missing file; nothing for a file
  // that cannot be read, is over 8 MiB or holds no JSON array.
  static std::optional<Value> read(const std::filesystem::path& file = path());
  // An entry the writer keeps: two sides, `won`, `my_side`, `moments`, `round`.
  static bool usable(const Value& entry);
  // Replaces the journal atomically with `entries`.
  static Error write(const Value& entries, const std::filesystem::path& file = path());

  // Files the tournament's newest duel: in the journal, offline also in the
  // practice statistics, and, when the player's combo fired, its count in the
  // plans file (whether or not the journal could be written). Does nothing at
  // all when the journal's last entry already is that duel. A journal that
  // cannot be read is kept as <name>.bad before a new one is started; when
  // that copy cannot be made the journal is left alone.
  static Outcome record(const GameSession& game, const std::filesystem::path& journal = path(),
                        const std::filesystem::path& stats = {}, const std::filesystem::path& plans = {});
};

}  // namespace velkor
