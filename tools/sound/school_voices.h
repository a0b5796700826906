#pragma once

#include <string_view>
#include <vector>

#include "tone_layer.h"

namespace velkor {

// One school's voice: the tone its spells are made of and the texture of each
// phase of a spell (fire crackles, ice rings like glass, poison bubbles …).
struct SchoolVoice {
  std::string_view school{};
  Wave wave = Wave::sine;
  double base = 440.0;      // the school's tone
  double fm_ratio = 0.0;
  double fm_index = 0.0;
  double bright = 4000.0;   // the top of its filters
  double weight = 0.6;      // how hard the impact's thump lands, 0..1
  double reverb = 0.3;
  std::vector<ToneLayer> charge{};
  std::vector<ToneLayer> travel{};
  std::vector<ToneLayer> impact{};
};

// The ten school voices, in the order of the game's schools.
class SchoolVoices {
 public:
  static const std::vector<SchoolVoice>& rows();
  // The voice of a school; the first row for an unknown key.
  static const SchoolVoice& of(std::string_view school);
  // The layers of one phase, the tone and the texture together.
  static std::vector<ToneLayer> charge(const SchoolVoice& voice);
  static std::vector<ToneLayer> travel(const SchoolVoice& voice);
  static std::vector<ToneLayer> impact(const SchoolVoice& voice);
};

}  // namespace velkor
