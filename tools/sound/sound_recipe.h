#pragma once

#include <string>
#include <vector>

#include "tone_layer.h"

namespace velkor {

// How one short sound key is made: its layers, how many takes it gets and how
// they differ, and the room, echo and drive it is finished with.
struct SoundRecipe {
  std::string key{};
  std::vector<ToneLayer> layers{};
  int takes = 1;            // 1: "<key>.wav"; 2-4: "<key>_1.wav" …
  double variation = 0.0;   // pitch spread between takes, as a fraction
  double reverb = 0.0;      // wet share of the room
  double room = 0.4;        // 0..1
  double echo = 0.0;        // seconds between echoes; 0: none
  double echo_feedback = 0.35;
  double drive = 0.0;       // soft saturation; 0: clean
  double peak_db = -3.0;    // the finished peak, at most −1 dBFS
};

}  // namespace velkor
