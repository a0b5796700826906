/*
 * Builds the layer lists for a hero's four sounds from one table row. The ultimate and both paths
 * share a plan: a motif of repeated notes, a moment called `hit` just after the last note starts,
 * and there a held tone and a school's impact. Each path bends the row's wave, root, gap and
 * interval before handing them to `motif`. The familiar's call stands apart and uses only the call
 * kind and its pitch.
 */
#include "hero_voices.h"

#include "layer_builder.h"
#include "school_voices.h"

namespace velkor {

namespace {

using L = LayerBuilder;
using W = Wave;
using C = CallKind;

// Values are matched to HeroVoice's fields by position, so a new field in the middle of the struct
// shifts every row. An fm ratio of 0 means no modulation. The interval multiplies from note to
// note: ignis plays 220, 293.7 and 392.1 Hz, morwen's 0.891 falls, and vesna's 1.0 repeats one
// pitch.
std::vector<HeroVoice> build_rows() {
  // hero, school, second, root, wave, fm ratio, fm index, notes, gap, interval, call, call pitch
  return {
      {"ignis", "fire", "lightning", 220.0, W::saw, 0.0, 0.0, 3, 0.09, 1.335, C::chirp, 1.1},
      {"slyva", "ice", "light", 174.6, W::triangle, 3.5, 1.5, 2, 0.16, 1.498, C::growl, 1.0},
      {"morwen", "poison", "necro", 146.8, W::saw, 1.5, 2.0, 4, 0.12, 0.891, C::rattle, 0.9},
      {"kage", "shadow", "poison", 261.6, W::square, 0.0, 0.0, 5, 0.06, 1.122, C::hiss, 1.2},
      {"aurea", "light", "blood", 329.6, W::sine, 2.0, 2.5, 3, 0.11, 1.26, C::chirp, 0.85},
      {"volt", "lightning", "velkor", 196.0, W::square, 2.5, 3.0, 4, 0.07, 1.498, C::hiss, 0.8},
      {"thrag", "lightning", "tactics", 130.8, W::saw, 1.0, 4.0, 3, 0.13, 1.189, C::chirp, 1.35},
      {"bombur", "fire", "tactics", 98.0, W::square, 0.0, 0.0, 2, 0.2, 0.75, C::whirr, 0.9},
      {"elowen", "light", "poison", 392.0, W::triangle, 2.0, 1.0, 4, 0.1, 1.122, C::chime, 1.0},
      {"vlad", "blood", "shadow", 110.0, W::saw, 0.5, 2.5, 3, 0.14, 0.891, C::squeak, 1.0},
      {"rune", "tactics", "light", 123.5, W::square, 1.414, 3.0, 2, 0.18, 1.335, C::chime, 0.6},
      {"pest", "poison", "necro", 185.0, W::triangle, 0.0, 0.0, 5, 0.08, 0.944, C::squeak, 1.3},
      {"lyra", "lightning", "velkor", 293.7, W::sine, 1.5, 3.5, 4, 0.075, 1.26, C::chirp, 1.25},
      {"orin", "ice", "tactics", 155.6, W::triangle, 3.0, 2.0, 3, 0.15, 1.189, C::bubble, 0.9},
      {"saira", "shadow", "blood", 233.1, W::saw, 2.0, 1.5, 4, 0.09, 0.841, C::hiss, 1.0},
      {"bran", "tactics", "light", 87.3, W::sine, 1.414, 5.0, 3, 0.22, 1.498, C::growl, 0.7},
      {"nima", "poison", "light", 349.2, W::triangle, 1.0, 1.5, 5, 0.07, 1.189, C::bubble, 1.2},
      {"eid", "velkor", "ice", 440.0, W::sine, 3.0, 2.0, 4, 0.125, 0.891, C::hoot, 1.0},
      {"solan", "light", "tactics", 196.0, W::saw, 2.0, 1.0, 3, 0.12, 1.335, C::growl, 1.15},
      {"vesna", "tactics", "shadow", 277.2, W::square, 0.0, 0.0, 2, 0.08, 1.0, C::hiss, 1.1},
      {"nyxar", "velkor", "ice", 164.8, W::sine, 1.5, 4.0, 4, 0.16, 1.26, C::chime, 0.8},
      {"selene", "necro", "light", 207.7, W::triangle, 1.5, 2.0, 3, 0.14, 1.189, C::bubble, 1.05},
      {"ragnar", "blood", "shadow", 73.4, W::saw, 0.0, 0.0, 3, 0.17, 1.122, C::growl, 0.8},
      {"iskra", "fire", "tactics", 246.9, W::square, 1.0, 2.0, 4, 0.085, 1.335, C::chirp, 0.95},
  };
}

// A brighter wave for the quick path, a rounder one for the heavy path.
Wave brighter(Wave w) { return w == W::sine ? W::triangle : (w == W::triangle ? W::saw : W::square); }
// Steps down from square through saw and triangle to sine and stays there; `brighter` climbs the
// same ladder and stays at square.
Wave rounder(Wave w) { return w == W::square ? W::saw : (w == W::saw ? W::triangle : W::sine); }

// The gate is longer than the gap, so notes overlap: a gap of 0.09 s gives a gate of 0.264 s. Only
// the modulation is read from the row; the rest comes in as arguments because the paths change it.
ToneLayer motif(Wave wave, const HeroVoice& v, double root, int notes, double gap, double interval, double fm_scale) {
  return L::wave(wave, root)
      .env(0.004, gap * 1.6 + 0.12, 0.18)
      .fm(v.fm_ratio, v.fm_index * fm_scale, 0.15)
      .lowpass(4200, 1600)
      .release(0.12)
      .repeat(notes, gap, interval, 0.92)
      .gain(0.55);
}

void append(std::vector<ToneLayer>& to, const std::vector<ToneLayer>& from, double delay, double gain) {
  // Takes each layer by value, so the shared school rows stay as they are. Adding to the start,
  // not replacing it, keeps the layers' timing among themselves.
  for (ToneLayer layer : from) {
    layer.start += delay;
    layer.gain *= gain;
    to.push_back(layer);
  }
}

}  // namespace

const std::vector<HeroVoice>& HeroVoices::rows() {
  // Built on the first call and kept until the program ends, so references to the rows stay valid.
  static const std::vector<HeroVoice> table = build_rows();
  return table;
}

std::vector<ToneLayer> HeroVoices::ultimate(const HeroVoice& v) {
  // One gap after the last note starts: ignis has notes at 0, 0.09 and 0.18 s and hits at 0.27 s.
  const double hit = v.gap * v.notes;
  // Under the motif a sine sinks an octave, from 55 to 27.5 Hz for a root of 220, and its gate
  // runs half a second past the hit. The chord is the root's octave and the fifth above it, 440
  // and 660 Hz.
  std::vector<ToneLayer> layers = {
      motif(v.wave, v, v.root, v.notes, v.gap, v.interval, 1.0),
      L::sine(v.root * 0.25).env(0.05, hit + 0.5, 0.0).to(v.root * 0.125).release(0.3).gain(0.6),
      // the held chord once the motif lands
      L::wave(v.wave, v.root * 2.0).env(0.01, 0.7, 0.5).lowpass(3600, 900).release(0.3).at(hit).gain(0.35),
      L::wave(v.wave, v.root * 3.0).env(0.01, 0.7, 0.5).lowpass(3600, 900).release(0.3).at(hit).gain(0.25)};
  append(layers, SchoolVoices::impact(SchoolVoices::of(v.school)), hit, 0.9);
  return layers;
}

std::vector<ToneLayer> HeroVoices::bright_path(const HeroVoice& v) {
  // One note more but at 0.7 of the gap: ignis gets four notes 0.063 s apart and hits at 0.252 s,
  // before the ultimate's 0.27. A two-note row such as slyva hits slightly later than its
  // ultimate, at 0.336 s against 0.32.
  const int notes = v.notes + 1;
  const double gap = v.gap * 0.7;
  const double hit = gap * notes;
  const SchoolVoice& school = SchoolVoices::of(v.school);
  std::vector<ToneLayer> layers = {
      motif(brighter(v.wave), v, v.root * 1.5, notes, gap, v.interval, 1.5),
      L::sine(v.root * 6.0).env(0.002, 0.08, 0.04).at(hit).repeat(4, 0.05, 1.12, 0.8).gain(0.3),
      L::wave(brighter(v.wave), v.root * 3.0).env(0.01, 0.55, 0.35).lowpass(6000, 1500).release(0.25).at(hit)
          .gain(0.3)};
  // The first school's charge runs quietly beneath the motif from the start, and its impact then
  // lands on the hit.
  append(layers, school.charge, 0.0, 0.45);
  append(layers, SchoolVoices::impact(school), hit, 0.8);
  return layers;
}

std::vector<ToneLayer> HeroVoices::dark_path(const HeroVoice& v) {
  const double gap = v.gap * 1.4;
  const double hit = gap * v.notes;
  // The inverse interval turns the motif over: ignis climbs by 1.335 in the ultimate and falls by
  // about 0.749 here, while a falling row climbs. The low sine sits two octaves below the motif's
  // first note, and the noise swells slowly as its filter opens.
  std::vector<ToneLayer> layers = {
      motif(rounder(v.wave), v, v.root * 0.75, v.notes, gap, 1.0 / v.interval, 0.8),
      L::sine(v.root * 0.1875).env(0.08, hit + 0.6, 0.0).release(0.35).gain(0.7),
      L::noise().env(0.2, hit + 0.3, 0.0).lowpass(350, 900).release(0.3).gain(0.35),
      L::wave(rounder(v.wave), v.root * 1.5).env(0.01, 0.8, 0.6).lowpass(1800, 500).release(0.35).at(hit)
          .gain(0.4)};
  // Ends on the second school's impact, which neither other ultimate sound uses.
  append(layers, SchoolVoices::impact(SchoolVoices::of(v.second)), hit, 0.9);
  return layers;
}

std::vector<ToneLayer> HeroVoices::familiar(const HeroVoice& v) {
  const double p = v.call_pitch;
  // With no default case, a compiler can warn when a new CallKind has no call here.
  switch (v.call) {
    case C::chirp:
      // Three upward chirps, each 6% higher and 15% softer than the last; at a pitch of 1.1 the
      // first sweeps from 2640 to 3740 Hz.
      return {L::sine(2400 * p).env(0.004, 0.06, 0.03).to(3400 * p).vibrato(28, 0.03).repeat(3, 0.085, 1.06, 0.85)};
    case C::growl:
      // The jitter moves the pitch by up to 5% about 30 times a second, which roughens the tone.
      return {L::saw(95 * p).env(0.04, 0.32).jitter(0.05, 30).bandpass(520 * p, 380 * p, 1.5).tremolo(26, 0.5)
                  .release(0.1),
              L::noise().env(0.05, 0.3).lowpass(700).release(0.1).gain(0.3)};
    case C::hiss:
      return {L::noise().env(0.03, 0.28).highpass(3200 * p).release(0.12),
              L::sine(1900 * p).env(0.01, 0.06, 0.03).to(2400 * p).gain(0.3)};
    case C::squeak:
      return {L::sine(2600 * p).env(0.003, 0.05, 0.025).to(3300 * p).repeat(2, 0.09, 1.1, 0.8),
              L::noise().env(0.005, 0.05).highpass(5000).gain(0.2)};
    case C::hoot:
      return {L::sine(420 * p).env(0.04, 0.18, 0.0).to(390 * p).vibrato(5, 0.01).release(0.08)
                  .repeat(2, 0.32, 0.95, 0.85),
              L::noise().env(0.04, 0.15).bandpass(800, 0.0, 2.0).release(0.06).gain(0.15)};
    case C::rattle:
      // Seven clicks 36 ms apart, the last starting at 0.216 s, inside the 0.3 s gate of the low
      // saw.
      return {L::noise().env(0.0005, 0.015, 0.006).bandpass(2100 * p, 0.0, 2.0).repeat(7, 0.036, 1.0, 0.9),
              L::saw(70 * p).env(0.05, 0.3).bandpass(400, 0.0, 1.5).tremolo(20, 0.6).release(0.1).gain(0.5)};
    case C::whirr:
      return {L::square(140 * p).env(0.02, 0.3).to(220 * p).lowpass(1400).tremolo(38, 0.7).release(0.06),
              L::noise().env(0.0005, 0.006, 0.003).highpass(4000).repeat(5, 0.06).gain(0.5)};
    case C::chime:
      // The second tone enters 70 ms later, a fifth above the first.
      return {L::sine(1318.5 * p).env(0.002, 0.3, 0.18).fm(2.0, 1.5, 0.15),
              L::sine(1975.5 * p).env(0.002, 0.25, 0.15).fm(2.0, 1.0, 0.12).at(0.07).gain(0.6)};
    case C::bubble:
      return {L::sine(380 * p).env(0.004, 0.04, 0.02).to(820 * p).repeat(4, 0.06, 1.12, 0.85),
              L::noise().env(0.02, 0.15).lowpass(600).release(0.05).gain(0.25)};
  }
  // Reached only by a value outside the enum; the call then has no layers.
  return {};
}

}  // namespace velkor
