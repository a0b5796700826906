#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tone_layer.h"

namespace velkor {

// One ambience loop: beds of filtered noise that swell, held drones, and
// short events scattered over the loop (drops, sparks, chirps, chimes). Every
// slow motion completes a whole number of cycles per loop, so it joins
// without a seam.
struct AmbienceRecipe {
  struct Bed {
    FilterKind filter = FilterKind::lowpass;
    double cutoff = 800.0;
    double q = 0.7;
    double gain = 1.0;
    int swells = 2;          // loudness swells per loop
    double depth = 0.5;      // 0..1 of the loudness that swells
    double sweep = 0.0;      // the cutoff moves by this fraction with each swell
  };
  struct Drone {
    Wave wave = Wave::sine;
    double freq = 110.0;     // rounded to a whole number of cycles per loop
    double gain = 0.2;
    double cutoff = 2000.0;
    int swells = 1;
    double depth = 0.5;
  };
  struct Scatter {
    ToneLayer event{};
    int count = 8;           // events per loop
    double pitch_spread = 0.1;
    double gain_spread = 0.5;
  };

  std::string_view name{};
  double seconds = 24.0;
  uint64_t seed = 1;
  std::vector<Bed> beds{};
  std::vector<Drone> drones{};
  std::vector<Scatter> events{};
  double reverb = 0.3;
  double peak_db = -8.0;  // quiet beds under the music
};

}  // namespace velkor
