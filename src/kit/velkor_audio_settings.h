#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "base/settings_file.h"
#include "core/error.h"

namespace velkor {

// The audio switches, the five levels and the global reduced-effects switch,
// and their file `audio.cfg` in the data folder:
//
//   [audio]                      [visual]
//   muted, music_enabled,        reduced, quips_enabled
//   accents_enabled, master,
//   music, ui, battle, ambient
//
// Reading takes every key that holds a value of its type (switches booleans,
// levels numbers) and leaves the default for the others. Writing always
// writes all ten keys in that order, levels as reals, by atomic replacement;
// a file that could not be read is first kept as `audio.cfg.bad`.
class VelkorAudioSettings {
 public:
  static constexpr std::string_view FILE_NAME = "audio.cfg";
  static constexpr int GROUP_COUNT = 5;
  // The level groups in their order; "master" is the master bus, the others
  // the buses "Velkor_<group>".
  static constexpr std::array<std::string_view, GROUP_COUNT> GROUPS = {"master", "music", "ui", "battle",
                                                                       "ambient"};
  static constexpr std::array<double, GROUP_COUNT> DEFAULT_LEVELS = {0.86, 0.65, 0.78, 0.72, 0.42};

  // The index of `group` in GROUPS, or -1.
  static int group_index(std::string_view group);

  bool muted = false;
  bool music_enabled = true;
  bool accents_enabled = true;
  bool reduced_effects = false;
  bool quips_enabled = true;
  std::array<double, GROUP_COUNT> levels = DEFAULT_LEVELS;

  // Replaces every field from the file (defaults where it holds nothing
  // usable). unavailable: no file; corrupt_file or io_failed: not readable.
  Error load(const std::filesystem::path& path);
  // Writes all fields; on failure the file on disk is left as it was.
  Error save(const std::filesystem::path& path);

 private:
  // Remembers whether the file last read was unreadable, for the copy kept
  // before the next write.
  SettingsFile _file;
};

}  // namespace velkor
