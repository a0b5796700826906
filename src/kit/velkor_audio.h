#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/seeded_rng.h"
#include "engine/audio_player.h"
#include "engine/audio_server.h"
#include "engine/display.h"
#include "engine/ogg_stream.h"
#include "engine/synced_stream.h"
#include "engine/tween.h"
#include "kit/audio_service.h"
#include "kit/sound_keys.h"
#include "kit/velkor_audio_bank.h"
#include "kit/velkor_audio_rules.h"
#include "kit/velkor_audio_settings.h"

namespace velkor {

// The game's audio service on the engine's mixer: the buses, the bank of
// short sounds played through a pool of 16 voices (gaps per key and source,
// priorities, a budget of voices started within 85 ms, stealing, take
// rotation, the accent gate and its blocks), the music of the four modes
// cross-faded between two players, the battle suite whose pulse layer
// follows the battle's intensity, one ambience loop at a time, mute, the five
// levels, and the settings file `audio.cfg`.
//
// It does its work when it enters the tree. With the build tag
// `velkor_host`, or "--server" among the user arguments, it stays silent for
// good: no bus, player or limiter, no sound loaded, no settings read or
// written, and nothing ever played, faded or stopped; its answers are the
// defaults. The server's clock is the tree's; fades are tweens of this node,
// which runs while the tree is paused. Every frame it steps the mixer.
class VelkorAudio : public AudioService {
 public:
  static constexpr int VOICE_COUNT = 16;
  // Voices below the top priority use only the first ones.
  static constexpr int SHARED_VOICES = 14;
  static constexpr int64_t SEED = 902114;
  // The window of the voice budget.
  static constexpr int64_t RECENT_WINDOW_MS = 85;
  static constexpr int64_t ACCENT_BLOCK_MS = 560;
  static constexpr int64_t CRITICAL_BLOCK_MS = 350;

  static constexpr std::string_view MUSIC_BUS = "Velkor_music";
  static constexpr std::string_view UI_BUS = "Velkor_ui";
  static constexpr std::string_view BATTLE_BUS = "Velkor_battle";
  static constexpr std::string_view AMBIENT_BUS = "Velkor_ambient";
  static constexpr std::string_view LEFT_BUS = "Velkor_Left";
  static constexpr std::string_view RIGHT_BUS = "Velkor_Right";
  static constexpr double REGION_PAN = 0.24;
  // The meta value on the audio server that says the master limiter is in.
  static constexpr std::string_view CEILING_META = "velkor_ceiling";

  static constexpr auto& MOODS = SoundKeys::MOODS;
  // The volume each mode fades up to, in the order of MOODS.
  static constexpr std::array<double, 5> MUSIC_GAIN = {-14.0, -16.0, -19.5, -19.0, -21.0};
  static constexpr auto& ACCENTS = VelkorAudioRules::ACCENTS;

  // `server` and `display` must outlive the service; a null server gives a
  // silent service. `settings_path` empty: audio.cfg in the data folder.
  VelkorAudio(engine::AudioServer* server, const engine::Display* display,
              std::filesystem::path settings_path = {});
  std::string_view class_name() const override { return "VelkorAudio"; }

  // ---- sounds
  void play_ui_click() override;
  void play_sfx(std::string_view key, double volume_db = -3.0, double pitch = 1.0, double min_gap = 0.035,
                int source = -1) override;
  void play_accent(std::string_view key) override;

  // ---- music and ambience
  void play_music(std::string_view mode) override;
  void stop_music() override;
  void set_stage(int index) override;
  void set_intensity(double value) override;
  bool music_enabled() const override { return _settings.music_enabled; }
  void toggle_music() override;
  // Stops every fade and player and takes their streams away; the mode is
  // cleared and the stage is -1. The service can play again afterwards.
  void release_streams();

  // ---- switches and levels
  bool toggle_mute() override;
  bool is_muted() const override { return _settings.muted; }
  std::string_view mute_button_text() const;
  bool accents_enabled() const override { return _settings.accents_enabled; }
  void set_accents_enabled(bool enabled) override;
  bool quips_enabled() const override { return _settings.quips_enabled; }
  void set_quips_enabled(bool enabled) override;
  bool reduced_effects() const override { return _settings.reduced_effects; }
  void set_reduced_effects(bool value) override { _settings.reduced_effects = value; }
  double level(std::string_view group) const override;
  void set_level(std::string_view group, double value) override { set_level(group, value, true); }
  void set_level(std::string_view group, double value, bool persist);
  void save_settings() override;

