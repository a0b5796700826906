#pragma once

#include <memory>
#include <string_view>

#include "engine/button.h"

namespace velkor {

class AudioService;

// The only way screens, widgets and the arena reach sound and the
// reduced-effects switch. Stateless: every call looks up the audio service
// (the child named "VelkorAudio" of the current tree's root) and forwards to
// it; without one every call does nothing and every query answers its fixed
// default, so every widget works silently.
class AudioFX {
 public:
  AudioFX() = delete;

  // The service, or null (no tree, or no such child).
  static AudioService* service();

  static void play_ui_click();
  static void play_sfx(std::string_view sfx_name, double volume_db = -3.0, double pitch = 1.0,
                       double min_gap = 0.035);
  // A sound of one unit: `source` picks the bus (1 left, 2 right, else centre).
  static void voice(std::string_view key, int source, double gain, double pitch = 1.0);
  static void play_accent(std::string_view key);
  static void play_music(std::string_view mode);
  static void stop_music();
  static void set_stage(int index);
  static void set_intensity(double value);

  // Answers the new muted state; false without the service.
  static bool toggle_mute();
  static bool is_muted();
  // "ЗВУК: ВЫКЛ" while muted, else "ЗВУК: ВКЛ".
  static std::string_view mute_button_text();
  static bool accents_enabled();
  static void set_accents_enabled(bool enabled);
  static bool quips_enabled();
  static void set_quips_enabled(bool enabled);
  // Read by everything that animates; false without the service.
  static bool reduced_effects();
  // Sets the switch and writes the settings file.
  static void set_reduced_effects(bool value);
  static double level(std::string_view group);
  static void set_level(std::string_view group, double value);

  // The music switch: a quiet kit button whose text follows its own presses
  // only; the service is looked up once, when it is made.
  static std::unique_ptr<engine::Button> music_button();

  static constexpr std::string_view MUSIC_ON = "Музыка вкл.";
  static constexpr std::string_view MUSIC_OFF = "Музыка выкл.";
  static constexpr std::string_view MUSIC_TOOLTIP = "Переключить музыку отдельно от звуков боя";
  static constexpr std::string_view SOUND_ON = "ЗВУК: ВКЛ";
  static constexpr std::string_view SOUND_OFF = "ЗВУК: ВЫКЛ";
};

}  // namespace velkor
