/*
 * Turns one ambience recipe into a mono loop whose end runs into its start. Beds, drones and
 * events are summed into one shared buffer, then the room is laid over the sum and the level is
 * set on the finished mix. The random choices come from seeds derived from the recipe's own, so
 * they repeat from one rendering to the next.
 */
#include "ambience_renderer.h"

#include <cmath>

#include "core/seeded_rng.h"
#include "layer_renderer.h"
#include "oscillator.h"
#include "room_reverb.h"
#include "signal_ops.h"
#include "sine_table.h"
#include "state_variable_filter.h"

namespace velkor {

namespace {

// The slow swell of a bed or drone: 1 − depth at its lowest, 1 at its top.
double swell(int64_t i, int64_t frames, int cycles, double depth, double phase = 0.0) {
  const double turn = static_cast<double>(cycles) * static_cast<double>(i) / static_cast<double>(frames) + phase;
  // With depth 0.5 and no phase the level starts at 0.75, tops out at 1 and bottoms at 0.5. Whole
  // cycles bring it back to 0.75 at the loop's end.
  return 1.0 - depth * (0.5 - 0.5 * SineTable::turn(turn));
}

}  // namespace

int64_t AmbienceRenderer::loop_frames(const AmbienceRecipe& recipe) {
  return static_cast<int64_t>(std::llround(recipe.seconds * SignalOps::RATE));
}

std::vector<float> AmbienceRenderer::render(const AmbienceRecipe& recipe) {
  // Starts at zero because the sources add to what is already there.
  std::vector<float> out(static_cast<size_t>(loop_frames(recipe)), 0.0f);
  uint64_t seed = recipe.seed;
  // Beds take the next seeds, then scatters; drones take none. Adding a bed therefore also
  // reshuffles the events.
  for (const auto& bed : recipe.beds) add_bed(bed, ++seed, out);
  for (const auto& drone : recipe.drones) add_drone(drone, out);
  for (const auto& scatter : recipe.events) add_events(scatter, ++seed, out);
  if (recipe.reverb > 0.0) add_room(recipe.reverb, out);
  // Comes last, since every step before it can change the peak.
  SignalOps::normalize(out, recipe.peak_db);
  return out;
}

void AmbienceRenderer::add_bed(const AmbienceRecipe::Bed& bed, uint64_t seed, std::vector<float>& out) {
  const auto frames = static_cast<int64_t>(out.size());
  SeededRng rng(static_cast<int64_t>(seed));
  std::vector<float> noise(out.size());
  for (float& s : noise) s = static_cast<float>(2.0 * rng.randf() - 1.0);
  StateVariableFilter filter(bed.filter, bed.q);
  // The first pass only brings the filter to the state the loop's end leaves, so frame 0 of the
  // second pass follows on without a click.
  for (int pass = 0; pass < 2; ++pass) {
    for (int64_t i = 0; i < frames; ++i) {
      const double level = swell(i, frames, bed.swells, bed.depth);
      // Retuned every 16 frames, the cutoff follows the level: 650 Hz with depth 0.85 and sweep
      // 0.7 falls to about 263 Hz. With depth 0 the sweep has no effect.
      if ((i & 15) == 0) filter.set_cutoff(bed.cutoff * (1.0 - bed.sweep * (1.0 - level)) / SignalOps::RATE);
      const double s = filter.process(noise[static_cast<size_t>(i)]);
      if (pass == 1) out[static_cast<size_t>(i)] += static_cast<float>(s * level * bed.gain);
    }
  }
}

void AmbienceRenderer::add_drone(const AmbienceRecipe::Drone& drone, std::vector<float>& out) {
  const auto frames = static_cast<int64_t>(out.size());
  const double seconds = static_cast<double>(frames) / SignalOps::RATE;
  // 73.4 Hz over 24 s is 1761.6 cycles, rounded to 1762. The minimum of one keeps a very low pitch
  // from rounding to zero.
  const double cycles = std::max(1.0, std::round(drone.freq * seconds));
  const double increment = cycles / static_cast<double>(frames);
  Oscillator oscillator(drone.wave);
  StateVariableFilter filter(FilterKind::lowpass, 0.7);
  filter.set_cutoff(drone.cutoff / SignalOps::RATE);
  std::vector<float> tone(out.size());
  // Whole cycles: the second pass starts where the first ended, in phase.
  for (int pass = 0; pass < 2; ++pass) {
    for (int64_t i = 0; i < frames; ++i) {
      const double s = filter.process(oscillator.next(increment));
      if (pass == 1) tone[static_cast<size_t>(i)] = static_cast<float>(s);
    }
  }
  for (int64_t i = 0; i < frames; ++i) {
    out[static_cast<size_t>(i)] +=
        static_cast<float>(tone[static_cast<size_t>(i)] * drone.gain * swell(i, frames, drone.swells, drone.depth, 0.37));
  }
}

void AmbienceRenderer::add_events(const AmbienceRecipe::Scatter& scatter, uint64_t seed, std::vector<float>& out) {
  SeededRng rng(static_cast<int64_t>(seed * 7 + 3));
  const auto frames = static_cast<int64_t>(out.size());
  for (int n = 0; n < scatter.count; ++n) {
    // Event n starts in the first 90 % of its own slot: with six events in 24 s, event 2 falls
    // between 8 and 11.6 s.
    LayerRenderer::Placement where;
    // spread evenly with a random lean, so the events neither clump nor tick
    where.offset = (frames * n + static_cast<int64_t>(rng.randf() * 0.9 * frames)) / scatter.count;
    where.pitch = 1.0 + scatter.pitch_spread * (2.0 * rng.randf() - 1.0);
    where.gain = 1.0 - scatter.gain_spread * rng.randf();
    where.seed = seed * 1000 + static_cast<uint64_t>(n);
    where.wrap = true;
    LayerRenderer::add(scatter.event, where, out);
  }
}

void AmbienceRenderer::add_room(double wet, std::vector<float>& out) {
  RoomReverb room(0.8, 0.45);
  // Both passes need the mix without the room, while the second overwrites out.
  std::vector<float> dry = out;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < dry.size(); ++i) {
      const double tail = room.process(dry[i]);
      // A wet of 0.5 keeps 0.8 of the dry signal and adds 0.5 of the tail.
      if (pass == 1) out[i] = static_cast<float>(dry[i] * (1.0 - 0.4 * wet) + tail * wet);
    }
  }
}

}  // namespace velkor
