#pragma once

#include <array>
#include <string_view>

namespace velkor {

// The fixed policy of the game's short sounds: which keys are game accents
// (with their gains, gaps and priorities), the priority of every key, and the
// shortest time between two starts of one key from one source. Pure look-ups
// over the key lists of SoundKeys.
class VelkorAudioRules {
 public:
  VelkorAudioRules() = delete;

  struct Accent {
    std::string_view key;
    double gain_db;
    int gap_ms;
    int priority;
  };
  // Game cues that obey the accent switches and the blocking windows.
  static constexpr std::array<Accent, 7> ACCENTS = {{{"seal", -5.0, 750, 2},
                                                     {"combo_ready", -4.5, 900, 2},
                                                     {"combo_switch", -4.0, 300, 2},
                                                     {"combo_proc", -4.0, 800, 2},
                                                     {"tuning_proc", -4.5, 750, 2},
                                                     {"relic_proc", -2.5, 750, 2},
                                                     {"quip", -13.5, 1800, 0}}};
  // The highest priority: critical sounds and ultimates, which may use the
  // two voices kept back for them and are never refused by the budget.
  static constexpr int TOP_PRIORITY = 3;

  // The accent of `key`, or null when it is none.
  static const Accent* accent(std::string_view key);
  static bool is_accent(std::string_view key) { return accent(key) != nullptr; }
  // "combo_proc", "relic_proc", "tuning_proc": they start the accent block.
  static bool is_battle_accent(std::string_view key);
  // The accents still allowed while the accent block runs.
  static bool passes_accent_block(std::string_view key);
  static bool is_ui(std::string_view key);

  // 0 (steps, breaths, familiars) .. 3 (critical sounds, ultimates).
  static int priority(std::string_view key);
  // Milliseconds between two starts of `key` from one source.
  static int cooldown_ms(std::string_view key);
  // Quiet sounds that sit 3.5 dB further down whenever they are trimmed.
  static bool is_quiet(std::string_view key);
};

}  // namespace velkor
