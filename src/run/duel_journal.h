#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// The player's last 60 duels, oldest first, in one JSON array: each a duel
// record with `online` added. The guide's writer (Guide::record) is its only
// writer; the practice statistics rebuild their ledger from it.
class DuelJournal {
 public:
  DuelJournal() = delete;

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
};

}  // namespace velkor
