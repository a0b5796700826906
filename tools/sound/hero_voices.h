#pragma once

#include <string_view>
#include <vector>

#include "tone_layer.h"

namespace velkor {

// The kind of creature a hero's familiar is, and so how its call sounds.
enum class CallKind { chirp, growl, hiss, squeak, hoot, rattle, whirr, chime, bubble };

// One hero's sound: the schools it draws on and the motif of its ultimate
// (root, wave, modulation and rhythm), and its familiar's call. The two paths
// of the ultimate are made from the same row, one brighter and quicker, one
// darker and heavier, so the three are told apart at once.
struct HeroVoice {
  std::string_view hero{};
  std::string_view school{};        // the first school: the ultimate's impact
  std::string_view second{};        // the second school: the darker path
  double root = 220.0;
  Wave wave = Wave::saw;
  double fm_ratio = 0.0;
  double fm_index = 0.0;
  int notes = 3;                  // notes of the motif
  double gap = 0.1;               // seconds between them
  double interval = 1.26;         // pitch ratio from one note to the next
  CallKind call = CallKind::chirp;
  double call_pitch = 1.0;
};

// The 24 hero rows, in the order of the game's heroes, and the layers of the
// four keys each makes.
class HeroVoices {
 public:
  static const std::vector<HeroVoice>& rows();
  static std::vector<ToneLayer> ultimate(const HeroVoice& voice);
  static std::vector<ToneLayer> bright_path(const HeroVoice& voice);
  static std::vector<ToneLayer> dark_path(const HeroVoice& voice);
  static std::vector<ToneLayer> familiar(const HeroVoice& voice);
};

}  // namespace velkor