  // ---- state, for the settings page and tests
  bool is_silent() const { return _silent; }
  bool is_started() const { return _started; }
  const VelkorAudioBank& bank() const { return _bank; }
  const std::string& music_mode() const { return _mode; }
  // Whether the looped track of `mood` (one of MOODS) was found at start.
  bool has_music_track(std::string_view mood) const {
    return _music_tracks.find(mood) != _music_tracks.end();
  }
  int stage() const { return _stage; }
  const std::string& ambience_key() const { return _ambience_key; }
  double intensity_db() const { return _pulse_db; }
  const std::filesystem::path& settings_path() const { return _settings_path; }
  // The players: voice i, music player 0 or 1, the ambience player (null
  // while the service is silent or not started).
  engine::AudioPlayer* voice_player(int index) const;
  engine::AudioPlayer* music_player(int index) const;
  int current_music_player() const { return _current_music; }
  engine::AudioPlayer* ambience_player() const { return _ambience; }
  const std::string& voice_cue(int index) const { return _voices[static_cast<size_t>(index)].cue; }

  void process(double delta) override;

 protected:
  void on_enter_tree() override;

 private:
  struct Voice {
    engine::AudioPlayer* player = nullptr;
    std::string cue;
    int priority = 0;
    int64_t started_ms = 0;
  };
  struct Group {
    std::string key;
    int source;
    bool operator<(const Group& other) const {
      return source != other.source ? source < other.source : key < other.key;
    }
  };

  // ---- start
  static bool must_stay_silent();
  void start();
  void create_buses();
  void create_players();
  void add_limiter();
  void load_music();

  // ---- sounds
  bool is_headless() const { return _display != nullptr && _display->is_headless(); }
  int64_t now_ms() const;
  bool accent_allowed(std::string_view key, int64_t now) const;
  // The voice for a sound of `priority`, or -1 when none is free for it.
  int choose_voice(int priority) const;
  static std::string_view route(bool interface_sound, int source);
  void after_start(std::string_view key, int priority, int64_t now);
  bool plays_accent(const Voice& voice) const;

  // ---- music
  std::shared_ptr<const engine::SyncedStream> track_for(std::string_view mode) const;
  static double mode_gain(std::string_view mode);
  void start_music_fade(std::string_view mode, std::shared_ptr<const engine::SyncedStream> track);
  std::shared_ptr<const engine::OggStream> ambience_track(const std::string& key);
  void start_ambience_fade(const std::string& key);
  void stop_fade(std::shared_ptr<engine::Tween>& fade);
  engine::AudioBus* group_bus(int group) const;

  void write_settings();

  engine::AudioServer* _server;
  const engine::Display* _display;
  std::filesystem::path _settings_path;
  VelkorAudioSettings _settings;
  bool _silent = false;
  bool _started = false;

  SeededRng _rng{SEED};
  VelkorAudioBank _bank;
  std::array<Voice, VOICE_COUNT> _voices;
  std::map<Group, int64_t> _last_start;
  std::deque<int64_t> _recent;
  int64_t _accent_block_until = 0;
  int64_t _critical_block_until = 0;

  std::map<std::string, std::shared_ptr<const engine::OggStream>, std::less<>> _music_tracks;
  std::shared_ptr<engine::SyncedStream> _battle_suite;
  std::array<engine::AudioPlayer*, 2> _music{};
  int _current_music = 0;
  std::string _mode;
  double _pulse_db = 0.0;
  std::shared_ptr<engine::Tween> _music_fade;

  engine::AudioPlayer* _ambience = nullptr;
  std::map<std::string, std::shared_ptr<const engine::OggStream>, std::less<>> _ambience_tracks;
  std::string _ambience_key;
  int _stage = -1;
  std::shared_ptr<engine::Tween> _ambience_fade;
};

}  // namespace velkor
