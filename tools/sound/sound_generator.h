#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Writes the game's sound bank into a folder: every short sound key as WAV
// takes, the music tracks and the ambience loops as Ogg Vorbis. The work is
// split into groups ("effects", then one per music mode and one per ambience
// loop, each named after its file) so that the build can run them side by side.
class SoundGenerator {
 public:
  struct Report {
    bool ok = true;
    std::vector<std::string> problems;
    int files = 0;
  };

  static constexpr double MUSIC_QUALITY = 0.45;
  static constexpr double AMBIENCE_QUALITY = 0.3;

  static std::vector<std::string> groups();
  // Every key of the game's lists has a recipe and every recipe a key.
  static Report check_tables();
  static Report write_group(std::string_view group, const std::filesystem::path& folder);

  // "<key>.wav" for one take, "<key>_<take>.wav" for several.
  static std::string take_file(std::string_view key, int take, int takes);

 private:
  static Report write_effects(const std::filesystem::path& folder);
  static Report write_music(std::string_view mode, const std::filesystem::path& folder);
  static Report write_ambience(std::string_view name, const std::filesystem::path& folder);
};

}  // namespace velkor
