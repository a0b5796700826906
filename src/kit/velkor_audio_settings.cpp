/*
 * Moves the switches and group levels between the object's public fields and a settings file with
 * two sections. load reads the file and then assigns the fields one by one, and save rebuilds the
 * file's content from the fields before writing it. Both work through the same _file member, so
 * saving should use the object that did the loading.
 */
#include "kit/velkor_audio_settings.h"

#include "core/value.h"

namespace velkor {

namespace {

constexpr std::string_view AUDIO = "audio";
constexpr std::string_view VISUAL = "visual";

bool read_switch(const SettingsFile& file, std::string_view section, std::string_view key, bool fallback) {
  return as_bool(file.get(section, key), fallback);
}

// A boolean is turned down before as_real sees it, so a music level of true loads as the default
// 0.65.
double read_level(const SettingsFile& file, std::string_view key, double fallback) {
  const Value value = file.get(AUDIO, key);
  if (value.is_boolean()) return fallback;
  return as_real(value, fallback);
}

}  // namespace

// The index also fits DEFAULT_LEVELS and levels, but -1 has to be ruled out before it is used as
// one.
int VelkorAudioSettings::group_index(std::string_view group) {
  for (int i = 0; i < GROUP_COUNT; ++i) {
    if (GROUPS[static_cast<size_t>(i)] == group) return i;
  }
  return -1;
}

Error VelkorAudioSettings::load(const std::filesystem::path& path) {
  // The error is held until the end, so the fields are assigned even after a failed load.
  const Error error = _file.load(path);
  const VelkorAudioSettings defaults;
  muted = read_switch(_file, AUDIO, "muted", defaults.muted);
  music_enabled = read_switch(_file, AUDIO, "music_enabled", defaults.music_enabled);
  accents_enabled = read_switch(_file, AUDIO, "accents_enabled", defaults.accents_enabled);
  for (int i = 0; i < GROUP_COUNT; ++i) {
    const auto at = static_cast<size_t>(i);
    levels[at] = read_level(_file, GROUPS[at], DEFAULT_LEVELS[at]);
  }
  reduced_effects = read_switch(_file, VISUAL, "reduced", defaults.reduced_effects);
  quips_enabled = read_switch(_file, VISUAL, "quips_enabled", defaults.quips_enabled);
  return error;
}

Error VelkorAudioSettings::save(const std::filesystem::path& path) {
  _file.clear();
  _file.set(AUDIO, "muted", muted);
  _file.set(AUDIO, "music_enabled", music_enabled);
  _file.set(AUDIO, "accents_enabled", accents_enabled);
  for (int i = 0; i < GROUP_COUNT; ++i) {
    const auto at = static_cast<size_t>(i);
    // A real, so that 1 is written "1.0".
    _file.set(AUDIO, GROUPS[at], Value(static_cast<double>(levels[at])));
  }
  _file.set(VISUAL, "reduced", reduced_effects);
  _file.set(VISUAL, "quips_enabled", quips_enabled);
  return _file.save(path);
}

}  // namespace velkor
