/*
 * Synthesises one layer frame by frame and adds it to a buffer that may already hold others. Every
 * repeat is a voice of its own, with a fresh envelope, filter and random stream. Within a frame
 * the order is pitch, source, ring, filter, tremolo, then envelope and gain. Glides and decays are
 * factors worked out before the loop and multiplied in per frame, which spares a power or
 * exponential for each sample.
 */
#include "layer_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/det_math.h"
#include "core/seeded_rng.h"
#include "oscillator.h"
#include "signal_ops.h"
#include "sine_table.h"
#include "state_variable_filter.h"

namespace velkor {

namespace {

constexpr double RATE = SignalOps::RATE;

// Negative times count as zero.
int64_t frames_of(double seconds) { return static_cast<int64_t>(std::llround(std::max(0.0, seconds) * RATE)); }

// The per-frame factor of an exponential glide from `from` to `to` in `frames`.
double glide_factor(double from, double to, int64_t frames) {
  // A factor of 1 leaves the value still, which covers ends that no exponential glide can reach.
  // From 440 to 220 in 4 frames the factor is about 0.841.
  if (to <= 0.0 || from <= 0.0 || frames <= 0) return 1.0;
  return DetMath::pow(to / from, 1.0 / static_cast<double>(frames));
}

// Attack, hold, exponential decay toward the sustain level, then a linear
// release from wherever the level stands when the gate closes.
class Contour {
 public:
  // Attack, gate and release last at least one frame, so the divisions in `next` never meet a
  // zero.
  explicit Contour(const ToneLayer& layer)
      : _attack(std::max<int64_t>(1, frames_of(layer.attack))),
        _hold_end(_attack + frames_of(layer.hold)),
        _gate(std::max<int64_t>(1, frames_of(layer.length))),
        _release(std::max<int64_t>(1, frames_of(layer.release))),
        _sustain(layer.sustain),
        _decay_factor(layer.decay > 0.0 ? DetMath::exp(-1.0 / (layer.decay * RATE)) : 1.0) {}

  int64_t frames() const { return _gate + _release; }

  double next(int64_t i) {
    if (i < _gate) {
      if (i < _attack) {
        _level = static_cast<double>(i + 1) / _attack;
      } else if (i >= _hold_end) {
        // The decay builds up from call to call, so `next` must be called once per frame in rising
        // order.
        _fall *= _decay_factor;
        _level = _sustain + (1.0 - _sustain) * _fall;
      } else {
        _level = 1.0;
      }
      // Remembers where the release starts. If the gate closes after 5 frames of a 10-frame
      // attack, the release falls from 0.5 and not from 1, which avoids a click.
      _at_gate = _level;
      return _level;
    }
    // Reaches exactly 0 on the last frame.
    return _at_gate * (1.0 - static_cast<double>(i - _gate + 1) / _release);
  }

