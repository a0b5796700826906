#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tone_layer.h"

namespace velkor {

// One looped music track for the step sequencer: tempo, key, a chord per bar
// and the parts that play over them. Patterns are 16 steps to a bar; in a
// drum or bass pattern "X" is an accent, "x" a normal hit, "o" a soft one and
// "." a rest. A bar mask ("..xx") says in which bars a part plays, cycled.
struct MusicScore {
  struct Pad {
    double gain = 0.0;
    Wave wave = Wave::saw;
    double cutoff = 1200.0;
    int octave = 4;
    double attack = 0.4;
  };
  struct Bass {
    double gain = 0.0;
    Wave wave = Wave::saw;
    double cutoff = 600.0;
    std::string_view pattern{};  // "x" root, "o" fifth, "+" the octave above
    double length = 1.6;       // in steps
  };
  struct Lead {
    double gain = 0.0;
    Wave wave = Wave::triangle;
    double fm_ratio = 0.0;
    double fm_index = 0.0;
    double cutoff = 3000.0;
    int octave = 5;
    std::string_view rhythm{};  // onsets of one bar
    std::string_view bars = "x";
    double length = 1.8;      // in steps
  };
  struct Arp {
    double gain = 0.0;
    Wave wave = Wave::triangle;
    double cutoff = 2500.0;
    int octave = 5;
    std::string_view pattern{};  // "0", "1", "2": the chord's tones; "3" the root an octave up
    std::string_view bars = "x";
  };
  struct Drums {
    double gain = 0.0;
    std::string_view kick{}, snare{}, hat{}, tom{}, shaker{};
    std::string_view bars = "x";
    bool timpani = false;  // long tuned toms instead of short ones
  };

  std::string_view mode{};
  double bpm = 120.0;
  int bars = 16;
  uint64_t seed = 1;
  int tonic = 57;  // MIDI note of the key's tonic
  std::array<int, 7> scale = {0, 2, 3, 5, 7, 8, 10};
  std::vector<int> chords = {0};  // the scale degree each bar's chord stands on
  Pad pad{};
  Bass bass{};
  Lead lead{};
  Arp arp{};
  Drums drums{};
  double reverb = 0.3;
  double peak_db = -3.0;
};

}  // namespace velkor
