/*
 * Fills in one ToneLayer through chained calls. A chain starts at a wave factory, each setter
 * writes its fields and hands back the same builder, and the conversion at the end copies the
 * layer out. Setters overwrite, so the last call for a field wins. They return a reference to what
 * is often a temporary, so convert the chain within the same expression and don't keep the
 * reference.
 */
#pragma once

#include "tone_layer.h"

namespace velkor {

// A compact way to write `ToneLayer` rows in the recipe tables:
// `LayerBuilder::sine(440).env(0.002, 0.3, 0.1).to(220).gain(0.5)`.
class LayerBuilder {
 public:
  // The other factories go through here; fields no setter touches keep ToneLayer's defaults.
  static LayerBuilder wave(Wave w, double freq) {
    LayerBuilder b;
    b._layer.wave = w;
    b._layer.freq = freq;
    return b;
  }
  static LayerBuilder sine(double freq) { return wave(Wave::sine, freq); }
  static LayerBuilder triangle(double freq) { return wave(Wave::triangle, freq); }
  static LayerBuilder saw(double freq) { return wave(Wave::saw, freq); }
  static LayerBuilder square(double freq) { return wave(Wave::square, freq); }
  // Noise has no frequency, but a pitch step in `repeat` still moves its filter.
  static LayerBuilder noise() { return wave(Wave::noise, 0.0); }
  // Density is the average number of grains per second.
  static LayerBuilder crackle(double density) {
    LayerBuilder b = wave(Wave::crackle, 0.0);
    b._layer.density = density;
    return b;
  }

  // Attack, gate length and decay time constant (0: held at full level).
  LayerBuilder& env(double attack, double length, double decay = 0.0) {
    // The attack is part of the length, not added to it: `env(0.05, 0.3)` is full at 0.05 s and
    // its gate closes at 0.3 s, where the release begins.
    _layer.attack = attack;
    _layer.length = length;
    _layer.decay = decay;
    return *this;
  }
  // Counted from the end of the attack; it puts off the decay without lengthening the gate.
  LayerBuilder& hold(double seconds) { _layer.hold = seconds; return *this; }
  LayerBuilder& sustain(double level) { _layer.sustain = level; return *this; }
  LayerBuilder& release(double seconds) { _layer.release = seconds; return *this; }
  LayerBuilder& at(double seconds) { _layer.start = seconds; return *this; }
  LayerBuilder& gain(double g) { _layer.gain = g; return *this; }
  // An exponential pitch sweep to `freq` over `seconds` (0: the gate length).
  LayerBuilder& to(double freq, double seconds = 0.0) {
    // An end frequency of 0 means no sweep.
    _layer.freq_end = freq;
    _layer.sweep = seconds;
    return *this;
  }
  // The modulator runs at `ratio` times the note's frequency, and a ratio of 0 turns it off. With
  // a decay of 0 the index stays constant.
  LayerBuilder& fm(double ratio, double index, double decay = 0.0) {
    _layer.fm_ratio = ratio;
    _layer.fm_index = index;
    _layer.fm_decay = decay;
    return *this;
  }
  LayerBuilder& ring(double freq) { _layer.ring = freq; return *this; }
  LayerBuilder& vibrato(double hz, double depth) {
    _layer.vibrato_hz = hz;
    _layer.vibrato_depth = depth;
    return *this;
  }
  // The level swings between 1 - depth and 1, so tremolo never makes a layer louder.
  LayerBuilder& tremolo(double hz, double depth) {
    _layer.tremolo_hz = hz;
    _layer.tremolo_depth = depth;
    return *this;
  }
  LayerBuilder& jitter(double fraction, double hz) {
    _layer.jitter = fraction;
    _layer.jitter_hz = hz;
    return *this;
  }
  // A `cutoff_end` of 0 keeps the cutoff where it starts.
  LayerBuilder& filter(FilterKind kind, double cutoff, double cutoff_end = 0.0, double q = 0.7) {
    _layer.filter = kind;
    _layer.cutoff = cutoff;
    _layer.cutoff_end = cutoff_end;
    _layer.q = q;
    return *this;
  }
  LayerBuilder& lowpass(double cutoff, double cutoff_end = 0.0, double q = 0.7) {
    return filter(FilterKind::lowpass, cutoff, cutoff_end, q);
  }
  LayerBuilder& highpass(double cutoff, double cutoff_end = 0.0, double q = 0.7) {
    return filter(FilterKind::highpass, cutoff, cutoff_end, q);
  }
  LayerBuilder& bandpass(double cutoff, double cutoff_end = 0.0, double q = 1.0) {
    return filter(FilterKind::bandpass, cutoff, cutoff_end, q);
  }
  // The layer again `count` times in all, every `gap`, pitch × `step`, gain × `fade`.
  LayerBuilder& repeat(int count, double gap, double step = 1.0, double fade = 1.0) {
    _layer.repeats = count;
    _layer.gap = gap;
    _layer.step = step;
    _layer.fade = fade;
    return *this;
  }

  // Being implicit, it lets a braced list of chains fill a vector of ToneLayer.
  operator ToneLayer() const { return _layer; }  // NOLINT: rows read as plain layers

 private:
  ToneLayer _layer;
};

}  // namespace velkor
