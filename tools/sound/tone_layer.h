#pragma once

#include <cstdint>

namespace velkor {

enum class Wave : uint8_t { sine, triangle, saw, square, noise, crackle };
enum class FilterKind : uint8_t { none, lowpass, highpass, bandpass };

// One voice of a sound: a source (oscillator, noise or crackle), its pitch
// sweep and modulation, a filter with its own sweep, an envelope and an
// optional run of repeats. Sounds, music notes and ambience events are all
// made of these rows; every time is in seconds, every frequency in Hz.
struct ToneLayer {
  Wave wave = Wave::sine;
  double start = 0.0;    // after the beginning of the sound
  double attack = 0.002;
  double hold = 0.0;     // at full level after the attack
  double decay = 0.0;    // time constant of the fall toward `sustain`; 0 keeps full level
  double sustain = 0.0;
  double length = 0.2;   // from the start to the release
  double release = 0.03;
  double gain = 1.0;

  double freq = 440.0;
  double freq_end = 0.0;  // 0: no sweep
  double sweep = 0.0;     // length of the exponential sweep; 0: the whole length

  double fm_ratio = 0.0;  // modulator / carrier; 0: no FM
  double fm_index = 0.0;  // peak phase deviation in radians
  double fm_decay = 0.0;  // time constant of the index; 0: steady
  double ring = 0.0;      // ring modulator frequency; 0: none

  double vibrato_hz = 0.0;
  double vibrato_depth = 0.0;  // fraction of the pitch
  double tremolo_hz = 0.0;
  double tremolo_depth = 0.0;  // 0..1
  double jitter = 0.0;         // random pitch steps of this fraction…
  double jitter_hz = 0.0;      // …this many times a second (sparks, zaps)

  FilterKind filter = FilterKind::none;
  double cutoff = 1000.0;
  double cutoff_end = 0.0;  // 0: no sweep; the sweep lasts the whole length
  double q = 0.7;

  double density = 0.0;  // crackle: grains a second

  int repeats = 1;       // the layer again every `gap`, pitch × `step`, gain × `fade`
  double gap = 0.1;
  double step = 1.0;
  double fade = 1.0;
};

}  // namespace velkor
