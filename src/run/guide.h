#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "run/duel_journal.h"
#include "run/game_session.h"
#include "run/practice_stats.h"

namespace velkor {

// The guide's entry point after each duel: files the tournament's newest duel
// in the duel journal and, offline, in the practice statistics.
class Guide {
 public:
  Guide() = delete;

  static constexpr std::string_view STATS_WARNING = "Не удалось сохранить статистику тренировки";

  struct Outcome {
    Error error = Error::ok;            // of the journal's write
    std::vector<std::string> warnings;  // for the log
  };

  // Does nothing when the journal's last entry already is the newest duel.
  // A journal that cannot be read is kept as <name>.bad before a new one is
  // started; when that copy cannot be made the journal is left alone.
  static Outcome record(const GameSession& game, const std::filesystem::path& journal = DuelJournal::path(),
                        const std::filesystem::path& stats = PracticeStats::path());
};

}  // namespace velkor