 private:
  // `_hold_end` is computed from `_attack`, so `_attack` must stay declared before it.
  int64_t _attack, _hold_end, _gate, _release;
  double _sustain, _decay_factor;
  double _level = 0.0, _fall = 1.0, _at_gate = 0.0;
};

}  // namespace

double LayerRenderer::duration(const ToneLayer& layer) {
  // All repeats are equally long, so the last to start is the last to end: three repeats 0.085 s
  // apart with a 0.06 s gate take 0.23 s plus the release.
  return layer.start + (layer.repeats - 1) * layer.gap + layer.length + layer.release;
}

void LayerRenderer::add(const ToneLayer& layer, const Placement& where, std::vector<float>& out) {
  for (int r = 0; r < std::max(1, layer.repeats); ++r) add_one(layer, where, r, out);
}

void LayerRenderer::add_one(const ToneLayer& layer, const Placement& where, int repeat, std::vector<float>& out) {
  const auto size = static_cast<int64_t>(out.size());
  if (size == 0) return;
  // Mixing in the repeat number gives each repeat different noise while the same seed still
  // reproduces it.
  SeededRng rng(static_cast<int64_t>(where.seed * 2654435761ULL + static_cast<uint64_t>(repeat) * 97 + 1));
  Contour contour(layer);
  const int64_t frames = contour.frames();
  const int64_t begin = where.offset + frames_of(layer.start + repeat * layer.gap);

  const double pitch = where.pitch * DetMath::pow(layer.step, repeat);
  double freq = layer.freq * pitch;
  const int64_t sweep_frames = layer.sweep > 0.0 ? frames_of(layer.sweep) : frames_of(layer.length);
  // The ratio of the two frequencies doesn't depend on pitch, so a transposed note also ends its
  // sweep transposed.
  const double freq_factor = layer.freq_end > 0.0 ? glide_factor(layer.freq, layer.freq_end, sweep_frames) : 1.0;
  // The cutoff follows the pitch only by its square root: an octave up raises it by about 1.41,
  // not 2.
  double cutoff = layer.cutoff * (layer.filter == FilterKind::none ? 1.0 : std::sqrt(pitch));
  const double cutoff_factor =
      layer.cutoff_end > 0.0 ? glide_factor(layer.cutoff, layer.cutoff_end, frames_of(layer.length)) : 1.0;
  const double gain = layer.gain * where.gain * DetMath::pow(layer.fade, repeat);
  const double index_factor = layer.fm_decay > 0.0 ? DetMath::exp(-1.0 / (layer.fm_decay * RATE)) : 1.0;
  const double grain_chance = layer.density / RATE;
  // A grain falls to about 37% in 1.8 ms.
  const double grain_decay = DetMath::exp(-1.0 / (0.0018 * RATE));
  const int64_t jitter_period = layer.jitter_hz > 0.0 ? std::max<int64_t>(1, frames_of(1.0 / layer.jitter_hz)) : 0;

  Oscillator carrier(layer.wave, rng.randf());
  Oscillator modulator(Wave::sine);
  double mod_phase = 0.0, ring_phase = 0.0, vibrato_phase = 0.0, tremolo_phase = 0.0;
  double index = layer.fm_index;
  double grain = 0.0, jitter_ratio = 1.0;
  StateVariableFilter filter(layer.filter, layer.q);

  // The frame written next; in a loop it steps round the end, outside one
  // the frames before the buffer are skipped and the layer stops at its end.
  int64_t at = begin;
  // In C++ the remainder of a negative number is negative or zero, hence the second step: with 100
  // frames, -30 becomes 70.
  if (where.wrap) at = ((at % size) + size) % size;
  for (int64_t i = 0; i < frames; ++i, ++at) {
    if (where.wrap) {
      if (at == size) at = 0;
    } else if (at < 0) {
      continue;
    } else if (at >= size) {
      break;
    }
    const double level = contour.next(i);

    if (jitter_period > 0 && i % jitter_period == 0) jitter_ratio = 1.0 + layer.jitter * (2.0 * rng.randf() - 1.0);
    double f = freq * jitter_ratio;
    if (layer.vibrato_hz > 0.0) {
      f *= 1.0 + layer.vibrato_depth * SineTable::turn(vibrato_phase);
      vibrato_phase += layer.vibrato_hz / RATE;
    }
    double s = 0.0;
    if (layer.wave == Wave::noise) {
      s = 2.0 * rng.randf() - 1.0;
    } else if (layer.wave == Wave::crackle) {
      // A new grain can lift the level but never cuts a louder one short.
      if (rng.randf() < grain_chance) grain = std::max(grain, 0.35 + 0.65 * rng.randf());
      s = grain * (2.0 * rng.randf() - 1.0);
      grain *= grain_decay;
    } else {
      double offset = 0.0;
      if (layer.fm_ratio > 0.0) {
        // Phases are counted in turns, so the index, in radians, is divided by 2π: 1.5 swings the
        // phase by about 0.24 turns.
        offset = index * SineTable::turn(mod_phase) / 6.283185307179586;
        // Using `f` keeps the modulator at its ratio through sweeps, vibrato and jitter.
        mod_phase += f * layer.fm_ratio / RATE;
        mod_phase = SineTable::wrap(mod_phase);
        index *= index_factor;
      }
      s = carrier.next(f / RATE, offset);
    }
    if (layer.ring > 0.0) {
      s *= SineTable::turn(ring_phase);
      ring_phase += layer.ring * pitch / RATE;
      ring_phase = SineTable::wrap(ring_phase);
    }
    if (layer.filter != FilterKind::none) {
      // The cutoff glides every frame, but the filter is retuned only every 16th, starting with
      // frame 0.
      if ((i & 15) == 0) filter.set_cutoff(cutoff / RATE);
      s = filter.process(s);
      cutoff *= cutoff_factor;
    }
    if (layer.tremolo_hz > 0.0) {
      // The sine is mapped to 0 to 1 first, so a depth of 0.6 moves the level between 0.4 and 1.
      s *= 1.0 - layer.tremolo_depth * (0.5 + 0.5 * SineTable::turn(tremolo_phase));
      tremolo_phase += layer.tremolo_hz / RATE;
    }
    // After the sweep the pitch stays at its end value, through the release too.
    if (i < sweep_frames) freq *= freq_factor;
    out[static_cast<size_t>(at)] += static_cast<float>(s * level * gain);
  }
}

}  // namespace velkor
