#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"

namespace velkor {

// The game's audio service as the front (AudioFX) reaches it: one node named
// NAME, added once at start-up under the tree's root and kept until the
// process ends. The mixer implements it; the front forwards to it and works
// without it. On the dedicated server it exists and stays silent.
class AudioService : public engine::Node {
 public:
  static constexpr std::string_view NAME = "VelkorAudio";

  AudioService() : engine::Node(std::string(NAME)) {}
  std::string_view class_name() const override { return "AudioService"; }

  // ---- sounds
  // The key "ui_click" at -14 dB, pitch 1, a gap of at least 0.04 s.
  virtual void play_ui_click() = 0;
  // `source` -1 plays in the centre; 1 and 2 are the left and right buses.
  // Repeats closer than `min_gap` seconds (per key and source) are dropped.
  virtual void play_sfx(std::string_view key, double volume_db, double pitch, double min_gap, int source) = 0;
  // Only the accent keys sound, each at its own gain.
  virtual void play_accent(std::string_view key) = 0;

  // ---- music and ambience
  virtual void play_music(std::string_view mode) = 0;
  virtual void stop_music() = 0;
  virtual void set_stage(int index) = 0;
  virtual void set_intensity(double value) = 0;
  virtual bool music_enabled() const = 0;
  // Switches the music on or off and saves the setting.
  virtual void toggle_music() = 0;

  // ---- switches and levels
  // Answers the new muted state.
  virtual bool toggle_mute() = 0;
  virtual bool is_muted() const = 0;
  virtual bool accents_enabled() const = 0;
  virtual void set_accents_enabled(bool enabled) = 0;  // saved
  virtual bool quips_enabled() const = 0;
  virtual void set_quips_enabled(bool enabled) = 0;  // saved
  // The reduced-effects field; setting it does not save (save_settings does).
  virtual bool reduced_effects() const = 0;
  virtual void set_reduced_effects(bool value) = 0;
  // A group's level 0..1; 1.0 for a group the service does not know.
  virtual double level(std::string_view group) const = 0;
  // Saved; a group the service does not know changes nothing.
  virtual void set_level(std::string_view group, double value) = 0;

  // Writes the whole settings file.
  virtual void save_settings() = 0;
};

}  // namespace velkor
