#pragma once

#include <string_view>
#include <vector>

#include "music_score.h"

namespace velkor {

// The five music tracks. "pulse" is the battle's intensity layer: the battle
// score's tempo, bars and chords with drums and a throbbing bass only, so the
// two always have the same length and play in step.
class MusicBook {
 public:
  static const std::vector<MusicScore>& scores();
  static const MusicScore* find(std::string_view mode);

 private:
  static MusicScore pulse_of(const MusicScore& battle);
};

}  // namespace velkor
