#pragma once

#include <filesystem>
#include <string_view>

#include "core/error.h"

namespace velkor {

// The per-user data folder that holds every save and settings file:
// `VELKOR_DATA_DIR` when it is set and not empty (tests always set it);
// otherwise, under a folder of the game's name, `$XDG_DATA_HOME` (or
// `$HOME/.local/share`) on Linux, `%APPDATA%` on Windows, and on Android the
// app's internal storage, which the platform layer hands over at start-up.
// The environment is read on every call.
class DataFolder {
 public:
  static constexpr std::string_view FOLDER_NAME = "Velkor Quorv Tormane";
  static constexpr const char* OVERRIDE_VARIABLE = "VELKOR_DATA_DIR";

  // Empty when the system names no place for it (no home folder, or an
  // Android start that has not set its root yet).
  static std::filesystem::path path();
  // Creates the folder and its parents. unavailable: no place is known.
  static Error ensure();
  // The file `name` (UTF-8) inside the folder; empty when path() is.
  static std::filesystem::path file(std::string_view name);

  // Android only: the app's internal storage, set once by the platform layer
  // before anything reads a file (this layer cannot ask SDL itself). Other
  // platforms ignore it.
  static void set_platform_root(const std::filesystem::path& root);
};

}  // namespace velkor
