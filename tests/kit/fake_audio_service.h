/*
 * Stands in for the audio service in tests: nothing is played, and calls become text entries in a
 * log or changes to public fields. Playback calls, stage, intensity, the music switch, reduced
 * effects and saving append an entry in call order. Mute, accents, quips and group levels change
 * state without an entry, so tests check those through the fields or getters. The log is held by
 * shared pointer, so a test can pass in its own and go on reading it apart from the service.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/audio_service.h"

namespace velkor {

// An audio service that records every call, in order, as text.
class FakeAudioService : public AudioService {
 public:
  // Inside the initializer, log names the parameter, not the member. A null argument gets a new
  // empty log, so note() can use the pointer without a check.
  explicit FakeAudioService(std::shared_ptr<std::vector<std::string>> log = nullptr)
      : log(log ? std::move(log) : std::make_shared<std::vector<std::string>>()) {}

  void play_ui_click() override { note("click"); }
  void play_sfx(std::string_view key, double volume_db, double pitch, double min_gap, int source) override {
    // Fields are joined by single spaces in parameter order, so a call with "hit", -6.0, 1.0, 0.05
    // and 2 reads "sfx hit -6 1 0.05 2".
    note("sfx " + std::string(key) + " " + number(volume_db) + " " + number(pitch) + " " + number(min_gap) + " " +
         std::to_string(source));
  }
  void play_accent(std::string_view key) override { note("accent " + std::string(key)); }
  void play_music(std::string_view mode) override { note("music " + std::string(mode)); }
  void stop_music() override { note("stop_music"); }
  void set_stage(int index) override { note("stage " + std::to_string(index)); }
  void set_intensity(double value) override { note("intensity " + number(value)); }
  bool music_enabled() const override { return music; }
  void toggle_music() override {
    music = !music;
    note("toggle_music");
  }
  bool toggle_mute() override {
    muted = !muted;
    return muted;
  }
  bool is_muted() const override { return muted; }
  bool accents_enabled() const override { return accents; }
  void set_accents_enabled(bool enabled) override { accents = enabled; }
  bool quips_enabled() const override { return quips; }
  void set_quips_enabled(bool enabled) override { quips = enabled; }
  bool reduced_effects() const override { return reduced; }
  void set_reduced_effects(bool value) override {
    reduced = value;
    note(value ? "reduced on" : "reduced off");
  }
  // A group missing from the map reads as 1.0, and asking for it does not add it.
  double level(std::string_view group) const override {
    const auto it = levels.find(std::string(group));
    return it == levels.end() ? 1.0 : it->second;
  }
  // A group missing from the map is ignored. The value is stored as given, without clamping.
  void set_level(std::string_view group, double value) override {
    if (levels.contains(std::string(group))) levels[std::string(group)] = value;
  }
  void save_settings() override { note("save"); }

  std::shared_ptr<std::vector<std::string>> log;
  std::map<std::string, double> levels{{"master", 1.0}, {"music", 0.8}, {"ui", 1.0}, {"battle", 1.0},
                                       {"ambient", 1.0}};
  bool music = true;
  bool muted = false;
  bool accents = true;
  bool quips = true;
  bool reduced = false;

 private:
  // %g drops trailing zeros and keeps six significant digits: 1.0 becomes "1" and 0.8 stays "0.8".
  // Expected entries must be written in that form.
  static std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  void note(std::string entry) { log->push_back(std::move(entry)); }
};

}  // namespace velkor
