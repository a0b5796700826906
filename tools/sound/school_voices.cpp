/*
 * Holds a fixed table of spell palettes and turns one row into the layers of a spell phase. A
 * caller takes a row from of() and hands it to charge(), travel() or impact(); each of these
 * builds a few common layers from the row's scalars, then appends the row's own texture for that
 * phase. The returned vectors are fresh copies the caller may alter, while the table behind them
 * is built once and shared read-only. A row's reverb is carried along but not applied here.
 */
#include "school_voices.h"

#include "layer_builder.h"

namespace velkor {

namespace {

using L = LayerBuilder;

// The designated initialisers must follow SchoolVoice's field order, and a field left out takes
// its default: rows that name no fm_ratio or fm_index get 0, which means no FM. The frequencies
// inside the texture layers are absolute, so changing a row's base moves the shared tone but
// leaves its textures where they are.
std::vector<SchoolVoice> build_rows() {
  std::vector<SchoolVoice> rows;
  // This row doubles as the fallback of of(), so putting another row in front changes what an
  // unknown school sounds like.
  rows.push_back({.school = "fire", .wave = Wave::saw, .base = 220, .bright = 3500, .weight = 1.0, .reverb = 0.3,
                  .charge = {L::crackle(170).env(0.25, 0.55).lowpass(6000).release(0.1),
                             L::noise().env(0.4, 0.5).lowpass(300, 900).release(0.1).gain(0.5)},
                  .travel = {L::crackle(230).env(0.02, 0.3).lowpass(6500).release(0.08).gain(0.7),
                             L::noise().env(0.05, 0.3).lowpass(900).tremolo(23, 0.5).release(0.08).gain(0.6)},
                  .impact = {L::noise().env(0.002, 0.55, 0.22).lowpass(800, 140).gain(1.0),
                             L::crackle(300).env(0.001, 0.5, 0.2).lowpass(7000).gain(0.7)}});
  // The FM ratios here (3.5, 4.1, 3.3, 2.9, 3.7) are not whole numbers, which puts the sidebands
  // off the carrier's harmonics and gives the glassy ring. Rounding them would turn it into an
  // ordinary pitched tone.
  rows.push_back({.school = "ice", .wave = Wave::sine, .base = 1200, .fm_ratio = 3.5, .fm_index = 2.0, .bright = 8000,
                  .weight = 0.4, .reverb = 0.35,
                  .charge = {L::sine(1800).env(0.35, 0.55).to(3600).fm(4.1, 1.5).tremolo(16, 0.4).release(0.1).gain(0.5),
                             L::crackle(120).env(0.2, 0.55).highpass(5000).release(0.1).gain(0.6)},
                  .travel = {L::sine(2600).env(0.01, 0.3, 0.15).fm(3.3, 1.5).vibrato(11, 0.01).gain(0.5)},
                  .impact = {L::crackle(1200).env(0.001, 0.3, 0.1).highpass(3500),
                             L::sine(3100).env(0.001, 0.6, 0.25).fm(2.9, 2.0, 0.2).gain(0.45),
                             L::sine(2350).env(0.001, 0.5, 0.2).fm(3.7, 1.5, 0.2).at(0.04).gain(0.35)}});
  // The bubbles are one short rising sine repeated with a pitch step: above 1 the run climbs, as
  // in the charge (1.06), below 1 it sinks, as in the impact (0.93).
  rows.push_back({.school = "poison", .wave = Wave::triangle, .base = 330, .bright = 2000, .weight = 0.5, .reverb = 0.2,
                  .charge = {L::sine(260).env(0.004, 0.045, 0.02).to(640).repeat(7, 0.075, 1.06)},
                  .travel = {L::sine(300).env(0.004, 0.04, 0.02).to(700).repeat(4, 0.07, 1.1, 0.9),
                             L::noise().env(0.05, 0.3).lowpass(500).release(0.08).gain(0.4)},
                  .impact = {L::noise().env(0.002, 0.3, 0.1).bandpass(900, 300, 1.2),
                             L::sine(420).env(0.004, 0.04, 0.02).to(900).at(0.05).repeat(5, 0.05, 0.93, 0.85)}});
  // Ring modulation replaces a tone by its sum and difference with the ring frequency: the 70 Hz
  // sine with 23 becomes 47 and 93 Hz, a pair with no clear pitch.
  rows.push_back({.school = "shadow", .wave = Wave::saw, .base = 110, .bright = 900, .weight = 0.6, .reverb = 0.5,
                  .charge = {L::noise().env(0.4, 0.55).bandpass(380, 260, 0.9).tremolo(3, 0.4).release(0.15)},
                  .travel = {L::noise().env(0.06, 0.3).bandpass(500, 250, 1.1).release(0.1),
                             L::sine(70).env(0.05, 0.3).ring(23).release(0.1).gain(0.5)},
                  .impact = {L::noise().env(0.002, 0.6, 0.25).lowpass(320).gain(0.9),
                             L::sine(80).env(0.002, 0.4, 0.2).to(40)}});
  // The texture pitches are tuned to the base of 1046.5 Hz: 1568 is a fifth above it, 2093 an
  // octave, 2637 an octave and a major third. Retuning the base means retuning these as well.
  rows.push_back({.school = "light", .wave = Wave::sine, .base = 1046.5, .fm_ratio = 2.0, .fm_index = 2.0,
                  .bright = 9000, .weight = 0.35, .reverb = 0.5,
                  .charge = {L::sine(1568).env(0.4, 0.55).fm(2.0, 1.5).tremolo(9, 0.3).release(0.12).gain(0.5),
                             L::sine(2093).env(0.45, 0.5).vibrato(6, 0.006).release(0.12).gain(0.3)},
                  .travel = {L::sine(2637).env(0.005, 0.12, 0.06).fm(2.0, 1.0).repeat(3, 0.08, 1.12, 0.8).gain(0.5)},
                  .impact = {L::sine(1318.5).env(0.001, 0.7, 0.35).fm(2.0, 2.5, 0.3),
                             L::sine(1975.5).env(0.001, 0.6, 0.3).fm(2.0, 1.5, 0.25).at(0.02).gain(0.6)}});
  // The 0.0 in the travel's bandpass stands in the place of the sweep's end and means no sweep; it
  // is there so that the third argument, q, can be given.
  rows.push_back({.school = "lightning", .wave = Wave::square, .base = 440, .bright = 6000, .weight = 0.6,
                  .reverb = 0.2,
                  .charge = {L::square(300).env(0.3, 0.55).jitter(0.4, 45).highpass(1500).release(0.08).gain(0.4),
                             L::crackle(600).env(0.3, 0.55).highpass(3000).release(0.08)},
                  .travel = {L::saw(800).env(0.01, 0.3).jitter(0.6, 70).bandpass(2500, 0.0, 1.5).release(0.08)},
                  .impact = {L::crackle(2500).env(0.001, 0.3, 0.12).highpass(2000),
                             L::noise().env(0.001, 0.35, 0.15).highpass(1500).gain(0.5),
                             L::square(120).env(0.001, 0.3, 0.12).jitter(0.5, 40).lowpass(2000).gain(0.5)}});
  // The lowest bright of the table. The noise in impact() still sweeps downward with it, from 700
  // × 1.2 = 840 to 400 Hz.
  rows.push_back({.school = "necro", .wave = Wave::triangle, .base = 98, .bright = 700, .weight = 0.5, .reverb = 0.55,
                  .charge = {L::noise().env(0.4, 0.55).lowpass(450).tremolo(4, 0.5).release(0.15),
                             L::sine(65).env(0.3, 0.55).ring(23).release(0.15).gain(0.6)},
                  .travel = {L::noise().env(0.05, 0.3).bandpass(200, 500, 2.0).release(0.1),
                             L::sine(130).env(0.05, 0.3).vibrato(4, 0.05).release(0.1).gain(0.4)},
                  .impact = {L::noise().env(0.002, 0.5, 0.2).lowpass(600, 200),
                             L::sine(55).env(0.002, 0.6, 0.3).ring(19).gain(0.7),
                             L::noise().env(0.0005, 0.012, 0.005).highpass(2500).at(0.05).repeat(6, 0.035, 1.0, 0.85)
                                 .gain(0.5)}});
  rows.push_back({.school = "blood", .wave = Wave::saw, .base = 82, .bright = 800, .weight = 1.0, .reverb = 0.35,
                  .charge = {L::sine(60).env(0.002, 0.09, 0.04).repeat(3, 0.22, 1.0, 1.1),
                             L::noise().env(0.3, 0.55).lowpass(600).tremolo(9, 0.6).release(0.1).gain(0.6)},
                  .travel = {L::noise().env(0.04, 0.3).bandpass(500, 200, 3.0).release(0.1)},
                  .impact = {L::noise().env(0.001, 0.35, 0.15).lowpass(1200, 200),
                             L::sine(90).env(0.001, 0.35, 0.15).to(40),
                             L::noise().env(0.001, 0.08, 0.04).bandpass(400, 0.0, 4.0).at(0.03).gain(0.6)}});
  // Octaves and fifths of 880 Hz: 440 and 1760, then 1318.5 and 2637. The shared impact tone, at
  // 880 × 1.5 = 1320 Hz, falls just beside the row's own 1318.5 Hz layer.
  rows.push_back({.school = "velkor", .wave = Wave::sine, .base = 880, .fm_ratio = 1.5, .fm_index = 3.0,
                  .bright = 7000, .weight = 0.5, .reverb = 0.55,
                  .charge = {L::saw(440).env(0.4, 0.55).vibrato(5, 0.01).lowpass(800, 4000).release(0.12).gain(0.4),
                             L::sine(1760).env(0.35, 0.55).fm(1.5, 1.0).tremolo(12, 0.3).release(0.12).gain(0.4)},
                  .travel = {L::sine(1318.5).env(0.02, 0.3).fm(1.5, 2.0).vibrato(6, 0.02).release(0.08).gain(0.5),
                             L::sine(2637).env(0.002, 0.06, 0.03).repeat(4, 0.07, 1.06, 0.85).gain(0.3)},
                  .impact = {L::sine(1760).env(0.001, 0.8, 0.4).fm(1.5, 3.0, 0.3),
                             L::sine(1318.5).env(0.001, 0.7, 0.35).fm(3.0, 2.0, 0.25).gain(0.6),
                             L::sine(2637).env(0.01, 0.6, 0.3).tremolo(10, 0.4).gain(0.3)}});
  // The metallic hit comes from ratios that share no harmonics: FM at 1.414, and 1540 Hz ringed by
  // 431, which gives 1109 and 1971 Hz.
  rows.push_back({.school = "tactics", .wave = Wave::square, .base = 600, .bright = 4000, .weight = 0.6, .reverb = 0.15,
                  .charge = {L::noise().env(0.0005, 0.008, 0.003).highpass(3000).repeat(8, 0.06, 1.0, 1.05),
                             L::square(200).env(0.3, 0.5).lowpass(900).release(0.08).gain(0.3)},
                  .travel = {L::saw(180).env(0.02, 0.3).to(320).lowpass(1500).tremolo(30, 0.6).release(0.08).gain(0.6),
                             L::noise().env(0.0005, 0.006, 0.003).highpass(4000).repeat(5, 0.06).gain(0.6)},
                  .impact = {L::sine(700).env(0.0005, 0.45, 0.14).fm(1.414, 5.0, 0.05),
                             L::sine(1540).env(0.0005, 0.3, 0.1).ring(431).gain(0.4),
                             L::noise().env(0.0005, 0.01, 0.004).highpass(4000).gain(0.5)}});
  return rows;
}

}  // namespace

const std::vector<SchoolVoice>& SchoolVoices::rows() {
  // Built on the first call, so no other static's initialisation order matters, and never changed
  // afterwards. References handed out by rows() and of() therefore stay valid until the program
  // exits.
  static const std::vector<SchoolVoice> table = build_rows();
  return table;
}

const SchoolVoice& SchoolVoices::of(std::string_view school) {
  for (const SchoolVoice& voice : rows()) {
    if (voice.school == school) return voice;
  }
  return rows().front();
}

// The common tone rises an octave into the school's pitch while its filter opens to bright. For
// fire that is 110 to 220 Hz, with the lowpass going from 700 to 3500 Hz.
std::vector<ToneLayer> SchoolVoices::charge(const SchoolVoice& v) {
  std::vector<ToneLayer> layers = {L::wave(v.wave, v.base * 0.5)
                                       .env(0.4, 0.55)
                                       .to(v.base)
                                       .fm(v.fm_ratio, v.fm_index)
                                       .lowpass(v.bright * 0.2, v.bright)
                                       .release(0.1)
                                       .gain(0.5)};
  layers.insert(layers.end(), v.charge.begin(), v.charge.end());
  return layers;
}

// The noise band scales with bright (fire: 1050 to 2800 Hz), so a dark school also moves darkly.
// The tone stays at base with half the FM index and a low gain, which leaves room for the texture.
std::vector<ToneLayer> SchoolVoices::travel(const SchoolVoice& v) {
  std::vector<ToneLayer> layers = {
      L::noise().env(0.08, 0.28).bandpass(v.bright * 0.3, v.bright * 0.8, 1.3).release(0.1).gain(0.6),
      L::wave(v.wave, v.base).env(0.03, 0.3).vibrato(7, 0.02).fm(v.fm_ratio, v.fm_index * 0.5).lowpass(v.bright)
          .release(0.1).gain(0.35)};
  layers.insert(layers.end(), v.travel.begin(), v.travel.end());
  return layers;
}

// A thump falling from 150 to 45 Hz, the same for any school but for its gain, weight; a noise
// burst; and the school's wave a fifth above base. The burst's filter closes to a fixed 400 Hz, so
// a bright below about 333 would make it open instead.
std::vector<ToneLayer> SchoolVoices::impact(const SchoolVoice& v) {
  std::vector<ToneLayer> layers = {
      L::sine(150).env(0.001, 0.22, 0.08).to(45).gain(v.weight),
      L::noise().env(0.001, 0.12, 0.05).lowpass(v.bright * 1.2, 400).gain(0.7),
      L::wave(v.wave, v.base * 1.5).env(0.001, 0.5, 0.2).fm(v.fm_ratio, v.fm_index, 0.1).lowpass(v.bright).gain(0.45)};
  layers.insert(layers.end(), v.impact.begin(), v.impact.end());
  return layers;
}

}  // namespace velkor
