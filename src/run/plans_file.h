#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings_file.h"
#include "core/error.h"

namespace velkor {

// The player's plans file in the data folder: the build plan made outside a
// run with its pinned combo, the shop hints switch, and how often each combo
// fired in the last duel where it fired at all.
//
//   [plan]      cards=["fire_ember", …]   target="balance"
//   [guide]     hints=true
//   [unlocked]  <combo id>=<times fired>
//
// Readers apply one set of load rules (a pin only when it names a known combo;
// at most nine distinct known cards, in stored order). A missing or unreadable
// file gives the defaults. Every save reloads the file and writes back only the
// keys it changes, so what another writer stored meanwhile is never lost.
class PlansFile {
 public:
  PlansFile() = delete;

  static constexpr std::string_view FILE_NAME = "velkor_plans.cfg";
  static constexpr std::size_t PLAN_LIMIT = 9;

  struct Plan {
    std::vector<std::string> cards;
    std::string target;  // the pinned combo, "" for none
  };

  static std::filesystem::path path();

  // The file's settings; empty ones when it is missing or unreadable.
  static SettingsFile read(const std::filesystem::path& file = path());

  // The load rules, over settings already read.
  static Plan plan(const SettingsFile& prefs);
  static bool hints(const SettingsFile& prefs);
  // Times `combo` fired, or nothing when no duel recorded it.
  static std::optional<int> unlocked(const SettingsFile& prefs, std::string_view combo);

  // The three writers, each of its own keys only. `prefs`, when given, is the
  // caller's copy, updated with what was stored.
  static Error save_plan(const Plan& plan, const std::filesystem::path& file = path(), SettingsFile* prefs = nullptr);
  static Error save_hints(bool on, const std::filesystem::path& file = path(), SettingsFile* prefs = nullptr);
  static Error save_unlocked(std::string_view combo, int times, const std::filesystem::path& file = path());
};

}  // namespace velkor
